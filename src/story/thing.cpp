/*
 * Carries out remarks, one-time pickups, removal by flag, and the window's dust. A press ends in a
 * spoken line or in an item taken, and the flag set by the take is what remove_once() reads later.
 * The dust lives in the room's particle system, which create() sets up before step() adds to it.
 */
#include "story/thing.h"

namespace vm {
namespace {

void release_mote(ParticleSystem& dust, Point centre) {
    // Built once and shared by every later mote.
    static const auto mote = std::make_shared<const ParticleType>(ParticleType{
        .sprite = "spr_dust_mote",
        .size = {.least = 0.65, .most = 0.65, .wiggle = 0.04},
        .xscale = 0.1,
        .yscale = 0.1,
        .orientation = {-206, 216, 0.01, 0.02},
        .orientation_relative = true,
        .colors = {c_white, c_white, {198, 255, 255}},
        .alphas = {0, 0.32, 0},
        .life = {50, 200},
        .speed = {0.05, 0.12},
        .direction = {207, 208, 0.01, 0.4},
    });
    dust.burst({Rect::around(centre, 400, 400), ParticleEmitter::Shape::diamond}, mote, 1);
}

}  // namespace

void say_remark(const Remark& remark) {
    if (selected_item() == Item::none) return player_speak(remark.says);
    remark.with_item.empty() ? get_use_sth_on_item_random() : player_speak(remark.with_item);
}

void say_remark(std::span<const Remark> table, std::string_view script) {
    const auto row = std::ranges::find(table, script, &Remark::script);
    if (row == table.end()) fatal("There is no script \"{}\".", script);
    say_remark(*row);
}

bool take_thing(const Taken& taken) {
    // Read first, so the answer holds whatever the take does to the selection.
    const bool takes = selected_item() == Item::none;
    if (!takes && !taken.with_item.empty()) {
        player_speak(taken.with_item);
    } else {
        // Also reached with an item in hand when the row has no line for it; this overload then
        // makes a random remark.
        take_thing(taken.item, taken.flag, taken.says);
    }
    return takes;
}

void take_thing(Item item, std::string_view flag, std::string_view says) {
    if (selected_item() != Item::none) return get_use_sth_on_item_random();
    pickup_item(item);
    set_savefile_var(flag, 1);
    savegame();
    if (!says.empty()) player_speak(says);
    destroy_instance(self().kind());
}

void remove_once(std::string_view flag) {
    if (get_savefile_var(flag)) self().destroy();
}

void remove_until(std::string_view flag) {
    if (!get_savefile_var(flag)) self().destroy();
}

void WindowDust::create() {
    room_particles() = part_system_create(900);
    const auto dust = room_particles().lock();
    // With a head start of 100, the first mote has had 100 updates as the room opens, and the last
    // only one.
    for (int i = 0; i < head_start_; ++i) {
        release_mote(*dust, position());
        dust->update();
    }
}

void WindowDust::step() {
    if (const auto dust = room_particles().lock()) release_mote(*dust, position());
}

}  // namespace vm
