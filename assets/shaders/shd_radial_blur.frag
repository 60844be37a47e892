// Smears the screen into rays that stream out of one point.
//
// A strong smear drawn in one go breaks into ghost copies, one for each sample. So the show draws it in steps, chosen
// by blur_pass: 1 gathers a few copies spread over the whole ray, 2 gathers copies of that spread over one gap of
// the first, which fills the gaps in, and 3 lays the result over the sharp picture where the smear is wider than a
// pixel or two. Both gathers run at half size. 0, the default, is the sharp picture alone, in its brightness.

uniform float time;
uniform vec2 mouse_pos;            // the point, in pixels
uniform vec2 resolution;
uniform float radial_blur_offset;  // 0 for a sharp picture; the planets raise it to about 0.05
uniform float radial_brightness;
uniform float blur_pass;

const int samples = 8;
const float strength = 3.2;

// How far, towards the point, the copies of this pixel reach.
vec2 ray() {
    vec2 to_centre = mouse_pos / resolution - uv;
    float shimmer = 1.0 + 0.2 * sin(9.0 * atan(to_centre.y, to_centre.x + 0.00001) + 3.0 * time);
    return to_centre * radial_blur_offset * strength * shimmer;
}

// Copies along `span`, nearer ones weighing more, so that the ray fades out instead of ending.
vec3 gather(vec2 span, float start) {
    vec3 sum = vec3(0.0);
    float weights = 0.0;
    for (int i = 0; i < samples; ++i) {
        float along = (float(i) + start) / float(samples);
        float weight = 1.0 - 0.5 * along;
        sum += weight * textureLod(picture, uv + span * along, 0.0).rgb;
        weights += weight;
    }
    return sum / weights;
}

void main() {
    int pass = int(blur_pass + 0.5);
    if (pass == 1) {
        color = vec4(gather(ray(), 0.0), 1.0);
    } else if (pass == 2) {
        // A grain that follows no rows or columns hides what is left of the steps.
        float grain = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
        color = vec4(gather(ray() / float(samples), grain - 0.5), 1.0);
    } else if (pass == 3) {
        float width_in_pixels = length(ray() * resolution);
        float cover = smoothstep(0.5, 3.0, width_in_pixels);
        color = vec4(texture(picture, uv).rgb * radial_brightness * cover, cover) * tint.a;
    } else {
        color = vec4(texture(picture, uv).rgb * radial_brightness, 1.0) * tint;
    }
}
