/*
 * Reads a rig's clips from JSON into tracks of keys, and turns a clip and a frame into placed
 * pictures. The constructor sorts the parts so that parents come first, then parses the clips,
 * resolving part and attachment names to indices. To show a frame, pose() evaluates the clip's
 * tracks into one PartPose for each part, and place() chains those poses through the parents.
 * Everything refers to parts by position, so `parts` must keep its order once the rig is built.
 */
#include "platform/formats/rig.h"

#include <array>
#include <nlohmann/json.hpp>
#include <numeric>

#include "platform/fatal.h"

namespace vm {
namespace {

using Json = nlohmann::ordered_json;
using Channel = Track::Channel;

// In the order of their enums.
constexpr std::array channel_names{"x", "y", "angle", "scale", "xscale", "yscale", "alpha", "show"};
constexpr std::array ease_names{"smooth", "linear", "in", "out", "step", "spline"};

// The position of the name becomes the enum's value: "angle" stands at 2, as Channel::angle does.
template <class Enum>
Enum named(const auto& names, const std::string& name, std::string_view what) {
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) fatal("there is no {} \"{}\"", what, name);
    return static_cast<Enum>(found - names.begin());
}

int index_by_name(const auto& list, std::string_view name) {
    const auto found = std::ranges::find_if(list, [&](const auto& entry) { return entry.name == name; });
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// A key is [frame, value] or [frame, value, ease]. For `show` the value names an attachment and is
// kept as its index, with a step ease so that no index is ever blended. An empty name that matches
// no attachment gives -1, which hides the part's picture.
Track::Key read_key(const Json& key, Channel channel, const RigPart& part) {
    const double frame = key.at(0);
    if (channel != Channel::show) {
        return {frame, key.at(1), key.size() > 2 ? named<Ease>(ease_names, key.at(2), "ease") : Ease::smooth};
    }
    const std::string name = key.at(1);
    const int attachment = part.find_attachment(name);
    if (attachment < 0 && !name.empty()) fatal("the part \"{}\" has no attachment \"{}\"", part.name, name);
    return {frame, static_cast<double>(attachment), Ease::step};
}

Clip read_clip(const std::string& name, const Json& source, const Rig& rig) {
    Clip clip{.name = name, .frames = source.at("frames"), .tracks = {}};
    if (clip.frames < 1) fatal("the clip \"{}\" has no frames", name);
    for (const auto& [field, value] : source.items()) {
        if (field != "frames" && field != "parts") fatal("the clip \"{}\" has an unknown field \"{}\"", name, field);
    }
    const Json parts = source.value("parts", Json::object());
    for (const auto& [part_name, tracks] : parts.items()) {
        const int part = rig.find_part(part_name);
        if (part < 0) fatal("the clip \"{}\" moves \"{}\", which is no part", name, part_name);
        for (const auto& [channel_name, keys] : tracks.items()) {
            Track track{.part = part, .channel = named<Channel>(channel_names, channel_name, "track"), .keys = {}};
            // A bare value stands for one key at frame 0: 90 is read as [[0, 90]] and holds
            // throughout the clip.
            for (const Json& key : keys.is_array() ? keys : Json::array({Json::array({0, keys})})) {
                track.keys.push_back(read_key(key, track.channel, rig.parts[part]));
            }
            // Track::at() needs at least one key, and sorted ones for its binary search. Two keys
            // may share a frame, which makes a jump.
            if (track.keys.empty() || !std::ranges::is_sorted(track.keys, {}, &Track::Key::frame)) {
                fatal("the keys of {}.{} in \"{}\" are missing or out of order", part_name, channel_name, name);
            }
            clip.tracks.push_back(std::move(track));
        }
    }
    return clip;
}

// How fast a spline passes a key, per frame.
double slope_at(const std::vector<Track::Key>& keys, std::size_t index) {
    // The first and last key stand in for the neighbour that they lack, which gives a one-sided
    // slope.
    const Track::Key& before = keys[index == 0 ? 0 : index - 1];
    const Track::Key& after = keys[std::min(index + 1, keys.size() - 1)];
    return (after.value - before.value) / (after.frame - before.frame);
}

}  // namespace

int RigPart::find_attachment(std::string_view attachment) const { return index_by_name(attachments, attachment); }

// Holds the first value before the first key and the last value from the last key on. In between,
// the key passed last decides the ease. `next` lies strictly after `frame`, so `span` is above
// zero even where keys share a frame.
double Track::at(double frame) const {
    const auto next = std::ranges::upper_bound(keys, frame, {}, &Key::frame);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const Key& from = next[-1];
    const double span = next->frame - from.frame;
    const double t = (frame - from.frame) / span;
    switch (from.ease) {
        case Ease::smooth: return mix(from.value, next->value, smoothstep(t));
        case Ease::linear: return mix(from.value, next->value, t);
        case Ease::in: return mix(from.value, next->value, t * t);
        case Ease::out: return mix(from.value, next->value, t * (2 - t));
        case Ease::step: return from.value;
        case Ease::spline: break;
    }
    const auto index = static_cast<std::size_t>(next - keys.begin());
    // A cubic Hermite curve: the added term is zero at both keys and bends the line to their
    // slopes. With keys (0, 0), (10, 20) and (20, 20), frame 5 gives 10 + 2.5 * (0.5 * 2 - 0.5 *
    // 1) = 11.25.
    return mix(from.value, next->value, smoothstep(t)) +
           span * t * (1 - t) * ((1 - t) * slope_at(keys, index - 1) - t * slope_at(keys, index));
}

Rig::Rig(std::vector<RigPart> rig_parts, std::string clips_json, std::string_view name)
    : parts(std::move(rig_parts)), clips_source(std::move(clips_json)), parents_first_(parts.size()) {
    try {
        std::vector<std::size_t> ancestors(parts.size());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            for (int up = parts[i].parent; up >= 0; up = parts[up].parent) {
                // A chain without a loop has fewer steps than there are parts, so a higher count
                // proves a loop, which would never end.
                if (++ancestors[i] > parts.size()) fatal("the part \"{}\" is its own ancestor", parts[i].name);
            }
        }
        std::iota(parents_first_.begin(), parents_first_.end(), 0);
        // A part has one ancestor more than its parent, so it sorts behind it: parents {1, -1, 0}
        // give the order 1, 0, 2.
        std::ranges::sort(parents_first_, {}, [&](int part) { return ancestors[part]; });

        const Json source = Json::parse(clips_source);
        for (const auto& [clip_name, clip] : source.items()) clips.push_back(read_clip(clip_name, clip, *this));
        if (clips.empty()) fatal("it has no clip");
    } catch (const std::exception& error) {
        fatal("The rig {} is broken: {}", name, error.what());
    }
}

int Rig::find_part(std::string_view name) const { return index_by_name(parts, name); }
int Rig::find_clip(std::string_view name) const { return index_by_name(clips, name); }

// Scale tracks multiply: `scale` 2 with `xscale` 1.5 gives 3 across and 2 down. The other channels
// replace, so an alpha track overrides the part's own alpha.
std::vector<PartPose> Rig::pose(int clip, double frame) const {
    std::vector<PartPose> result(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) result[i].alpha = parts[i].alpha;
    for (const Track& track : clips[clip].tracks) {
        PartPose& part = result[track.part];
        const double value = track.at(frame);
        switch (track.channel) {
            case Channel::x: part.x = value; break;
            case Channel::y: part.y = value; break;
            case Channel::angle: part.angle = value; break;
            case Channel::scale: part.yscale *= value; [[fallthrough]];
            case Channel::xscale: part.xscale *= value; break;
            case Channel::yscale: part.yscale *= value; break;
            case Channel::alpha: part.alpha = std::clamp(value, 0.0, 1.0); break;
            case Channel::show: part.attachment = static_cast<int>(value); break;
        }
    }
    return result;
}

std::vector<PlacedPicture> Rig::place(const std::vector<PartPose>& pose) const {
    std::vector<PlacedPicture> placed(parts.size());
    for (const int i : parents_first_) {
        const RigPart& part = parts[i];
        const PartPose& own = pose[i];
        const bool shown = own.attachment >= 0 && own.attachment < std::ssize(part.attachments);
        // Scales and turns about the pivot. With the pivot at (10, 0) and an angle of 90, the
        // point (20, 0) lands on (10, -10).
        placed[i] = {shown ? &part.attachments[own.attachment].picture : nullptr,
                     Transform::placing(part.pivot + Point{own.x, own.y}, own.xscale, own.yscale, own.angle) *
                         Transform::placing(part.pivot * -1),
                     own.alpha};
        if (part.parent >= 0) {
            // The parent's entry is final by now, and exists even when the parent shows no
            // picture.
            placed[i].transform = placed[part.parent].transform * placed[i].transform;
            placed[i].alpha *= placed[part.parent].alpha;
        }
    }
    // Erasing has to wait until here, because the loop finds parents by index. The pointers that
    // remain lead into this rig's attachments.
    std::erase_if(placed, [](const PlacedPicture& p) { return !p.picture || p.picture->page < 0 || p.alpha <= 0; });
    return placed;
}

}  // namespace vm
