// The blurred picture copied back over the story screen, tinted by _Color (the story-camera
// blur keeps it as it is; the one behind the backlog darkens it).
[properties]
_MainTex texture white
_Color color 1 1 1 1

[blend]
off

[fragment]
#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
uniform vec4 _Color;
in highp vec2 v_TexCoord;  // medium precision misses texels of a 2048-pixel page
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, v_TexCoord);
    fragColor = vec4(c.rgb * _Color.rgb, c.a);
}
