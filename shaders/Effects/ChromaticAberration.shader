// Chromatic aberration: red and blue drawn apart by _Size along the line from the centre; with
// _OnMask the centre (an ellipse of _MaskSize, edge _MaskBlur) stays sharp.
[properties]
_MainTex texture white
_Size float 0.01
_OnMask float 1
_MaskBlur float 10
_MaskSize float 1

[fragment]
#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Time;
in vec4 v_Color;
in vec2 v_TexCoord;
out vec4 fragColor;
uniform float _Size;
uniform float _OnMask;
uniform float _MaskBlur;
uniform float _MaskSize;
void main() {
    vec2 dir = v_TexCoord - 0.5;
    float k = 1.0;
    if (_OnMask > 0.5) {
        float d = length(dir * 2.0) / max(_MaskSize, 0.0001);
        k = smoothstep(0.0, max(_MaskBlur * 0.1, 0.0001), d);
    }
    vec2 off = dir * _Size * 2.0 * k;
    vec4 c = texture(_MainTex, v_TexCoord) * v_Color;
    c.r = texture(_MainTex, v_TexCoord + off).r * v_Color.r;
    c.b = texture(_MainTex, v_TexCoord - off).b * v_Color.b;
    fragColor = c;
}
