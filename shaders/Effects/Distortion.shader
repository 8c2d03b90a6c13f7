// Distortion: the picture's coordinates are pushed by two crossing slow waves, by up to
// _DistortionPower of the picture's size.
[properties]
_MainTex texture white
_DistortionPower float 0

[fragment]
#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Time;
in vec4 v_Color;
in vec2 v_TexCoord;
out vec4 fragColor;
uniform float _DistortionPower;
void main() {
    vec2 uv = v_TexCoord;
    vec2 push = vec2(sin((uv.y * 5.0 + _Time.y * 0.7) * 6.2831853),
                     cos((uv.x * 4.0 + _Time.y * 0.5) * 6.2831853));
    fragColor = texture(_MainTex, uv + push * _DistortionPower) * v_Color;
}
