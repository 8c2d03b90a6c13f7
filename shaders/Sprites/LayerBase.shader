// The layered sprite renderer's base layer, drawn into its cleared temporary target: the
// picture as it is, with its colour premultiplied by its alpha so that the layers above
// composite correctly and the final draw fades the whole stack with one alpha.
[properties]
_MainTex texture white

[blend]
off

[fragment]
#version 300 es
precision mediump float;
uniform sampler2D _MainTex;
in vec4 v_Color;
in highp vec2 v_TexCoord;  // medium precision misses texels of a 2048-pixel page
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, v_TexCoord) * v_Color;
    fragColor = vec4(c.rgb * c.a, c.a);
}
