// The layered sprite renderer's final draw: the finished stack (_LastMainTex, premultiplied)
// drawn once in the base sprite's shape, faded as one picture by _Alpha.
[properties]
_Alpha float 1

[blend]
One OneMinusSrcAlpha

[fragment]
#version 300 es
precision mediump float;
uniform sampler2D _LastMainTex;
uniform float _Alpha;
in vec4 v_Color;
in highp vec2 v_TexCoord;  // medium precision misses texels of a 2048-pixel page
out vec4 fragColor;
void main() {
    fragColor = texture(_LastMainTex, v_TexCoord) * (v_Color.a * _Alpha);
}
