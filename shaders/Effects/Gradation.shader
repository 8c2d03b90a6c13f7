// Gradation: the picture fades out as _Range runs from 1 to 0; NONE all at once, LEFT from the
// right edge towards the left, RIGHT from the left edge towards the right, with an edge of _Blur
// hundredths of the width. _Direction carries the same choice as a number.
[properties]
_MainTex texture white
_Range float 1
_Direction float 0
_Blur float 10

[keywords]
NONE LEFT RIGHT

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
void main() {
    vec4 c = texture(_MainTex, v_TexCoord) * v_Color;
    float w = max(_Blur * 0.01, 0.0001);
#if defined(LEFT)
    float a = 1.0 - smoothstep(_Range * (1.0 + w) - w, _Range * (1.0 + w), v_TexCoord.x);
#elif defined(RIGHT)
    float a = 1.0 - smoothstep(_Range * (1.0 + w) - w, _Range * (1.0 + w), 1.0 - v_TexCoord.x);
#else
    float a = clamp(_Range, 0.0, 1.0);
#endif
    fragColor = vec4(c.rgb, c.a * a);
}
