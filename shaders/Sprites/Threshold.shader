// The switch-view insert's front picture: drawn as the default sprite shader draws it, except
// left of _Threshold (0: all of it shows, 1: none), where the picture behind shows through.
[properties]
_MainTex texture white
_Color color 1 1 1 1
_Threshold float 0

[fragment]
#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Threshold;
in vec4 v_Color;
in highp vec2 v_TexCoord;  // medium precision misses texels of a 2048-pixel page
out vec4 fragColor;
void main() {
    if (v_TexCoord.x < _Threshold) discard;
    fragColor = texture(_MainTex, v_TexCoord) * v_Color * _Color;
}
