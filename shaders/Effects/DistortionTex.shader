// Distortion by a texture: the red and green of _DistortionTex, scrolled by _XShift/_XSpeed and
// _YShift/_YSpeed, push the picture's coordinates by up to _DistortionPower; _Size scales the
// picture about its centre.
[properties]
_MainTex texture white
_DistortionTex texture black
_DistortionPower float 0
_Size float 1
_XShift float 0
_XSpeed float 1
_YShift float 0
_YSpeed float 1

[fragment]
#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Time;
in vec4 v_Color;
in vec2 v_TexCoord;
out vec4 fragColor;
uniform sampler2D _DistortionTex;
uniform vec4 _DistortionTex_ST;
uniform float _DistortionPower;
uniform float _Size;
uniform float _XShift;
uniform float _XSpeed;
uniform float _YShift;
uniform float _YSpeed;
void main() {
    vec2 scroll = vec2(_XShift * _XSpeed, _YShift * _YSpeed) * _Time.y * 0.1;
    vec2 d = texture(_DistortionTex, v_TexCoord * _DistortionTex_ST.xy + scroll).rg - 0.5;
    vec2 uv = (v_TexCoord - 0.5) * _Size + 0.5 + d * 2.0 * _DistortionPower;
    fragColor = texture(_MainTex, uv) * v_Color;
}
