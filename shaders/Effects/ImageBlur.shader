// Blur of the picture: a 5 x 5 tap blur of radius _Blur pixels, stretched by _RangeX / _RangeY;
// with _OnMask the centre (an ellipse of _Size, edge _MaskBlur) stays sharp.
[properties]
_MainTex texture white
_Blur float 1
_RangeX float 1
_RangeY float 1
_OnMask float 0
_MaskBlur float 10
_Size float 1

[fragment]
#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Time;
in vec4 v_Color;
in vec2 v_TexCoord;
out vec4 fragColor;
uniform vec4 _MainTex_TexelSize;
uniform float _Blur;
uniform float _RangeX;
uniform float _RangeY;
uniform float _OnMask;
uniform float _MaskBlur;
uniform float _Size;
void main() {
    float k = 1.0;
    if (_OnMask > 0.5) {
        float d = length((v_TexCoord - 0.5) * 2.0) / max(_Size, 0.0001);
        k = smoothstep(0.0, max(_MaskBlur * 0.1, 0.0001), d);
    }
    vec2 stride = _MainTex_TexelSize.xy * vec2(_RangeX, _RangeY) * _Blur * k * 0.5;
    vec4 sum = vec4(0.0);
    float weight = 0.0;
    for (int y = -2; y <= 2; ++y) {
        for (int x = -2; x <= 2; ++x) {
            float w = 3.0 - abs(float(x)) * 0.5 - abs(float(y)) * 0.5;
            sum += texture(_MainTex, v_TexCoord + vec2(float(x), float(y)) * stride) * w;
            weight += w;
        }
    }
    fragColor = sum / weight * v_Color;
}
