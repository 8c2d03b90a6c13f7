// Lens and eyelid mask: _Color everywhere outside a rounded shape. The shape is centred on
// (_PositionX, _PositionY) in -1..1, _Width and _Height of the screen's half sizes, from an
// ellipse (_Squareness 0) towards a rectangle (_Squareness 10), with an edge _Blur tenths wide.
[properties]
_MainTex texture white
_Color color 0 0 0 1
_Blur float 1
_Squareness float 0.5
_Width float 1
_Height float 1
_PositionX float 0
_PositionY float 0

[fragment]
#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Time;
in vec4 v_Color;
in vec2 v_TexCoord;
out vec4 fragColor;
uniform vec4 _Color;
uniform float _Blur;
uniform float _Squareness;
uniform float _Width;
uniform float _Height;
uniform float _PositionX;
uniform float _PositionY;
void main() {
    vec2 p = v_TexCoord * 2.0 - 1.0 - vec2(_PositionX, _PositionY);
    vec2 q = abs(p) / vec2(max(_Width, 0.0001), max(_Height, 0.0001));
    float e = 2.0 + _Squareness * 2.0;
    float d = pow(pow(q.x, e) + pow(q.y, e), 1.0 / e);
    float edge = max(_Blur * 0.1, 0.0001);
    float a = smoothstep(1.0 - edge, 1.0, d);
    fragColor = vec4(_Color.rgb, _Color.a * a) * v_Color;
}
