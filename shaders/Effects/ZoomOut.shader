// Zoom out of the picture: shown at 1/_Size of its size in the middle, nothing around it.
[properties]
_MainTex texture white
_Size float 1

[fragment]
#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Time;
in vec4 v_Color;
in vec2 v_TexCoord;
out vec4 fragColor;
uniform float _Size;
void main() {
    vec2 uv = (v_TexCoord - 0.5) * max(_Size, 0.0001) + 0.5;
    vec4 c = texture(_MainTex, uv) * v_Color;
    if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) c = vec4(0.0);
    fragColor = c;
}
