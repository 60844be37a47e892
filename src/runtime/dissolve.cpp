/*
 * Draws a sprite through the shader "dissolve", fed with a noise sprite, two colours and an edge
 * value. The settings are attached to the calling entity and read back at each draw, so both
 * functions must be called for the same entity, the settings first.
 */
#include "runtime/dissolve.h"

#include "platform/engine.h"

namespace vm {
namespace {

struct DissolveSettings {
    const Sprite* noise = nullptr;
    int noise_frame = 0;
    Color first;
    Color second;
    double edge = 0;
};

void color_uniform(std::string_view name, Color color) {
    // Brings channels from 0 to 255 into the range 0 to 1: 51 becomes 0.2.
    shader_uniform(name, {color.r / 255.0, color.g / 255.0, color.b / 255.0});
}

}  // namespace

void shader_dissolve_settings(std::string_view noise_sprite, int noise_frame, Color first, Color second, double edge) {
    self().attached<DissolveSettings>() = {&sprite_named(noise_sprite), noise_frame, first, second, edge};
}

void shader_dissolve_play(std::string_view sprite, int frame, double x, double y, double amount) {
    const DissolveSettings& settings = self().attached<DissolveSettings>();
    // The noise pointer is null until settings are stored, so it tells whether that has happened.
    if (!settings.noise) fatal("\"{}\" has no dissolve settings", self().kind());

    const Sprite& shown = sprite_named(sprite);
    // The box must belong to the same frame that is drawn below, as frames can lie at different
    // places on a texture.
    const Rect shown_box = sprite_texture_box(shown, frame);
    const Rect noise_box = sprite_texture_box(*settings.noise, settings.noise_frame);

    shader_set("dissolve");
    shader_uniform("Dissolve", {amount});
    shader_uniform("Edge", {settings.edge});
    shader_uniform("DissolveUV", {noise_box.left, noise_box.top});
    shader_uniform("DissolveSize", {noise_box.width(), noise_box.height()});
    shader_uniform("DefaultUV", {shown_box.left, shown_box.top});
    color_uniform("C1", settings.first);
    color_uniform("C2", settings.second);
    shader_sampler("DissolveTex", *settings.noise, settings.noise_frame);
    draw_sprite(shown, frame, x, y);
    // Without this, later drawing would still go through the dissolve shader.
    shader_reset();
}

}  // namespace vm
