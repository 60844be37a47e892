// Scales a sprite's red, green and blue.

uniform float red_color_intensiveness;
uniform float green_color_intensiveness;
uniform float blue_color_intensiveness;

void main() {
    color = texture(picture, uv) * tint;
    vec3 intensities = vec3(red_color_intensiveness, green_color_intensiveness, blue_color_intensiveness);
    // Colours are premultiplied, so a channel above the alpha would glow along the edge.
    color.rgb = min(color.rgb * intensities, color.a);
}
