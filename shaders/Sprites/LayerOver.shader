// The layered sprite renderer's additional layers (eyes, mouth): drawn over the base in the
// temporary target, premultiplied, covering what lies below where they are opaque.
[properties]
_MainTex texture white

[blend]
One OneMinusSrcAlpha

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
