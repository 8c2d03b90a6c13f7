// The movie quad: the movie's picture, faded as a whole by _Alpha. Margins the movie does not
// cover are transparent in the picture and stay so.
[properties]
_MainTex texture transparent
_Alpha float 1

[fragment]
#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
uniform float _Alpha;
in highp vec2 v_TexCoord;  // medium precision misses texels of a 2048-pixel page
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, v_TexCoord);
    fragColor = vec4(c.rgb, c.a * _Alpha);
}
