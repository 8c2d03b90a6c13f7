// Additive light: the picture times _Color added to what is behind.
[properties]
_MainTex texture white
_Color color 1 1 1 1

[blend]
One One

[fragment]
#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform vec4 _Time;
in vec4 v_Color;
in vec2 v_TexCoord;
out vec4 fragColor;
uniform vec4 _Color;
void main() {
    vec4 c = texture(_MainTex, v_TexCoord) * v_Color * _Color;
    fragColor = vec4(c.rgb * c.a, c.a);
}
