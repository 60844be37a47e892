// Smears the screen into rays that stream out of one point.

uniform float time;
uniform vec2 mouse_pos;            // the point, in pixels
uniform vec2 resolution;
uniform float radial_blur_offset;  // 0 for a sharp picture; the planets raise it to about 0.05
uniform float radial_brightness;

const int samples = 12;

void main() {
    vec3 seen = texture(picture, uv).rgb;
    if (abs(radial_blur_offset) > 0.0001) {
        vec2 to_centre = mouse_pos / resolution - uv;
        float shimmer = 1.0 + 0.25 * sin(9.0 * atan(to_centre.y, to_centre.x + 0.00001) + 3.0 * time);
        vec2 stride = to_centre * radial_blur_offset * 4.0 * shimmer / float(samples);
        // Each pixel starts a little way along, which turns the steps between samples into grain.
        float grain = fract(dot(gl_FragCoord.xy, vec2(0.7549, 0.5698)));
        for (int i = 1; i < samples; ++i) seen += textureLod(picture, uv + stride * (float(i) - grain), 0.0).rgb;
        seen /= float(samples);
    }
    color = vec4(seen * radial_brightness, 1.0) * tint;
}
