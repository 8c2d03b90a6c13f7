// Distortion by waves: rows sway sideways by _Power, _Frequency waves over the height, moving
// at _Speed.
[properties]
_MainTex texture white
_Power float 0
_Frequency float 8
_Speed float 1

[fragment]
#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Time;
in vec4 v_Color;
in vec2 v_TexCoord;
out vec4 fragColor;
uniform float _Power;
uniform float _Frequency;
uniform float _Speed;
void main() {
    float wave = sin((v_TexCoord.y * _Frequency + _Time.y * _Speed) * 6.2831853);
    fragColor = texture(_MainTex, v_TexCoord + vec2(wave * _Power, 0.0)) * v_Color;
}
