// Blend colour: the picture (or a flat colour) laid over what is behind with the blend factors
// in _SrcFactor / _DstFactor. _Range runs from -1 (nothing) to +1 (full strength); _Alpha scales
// it; _OnMask fades it towards the centre (an ellipse of _Size with an edge of _Blur).
[properties]
_MainTex texture white
_Color color 1 1 1 1
_Range float 0
_Alpha float 1
_SrcFactor float 1
_DstFactor float 1
_OnMask float 0
_Blur float 10
_Size float 1
_OnColor float 0

[blend]
_SrcFactor _DstFactor

[fragment]
#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Time;
in vec4 v_Color;
in vec2 v_TexCoord;
out vec4 fragColor;
uniform vec4 _Color;
uniform float _Range;
uniform float _Alpha;
uniform float _OnMask;
uniform float _Blur;
uniform float _Size;
uniform float _OnColor;
uniform float _SrcFactor;
uniform float _DstFactor;
void main() {
    vec4 c = texture(_MainTex, v_TexCoord) * v_Color;
    if (_OnColor > 0.5) c.rgb = _Color.rgb;
    float k = clamp((_Range + 1.0) * 0.5, 0.0, 1.0) * _Alpha;
    if (_OnMask > 0.5) {
        float d = length((v_TexCoord - 0.5) * 2.0) / max(_Size, 0.0001);
        k *= smoothstep(1.0 - _Blur * 0.05, 1.0, d);
    }
    // Weaker means closer to what leaves the screen unchanged under the blend factors: white
    // when the factors multiply, black otherwise, and less alpha.
    bool multiplies = abs(_SrcFactor - 2.0) < 0.5 || abs(_DstFactor - 3.0) < 0.5;
    fragColor = vec4(mix(vec3(multiplies ? 1.0 : 0.0), c.rgb, k), c.a * k);
}
