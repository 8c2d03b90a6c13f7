// The earlier choice windows' slot: the picture as the default interface shader draws it, with
// a band of _SubColor that sweeps from left to right while _Ratio runs from -1 to 1 (-1 and
// below: no band). The band lightens the slot towards the tint and fades out behind its front.
[properties]
_MainTex texture white
_Color color 1 1 1 1
_Ratio float -1
_SubColor color 1 1 1 1

[fragment]
#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Ratio;
uniform vec4 _SubColor;
in vec4 v_Color;
in highp vec2 v_TexCoord;  // medium precision misses texels of a 2048-pixel page
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, v_TexCoord) * v_Color * _Color;
    float x = v_TexCoord.x * 2.0 - 1.0;
    float behind = _Ratio - x;
    float band = (_Ratio > -1.0 && behind >= 0.0) ? clamp(1.0 - behind, 0.0, 1.0) : 0.0;
    fragColor = vec4(mix(c.rgb, _SubColor.rgb, band * 0.8), c.a);
}
