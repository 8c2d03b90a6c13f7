// The menu glow's first pass: the picture with a soft halo of its bright parts added.
// _Threshold is the brightness from which a pixel glows, _Intensity the strength of the halo
// and _Spread its reach in texels.
[properties]
_MainTex texture white
_Threshold float 0.7
_Intensity float 0.8
_Spread float 3

[blend]
off

[fragment]
#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Threshold;
uniform float _Intensity;
uniform float _Spread;
in highp vec2 v_TexCoord;  // medium precision misses texels of a 2048-pixel page
out vec4 fragColor;
vec3 bright(vec2 uv) {
    vec3 c = texture(_MainTex, uv).rgb;
    float l = max(c.r, max(c.g, c.b));
    return c * max(l - _Threshold, 0.0) / max(1.0 - _Threshold, 0.001);
}
void main() {
    vec4 base = texture(_MainTex, v_TexCoord);
    vec2 d = _MainTex_TexelSize.xy * _Spread;
    vec3 halo = vec3(0.0);
    for (int y = -2; y <= 2; ++y) {
        for (int x = -2; x <= 2; ++x) {
            float w = 1.0 / (1.0 + float(x * x + y * y));
            halo += bright(v_TexCoord + vec2(float(x), float(y)) * d) * w;
        }
    }
    halo /= 8.0;
    fragColor = vec4(base.rgb + halo * _Intensity, base.a);
}
