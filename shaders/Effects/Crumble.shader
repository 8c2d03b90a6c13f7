// Crumble: the picture breaks into cells that fall away as _Range runs from 0 to 1. _Blur is the
// number of cells across; _OnRadial makes the outer cells go first, _OnTime lets them flicker.
[properties]
_MainTex texture white
_Range float 0
_Blur float 80
_OnTime float 0
_OnRadial float 0

[fragment]
#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Time;
in vec4 v_Color;
in vec2 v_TexCoord;
out vec4 fragColor;
uniform float _Range;
uniform float _Blur;
uniform float _OnTime;
uniform float _OnRadial;
float Hash(vec2 p) {
    return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453);
}
void main() {
    float cells = max(_Blur, 1.0);
    vec2 cell = floor(v_TexCoord * cells);
    float n = Hash(cell + (_OnTime > 0.5 ? floor(_Time.y * 8.0) : 0.0));
    if (_OnRadial > 0.5) {
        float r = length((cell + 0.5) / cells - 0.5) * 1.4142;
        n = mix(n, 1.0 - r, 0.7);
    }
    vec2 fall = vec2(0.0, -_Range * _Range * n * 0.2);
    vec4 c = texture(_MainTex, v_TexCoord - fall) * v_Color;
    c.a *= step(_Range, n * 0.999);
    fragColor = c;
}
