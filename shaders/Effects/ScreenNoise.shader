// Screen noise over the picture: grain of _Noise strength in cells of _Size, rolling scan lines
// of _Wave strength, and a flat shift of _Amount towards the noise.
[properties]
_MainTex texture white
_Amount float 0
_Size float 0.001
_Noise float 1
_Wave float 1

[fragment]
#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Time;
in vec4 v_Color;
in vec2 v_TexCoord;
out vec4 fragColor;
uniform float _Amount;
uniform float _Size;
uniform float _Noise;
uniform float _Wave;
float Hash(vec2 p) {
    return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}
void main() {
    vec2 cell = floor(v_TexCoord / max(_Size, 0.0001));
    float grain = Hash(cell + floor(_Time.y * 30.0)) - 0.5;
    float line = sin((v_TexCoord.y - _Time.y * 0.2) * 400.0) * 0.5 + 0.5;
    vec4 c = texture(_MainTex, v_TexCoord) * v_Color;
    c.rgb += grain * 0.25 * _Noise;
    c.rgb *= 1.0 - line * 0.15 * _Wave;
    c.rgb = mix(c.rgb, vec3(grain + 0.5), clamp(_Amount, 0.0, 1.0));
    fragColor = c;
}
