#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace vm {

// One trimmed picture on a texture page.
struct Picture {
    int page = -1;  // within its group; -1 for a blank picture
    Rect source;    // in the page's pixels
    Rect bounds;    // where it lies, relative to the sprite's origin
    // The parts of a big picture that hold anything, as fractions of it. None: all of it.
    std::vector<Rect> pieces;
};

struct Attachment {
    std::string name;
    Picture picture;
};

// A bone, and the slot of the same name that rides on it.
struct RigPart {
    std::string name;
    int parent = -1;
    Point pivot;
    double alpha = 1;
    std::vector<Attachment> attachments;

    // -1 when it has none of that name.
    int find_attachment(std::string_view attachment) const;
};

// How a part stands, relative to its rest pose.
struct PartPose {
    double x = 0, y = 0, angle = 0, xscale = 1, yscale = 1, alpha = 1;
    int attachment = 0;  // -1 for none
};

enum class Ease { smooth, linear, in, out, step, spline };

struct Track {
    enum class Channel { x, y, angle, scale, xscale, yscale, alpha, show };
    struct Key {
        double frame = 0;
        double value = 0;
        Ease ease = Ease::smooth;
    };

    int part = 0;
    Channel channel = Channel::x;
    std::vector<Key> keys;

    double at(double frame) const;
};

struct Clip {
    std::string name;
    int frames = 1;
    std::vector<Track> tracks;
};

struct PlacedPicture {
    const Picture* picture;
    Transform transform;
    double alpha;
};

class Rig {
public:
    // Fatal when the clips are malformed or name what the parts lack; `name` is for that message.
    Rig(std::vector<RigPart> rig_parts, std::string clips_json, std::string_view name);

    // -1 when there is none of that name.
    int find_part(std::string_view name) const;
    int find_clip(std::string_view name) const;

    std::vector<PartPose> pose(int clip, double frame) const;
    // What a pose shows, back to front, in the sprite's coordinates.
    std::vector<PlacedPicture> place(const std::vector<PartPose>& pose) const;

    std::vector<RigPart> parts;  // back to front
    std::vector<Clip> clips;
    std::string clips_source;

private:
    std::vector<int> parents_first_;
};

}  // namespace vm
