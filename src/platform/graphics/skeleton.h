#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/sprite.h"

namespace vm {

// What code sets on a bone, in place of what the clip says. Offsets are from the rest pose.
struct BoneState {
    std::optional<double> x, y, angle, xscale, yscale;
};

// One entity's use of a rig: the clip that plays, the mix from the clip before, and what code has overridden.
// An unknown clip, slot, attachment or bone is fatal, and so is any such name while the sprite is no rig.
class Skeleton {
public:
    // Goes over to the sprite's first clip and forgets the overrides. Mix times are kept.
    void show(const Sprite* sprite);

    // Empty when the sprite is no rig.
    std::string_view animation() const;
    // `frame` is where the old clip stands. Entity::set_animation() is the one to call.
    void switch_to(std::string_view clip, double frame);
    int frame_count() const;
    int frame_count(std::string_view clip) const;
    // A switch between these two clips blends over that many seconds.
    void set_mix(std::string_view from, std::string_view to, double seconds);

    bool has_slot(std::string_view slot) const;
    // What code has put in the slot, or else what it shows at rest; empty for none.
    std::string_view attachment(std::string_view slot) const;
    void set_attachment(std::string_view slot, std::string_view attachment);

    BoneState& bone(std::string_view name);
    // The bone's pivot at rest, from the sprite's origin.
    Point bone_setup(std::string_view name) const;

    // One frame has passed, at that animation speed.
    void advance(double speed);
    std::vector<PartPose> pose(double frame) const;

private:
    struct Mix {
        std::string from, to;
        double seconds;
    };
    struct Override {
        BoneState bone;
        std::optional<int> attachment;
    };

    int clip_index(std::string_view name) const;
    int part_index(std::string_view name) const;

    const Sprite* sprite_ = nullptr;
    int clip_ = 0;
    int old_clip_ = 0;
    double old_frame_ = 0;
    double mix_left_ = 0;  // in frames
    double mix_length_ = 0;
    std::vector<Mix> mixes_;
    std::vector<Override> overrides_;  // one a part
};

}  // namespace vm
