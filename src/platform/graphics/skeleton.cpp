/*
 * Tracks which clip of a sprite's rig plays, and works out the pose of its parts. `switch_to`
 * keeps the old clip so that it can fade out while `advance` counts the mix down; `pose` blends
 * the two clips and then lays the overrides from `bone` and `set_attachment` on top. The caller
 * keeps the current clip's frame and passes it in; only the old clip's frame is kept here.
 */
#include "platform/graphics/skeleton.h"

#include "platform/fatal.h"

namespace vm {
namespace {

// Mixes are set in seconds but counted down by one an `advance`: 0.2 seconds last 6 calls.
constexpr double frames_per_second = 30;

// The angle turns the shorter way round: from 350 to 10 at 0.25 it is 10 - 20 * 0.75 = -5, the
// same as 355. The attachment is not blended but switches at once.
PartPose between(const PartPose& from, const PartPose& to, double amount) {
    return {mix(from.x, to.x, amount),
            mix(from.y, to.y, amount),
            to.angle - std::remainder(to.angle - from.angle, 360) * (1 - amount),
            mix(from.xscale, to.xscale, amount),
            mix(from.yscale, to.yscale, amount),
            mix(from.alpha, to.alpha, amount),
            to.attachment};
}

}  // namespace

// Ends any mix, since the old clip's index belongs to the former rig. Overrides start empty, one
// for each part at the same index; the mixes set by name stay.
void Skeleton::show(const Sprite* sprite) {
    sprite_ = sprite;
    clip_ = sprite ? sprite->clip : 0;
    mix_left_ = 0;
    overrides_.assign(sprite && sprite->rig ? sprite->rig->parts.size() : 0, {});
}

int Skeleton::clip_index(std::string_view name) const {
    const int index = sprite_ && sprite_->rig ? sprite_->rig->find_clip(name) : -1;
    if (index < 0) fatal("The sprite \"{}\" has no animation \"{}\".", sprite_ ? sprite_->name : "", name);
    return index;
}

int Skeleton::part_index(std::string_view name) const {
    const int index = sprite_ && sprite_->rig ? sprite_->rig->find_part(name) : -1;
    if (index < 0) fatal("The sprite \"{}\" has no bone or slot \"{}\".", sprite_ ? sprite_->name : "", name);
    return index;
}

std::string_view Skeleton::animation() const {
    return sprite_ && sprite_->rig ? std::string_view(sprite_->rig->clips[clip_].name) : std::string_view();
}

void Skeleton::switch_to(std::string_view clip, double frame) {
    const int next = clip_index(clip);
    // Looked up before `clip_` changes, because `animation` reads it. With no mix for this pair
    // the length is 0, and `pose` shows the new clip at once.
    const auto found =
        std::ranges::find_if(mixes_, [&](const Mix& m) { return m.from == animation() && m.to == clip; });
    mix_left_ = mix_length_ = found == mixes_.end() ? 0 : found->seconds * frames_per_second;
    old_clip_ = clip_;
    old_frame_ = frame;
    clip_ = next;
}

int Skeleton::frame_count() const {
    if (!sprite_) return 0;
    return sprite_->rig ? sprite_->rig->clips[clip_].frames : sprite_->frame_count();
}

int Skeleton::frame_count(std::string_view clip) const {
    const int index = clip_index(clip);
    return sprite_->rig->clips[index].frames;
}

void Skeleton::set_mix(std::string_view from, std::string_view to, double seconds) {
    // Called only to stop on unknown names.
    clip_index(from);
    clip_index(to);
    std::erase_if(mixes_, [&](const Mix& old) { return old.from == from && old.to == to; });
    mixes_.push_back({std::string(from), std::string(to), seconds});
}

bool Skeleton::has_slot(std::string_view slot) const {
    return sprite_ && sprite_->rig && sprite_->rig->find_part(slot) >= 0;
}

std::string_view Skeleton::attachment(std::string_view slot) const {
    const int part = part_index(slot);
    // Only overrides count here: with none, it is the slot's first attachment, whatever the clip
    // shows.
    const int shown = overrides_[part].attachment.value_or(0);
    return shown < 0 ? std::string_view() : std::string_view(sprite_->rig->parts[part].attachments[shown].name);
}

void Skeleton::set_attachment(std::string_view slot, std::string_view attachment) {
    const int part = part_index(slot);
    const int index = sprite_->rig->parts[part].find_attachment(attachment);
    if (index < 0 && !attachment.empty()) fatal("The slot \"{}\" has no attachment \"{}\".", slot, attachment);
    // A negative index is an override too: it hides the clip's own attachment, where no override
    // would let it through.
    overrides_[part].attachment = index;
}

// The reference points into `overrides_`, so it holds only until the next `show`.
BoneState& Skeleton::bone(std::string_view name) { return overrides_[part_index(name)].bone; }

Point Skeleton::bone_setup(std::string_view name) const {
    const int part = part_index(name);
    return sprite_->rig->parts[part].pivot;
}

void Skeleton::advance(double speed) {
    if (mix_left_ <= 0) return;
    mix_left_ -= 1;
    // The old clip plays on in a loop as it fades: of 30 frames, 29 at speed 2 becomes 1.
    old_frame_ = std::fmod(old_frame_ + speed, sprite_->rig->clips[old_clip_].frames);
}

std::vector<PartPose> Skeleton::pose(double frame) const {
    std::vector<PartPose> parts = sprite_->rig->pose(clip_, frame);
    if (mix_left_ > 0) {
        const std::vector<PartPose> old = sprite_->rig->pose(old_clip_, old_frame_);
        // Runs from 0, all old pose, before the first `advance` towards 1; with 3 of 6 left it is
        // 0.5.
        const double amount = smoothstep(1 - mix_left_ / mix_length_);
        for (std::size_t i = 0; i < parts.size(); ++i) parts[i] = between(old[i], parts[i], amount);
    }
    // Applied after the mix, so a value set on a bone holds exactly even during a fade. Alpha has
    // no override.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto& [bone, attachment] = overrides_[i];
        PartPose& part = parts[i];
        part = {bone.x.value_or(part.x),
                bone.y.value_or(part.y),
                bone.angle.value_or(part.angle),
                bone.xscale.value_or(part.xscale),
                bone.yscale.value_or(part.yscale),
                part.alpha,
                attachment.value_or(part.attachment)};
    }
    return parts;
}

}  // namespace vm
