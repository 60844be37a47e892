#pragma once

// Playing the caller's sprite or rig, and the state number that an animated kind's step switches on.

#include <optional>
#include <string_view>

#include "runtime/operations/target.h"

namespace vm {

// From now on the caller's state is kept in the level map under that key: saved by each set, and read by each get.
void skeleton_state_persist(std::string_view key);
void skeleton_state_set(int state);
// Fatal for nobody.
int skeleton_state_get(const Target& target = {});
// The field as it stands; none for nobody.
std::optional<int> skeleton_instance_state_get(const Target& target);
int sprite_state_get();
inline void sprite_state_set(int state) { skeleton_state_set(state); }
// Only the first call in the caller's life counts.
void sprite_state_set_once(int state);

// From frame 0. The sprite that is already showing goes on untouched.
void sprite_play(std::string_view sprite);
// From frame 0, at the pace that the entity has, even when that sprite is already showing.
void start_sprite(Entity& entity, std::string_view sprite);
// Whether that sprite is showing, on its last frame.
bool sprite_end_event(std::string_view sprite);
// Whether the caller is at that frame or past it.
bool sprite_frame_event(double frame);

// Switches to the clip unless it is the current one. Either way it plays, at speed 1.
void skeleton_play(std::string_view clip);
void skeleton_stop();
// Whether that clip is the current one, on its last frame.
bool skeleton_end_event(std::string_view clip);
// Sets the state once the frame number has reached that clip's last, whichever clip plays.
void skeleton_end_set_state(std::string_view clip, int state);
inline bool skeleton_frame_event(double frame) { return sprite_frame_event(frame); }
// To another rig, keeping the frame number.
void skeleton_change(std::string_view sprite);

// These stop the animation. Only the first looks at the clip, for its length.
void skeleton_frame_set_last_still(std::string_view clip);
void skeleton_frame_set_first_still(std::string_view clip);
void skeleton_frame_set_current_still(std::string_view clip);

void set_skeleton_attachment(std::string_view slot, std::string_view attachment);
// Shows the attachment that is named like its slot, or none.
void skeleton_attachment_enable(std::string_view slot);
void skeleton_attachment_disable(std::string_view slot);
// 1 enables and 0 disables; any other flag does nothing.
void skeleton_attachment_toggle(int flag, std::string_view slot);

// Both are measured from the sprite's origin. The getter gives the bone's place at rest.
void skeleton_bone_set_x(double x, std::string_view bone);
double skeleton_bone_get_x(std::string_view bone);

}  // namespace vm
