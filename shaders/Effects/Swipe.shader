// Wipe: the picture (the image's colour without one) covers the screen where the grey of the
// pattern texture is below _Position, with a soft front; _Position 0 covers nothing, 1 all.
[properties]
_MainTex texture white
_PatternTex texture white
_Position float 0
_Softness float 0.05

[fragment]
#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Time;
in vec4 v_Color;
in vec2 v_TexCoord;
out vec4 fragColor;
uniform sampler2D _PatternTex;
uniform float _Position;
uniform float _Softness;
void main() {
    float pattern = texture(_PatternTex, v_TexCoord).r;
    float front = _Position * (1.0 + _Softness * 2.0) - _Softness;
    float a = 1.0 - smoothstep(front - _Softness, front + _Softness, pattern);
    vec4 c = texture(_MainTex, v_TexCoord) * v_Color;
    fragColor = vec4(c.rgb, c.a * a);
}
