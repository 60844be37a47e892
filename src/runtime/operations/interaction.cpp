/*
 * Tests what the caller or a target touches, and stores on the caller how it may be interacted
 * with. The setters reach those fields through calling_thing(), which checks the caller's type.
 */
#include "runtime/operations/interaction.h"

#include <utility>

#include "platform/engine.h"
#include "runtime/hooks.h"

namespace vm {
namespace {

constexpr std::pair<int, CursorKind> cursor_codes[] = {
    {1, CursorKind::pointer}, {3, CursorKind::take}, {5, CursorKind::use},   {10, CursorKind::zoom},
    {11, CursorKind::look},   {12, CursorKind::go},  {13, CursorKind::talk},
};

Interactive& calling_thing() {
    auto* thing = dynamic_cast<Interactive*>(&self());
    if (!thing) fatal("\"{}\" is not interactive", self().kind());
    return *thing;
}

}  // namespace

bool instance_meeting_player(const Target& target) {
    const Entity* entity = target.first();
    // Only the target's first entity is tested, unlike instance_meeting_mouse(), which accepts a
    // hit on any.
    return entity && entity->meeting(play_kind::player);
}

Entity* instance_meeting_obj(std::string_view kind) { return self().meeting(kind); }

bool instance_meeting_mouse(const Target& target) {
    bool met = false;
    target.each([&](const Entity& entity) { met = met || entity.contains(pointer_in_room()); });
    return met;
}

bool stop_interaction_condition() { return !self().visible || instance_exists(play_kind::conversation); }

void item_set_active() { calling_thing().active = true; }

void item_set_inactive() { calling_thing().active = false; }

// Overwrites `active` in both directions, so it undoes an earlier item_set_active() while the
// caller moves. It has to be called again whenever the speed changes.
void move_moving_mark_inactive() { calling_thing().active = equal(self().hspeed(), 0) && equal(self().vspeed(), 0); }

void item_set_interact_distance(double distance) { calling_thing().interact_distance = distance; }

void item_cursor_to_use_set(int code) {
    for (const auto& [known_code, cursor] : cursor_codes) {
        // The caller's type is checked only on a match, so an unknown code is not fatal even for a
        // caller that isn't Interactive.
        if (known_code == code) calling_thing().cursor_to_use = cursor;
    }
}

}  // namespace vm
