/*
 * Plays sprites and rig clips on the calling entity and keeps its state number. State changes pass
 * through skeleton_state_set(), which also writes the savefile when the entity has been made
 * persistent. From then on the saved value leads: skeleton_state_get() copies it into the entity's
 * field, while sprite_state_get() and skeleton_instance_state_get() read the field alone. The
 * frame tests compare the current image_index, so they are meant to be asked again as the
 * animation runs.
 */
#include "runtime/operations/animation.h"

#include <string>
#include <utility>

#include "platform/engine.h"
#include "runtime/saves/store.h"

namespace vm {
namespace {

struct StateKeeping {
    bool persist = false;
    std::string savefile_state_var;
    bool do_it_once = false;  // sprite_state_set_once() has had its turn
};

// Frames count from 0, so a clip of 20 frames gives 19. The length comes from the caller's present
// rig.
int last_frame_of(std::string_view clip) { return self().skeleton.frame_count(clip) - 1; }

}  // namespace

void skeleton_state_persist(std::string_view key) {
    // Only the key is recorded here. The field keeps its old value until the next
    // skeleton_state_set() or skeleton_state_get().
    StateKeeping& keeping = self().attached<StateKeeping>();
    keeping.persist = true;
    keeping.savefile_state_var = key;
}

void skeleton_state_set(int state) {
    const StateKeeping& keeping = self().attached<StateKeeping>();
    if (keeping.persist) {
        set_savefile_var(keeping.savefile_state_var, state);
        // Runs even when the state is unchanged, so a persistent caller that sets its state in
        // every step also saves in every step.
        savegame();
        state = get_savefile_var(keeping.savefile_state_var).integer();
    }
    self().state = state;
}

int skeleton_state_get(const Target& target) {
    Entity& entity = target.require();
    const StateKeeping& keeping = entity.attached<StateKeeping>();
    // The key belongs to the target and not to the caller. Refreshing the field here is what lets
    // the plain readers see the saved state.
    if (keeping.persist) entity.state = get_savefile_var(keeping.savefile_state_var).integer();
    return entity.state;
}

std::optional<int> skeleton_instance_state_get(const Target& target) {
    const Entity* entity = target.first();
    return entity ? std::optional(entity->state) : std::nullopt;
}

int sprite_state_get() { return self().state; }

void sprite_state_set_once(int state) {
    // The exchange raises the flag and returns its old value. One flag serves all states: after a
    // call with 3, a call with 5 does nothing, though skeleton_state_set() still works.
    if (!std::exchange(self().attached<StateKeeping>().do_it_once, true)) skeleton_state_set(state);
}

void sprite_play(std::string_view sprite) {
    Entity& caller = self();
    // Leaves frame and speed alone, so repeated calls don't restart the sprite, and one that was
    // stopped stays stopped.
    if (caller.shows(sprite)) return;
    caller.set_sprite(sprite);
    caller.image_index = 0;
    caller.image_speed = 1;
}

void start_sprite(Entity& entity, std::string_view sprite) {
    entity.set_sprite(sprite);
    entity.image_index = 0;
}

bool sprite_end_event(std::string_view sprite) { return self().shows(sprite) && self().on_last_frame(); }

// Stays true after the frame is reached: for frame 5 both 5 and 6.5 count. An exact match could be
// missed when the index steps over the number.
bool sprite_frame_event(double frame) { return at_least(self().image_index, frame); }

void skeleton_play(std::string_view clip) {
    Entity& caller = self();
    if (caller.animation() != clip) caller.set_animation(clip);
    caller.image_speed = 1;
}

void skeleton_stop() { self().image_speed = 0; }

bool skeleton_end_event(std::string_view clip) { return self().animation() == clip && self().on_last_frame(); }

void skeleton_end_set_state(std::string_view clip, int state) {
    // With a clip of 20 frames this fires at index 19, and again on each call while the index
    // stays there.
    if (skeleton_frame_event(last_frame_of(clip))) skeleton_state_set(state);
}

void skeleton_change(std::string_view sprite) {
    if (!self().shows(sprite)) self().set_sprite(sprite);
}

void skeleton_frame_set_last_still(std::string_view clip) { self().hold_frame(last_frame_of(clip)); }

void skeleton_frame_set_first_still(std::string_view /*clip*/) { self().hold_frame(0); }

void skeleton_frame_set_current_still(std::string_view /*clip*/) { skeleton_stop(); }

void set_skeleton_attachment(std::string_view slot, std::string_view attachment) {
    Skeleton& skeleton = self().skeleton;
    if (skeleton.attachment(slot) != attachment) skeleton.set_attachment(slot, attachment);
}

void skeleton_attachment_enable(std::string_view slot) { set_skeleton_attachment(slot, slot); }

void skeleton_attachment_disable(std::string_view slot) { set_skeleton_attachment(slot, {}); }

void skeleton_attachment_toggle(int flag, std::string_view slot) {
    if (flag == 1) skeleton_attachment_enable(slot);
    if (flag == 0) skeleton_attachment_disable(slot);
}

void skeleton_bone_set_x(double x, std::string_view bone) {
    // The bone's x is stored as an offset from its rest place: resting at 40 and wanted at 55, it
    // gets 15. Subtracting the rest place, not the current one, keeps repeated calls from adding
    // up.
    self().skeleton.bone(bone).x = x - skeleton_bone_get_x(bone);
}

double skeleton_bone_get_x(std::string_view bone) { return self().skeleton.bone_setup(bone).x; }

}  // namespace vm
