// Smears the screen into rays that stream out of one point.
//
// A strong smear drawn in one go breaks into ghost copies, one for each sample. So the show draws it in two steps at
// half size, chosen by blur_pass: 1 gathers a few copies spread over the whole ray, and 2 gathers copies of that
// spread over one gap of the first, which fills the gaps in. The second comes out in its brightness, and only as
// opaque as the smear is wide, so that it can be laid over the sharp picture. Every step runs the same code: a
// software renderer would pay for every branch.

uniform float time;
uniform vec2 mouse_pos;            // the point, in pixels
uniform vec2 resolution;
uniform float radial_blur_offset;  // 0 for a sharp picture; the planets raise it to about 0.05
uniform float radial_brightness;
uniform float blur_pass;

const int samples = 8;
const float strength = 3.2;

void main() {
    float filling_in = step(1.5, blur_pass);

    vec2 to_centre = mouse_pos / resolution - uv;
    float shimmer = 1.0 + 0.2 * sin(9.0 * atan(to_centre.y, to_centre.x + 0.00001) + 3.0 * time);
    vec2 ray = to_centre * radial_blur_offset * strength * shimmer;
    vec2 span = ray * mix(1.0, 1.0 / float(samples), filling_in);

    // A grain that follows no rows or columns hides what is left of the steps.
    float grain = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    float start = filling_in * (grain - 0.5);

    // Nearer copies weigh more, so that a ray fades out instead of ending.
    vec3 sum = vec3(0.0);
    float weights = 0.0;
    for (int i = 0; i < samples; ++i) {
        float along = (float(i) + start) / float(samples);
        float weight = 1.0 - 0.5 * along;
        sum += weight * textureLod(picture, uv + span * along, 0.0).rgb;
        weights += weight;
    }

    float cover = mix(1.0, smoothstep(0.5, 3.0, length(ray * resolution)), filling_in);
    float brightness = mix(1.0, radial_brightness, filling_in);
    color = vec4(sum / weights * brightness * cover, cover) * tint.a;
}
