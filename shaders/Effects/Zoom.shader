// Zoom into the picture: _Size times larger, centred on (_PosX, _PosY) in -1..1.
[properties]
_MainTex texture white
_Size float 1
_PosX float 0
_PosY float 0

[fragment]
#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Time;
in vec4 v_Color;
in vec2 v_TexCoord;
out vec4 fragColor;
uniform float _Size;
uniform float _PosX;
uniform float _PosY;
void main() {
    vec2 centre = vec2(_PosX, _PosY) * 0.5 + 0.5;
    vec2 uv = (v_TexCoord - 0.5) / max(_Size, 0.0001) + centre;
    fragColor = texture(_MainTex, uv) * v_Color;
}
