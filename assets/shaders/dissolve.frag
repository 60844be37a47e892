// Burns a sprite away where the noise is darkest, behind a glowing edge.

uniform sampler2D DissolveTex;
uniform vec2 DissolveUV;    // the noise frame's top-left corner on its page,
uniform vec2 DissolveSize;  // and its size there
uniform vec2 DefaultUV;     // the drawn frame's top-left corner on its page
uniform float Dissolve;     // 0 whole, 1 gone
uniform float Edge;         // the width of the glow
uniform vec3 C1;            // its colour where the picture ends,
uniform vec3 C2;            // and where it is still whole

void main() {
    // The two pages may differ in size, and the noise repeats over a larger sprite.
    vec2 pixel = (uv - DefaultUV) * vec2(textureSize(picture, 0));
    vec2 in_noise = mod(pixel / vec2(textureSize(DissolveTex, 0)), DissolveSize);
    float noise = textureLod(DissolveTex, DissolveUV + in_noise, 0.0).r;

    float edge = max(Edge, 0.001);
    float burnt_to = mix(-edge, 1.0, Dissolve);
    float depth = (noise - burnt_to) / edge;  // 0 to 1 across the glow

    color = texture(picture, uv) * tint;
    if (depth <= 0.0) {
        color = vec4(0.0);
    } else if (depth < 1.0) {
        color.rgb = mix(C1, C2, depth) * color.a;
    }
}
