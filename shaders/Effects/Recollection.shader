// Recollection tint: saturation _Sat (1 unchanged, 0 grey), a sepia tone with _OnSepia and a
// light film grain with _OnNoise.
[properties]
_MainTex texture white
_OnSepia float 0
_Sat float 1
_OnNoise float 0

[fragment]
#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Time;
in vec4 v_Color;
in vec2 v_TexCoord;
out vec4 fragColor;
uniform float _OnSepia;
uniform float _Sat;
uniform float _OnNoise;
float Hash(vec2 p) {
    return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}
void main() {
    vec4 c = texture(_MainTex, v_TexCoord) * v_Color;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    c.rgb = mix(vec3(grey), c.rgb, _Sat);
    if (_OnSepia > 0.5) c.rgb = vec3(grey * 1.07, grey * 0.87, grey * 0.62);
    if (_OnNoise > 0.5) c.rgb += (Hash(floor(v_TexCoord * 640.0) + floor(_Time.y * 24.0)) - 0.5) * 0.08;
    fragColor = c;
}
