// One horizontal pass of the camera blur: a nine-tap Gaussian, _Spread texels between taps.
[properties]
_MainTex texture white
_Spread float 1

[blend]
off

[fragment]
#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Spread;
in highp vec2 v_TexCoord;  // medium precision misses texels of a 2048-pixel page
out vec4 fragColor;
void main() {
    vec2 step = vec2(_MainTex_TexelSize.x, 0.0) * _Spread;
    vec4 c = texture(_MainTex, v_TexCoord) * 0.2270270;
    c += texture(_MainTex, v_TexCoord + step * 1.3846154) * 0.3162162;
    c += texture(_MainTex, v_TexCoord - step * 1.3846154) * 0.3162162;
    c += texture(_MainTex, v_TexCoord + step * 3.2307692) * 0.0702703;
    c += texture(_MainTex, v_TexCoord - step * 3.2307692) * 0.0702703;
    fragColor = c;
}
