#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/sprite.h"
#include "platform/geometry.h"
#include "platform/names.h"

namespace vm {

struct Properties {
    ByName<std::string> values;

    bool has(std::string_view name) const { return values.contains(name); }
    std::string text(std::string_view name, std::string_view fallback = {}) const;
    // Fatal when the value is no number.
    double number(std::string_view name, double fallback = 0) const;
};

// Where and how large a map shows a sprite.
struct Stance {
    Point position;
    double xscale = 1;
    double yscale = 1;
    double angle = 0;

    Transform transform() const { return Transform::placing(position, xscale, yscale, angle); }
};

// An entity of `kind`, or without one a piece of scenery.
struct Placement {
    int id = 0;
    int layer = 0;
    std::string kind;
    std::string sprite;  // empty for the kind's own
    Rect area;           // a point when it has no size
    Properties properties;

    // A rectangle is filled with the sprite's canvas.
    Stance stance(const Sprite* shown) const;
};

class Path {
public:
    Path(std::vector<Point> points, bool smooth);

    double length() const { return distances_.back(); }
    // From 0 at its start to 1 at its end, at an even pace.
    Point at(double position) const;

private:
    std::vector<Point> points_;
    std::vector<double> distances_;
};

// A room as its Tiled map describes it.
struct RoomMap {
    struct Layer {
        std::string name;
        double depth = 0;
        bool visible = true;
    };

    std::string name;
    double width = 0;
    double height = 0;
    Color background = c_black;
    Rect view;
    std::string follow;
    std::string creation_code;
    std::vector<Layer> layers;
    std::vector<Placement> scenery;   // in file order
    std::vector<Placement> entities;  // in order of creation
    ByName<Path> paths;
};

// Fatal when the map is malformed, naming its file.
RoomMap read_room_map(std::string_view tmx, std::string_view name);

}  // namespace vm
