// Plain copy of a source into a destination, replacing what was there.
[properties]
_MainTex texture white

[blend]
off

[fragment]
#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
in highp vec2 v_TexCoord;  // medium precision misses texels of a 2048-pixel page
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_TexCoord);
}
