/*
 * Parses a Tiled map into a RoomMap, and answers questions about what it holds. read_room_map()
 * wraps read_map(), which takes the room's own attributes and then hands each object group to
 * read_layer(). There an object becomes a path, a piece of scenery or an entity. Malformed input
 * is meant to surface while reading, with the room's name added to the message. Afterwards
 * Placement::stance() fits a sprite to its area, and Path::at() walks a line at an even pace.
 */
#include "platform/formats/room_map.h"

#include <charconv>
#include <pugixml.hpp>
#include <sstream>

#include "platform/fatal.h"

namespace vm {
namespace {

// The whole text has to be a number, so "12px" and an empty text are fatal. Booleans count as 1
// and 0, which lets number() read flags such as `smooth`.
double to_number(std::string_view text) {
    if (text == "true" || text == "false") return text == "true";
    double value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    if (error != std::errc{} || end != text.end()) fatal("\"{}\" is not a number", text);
    return value;
}

// A missing attribute counts as 0; one that is there but malformed is fatal.
double number_of(pugi::xml_node node, const char* attribute) {
    return to_number(node.attribute(attribute).as_string("0"));
}

Properties read_properties(pugi::xml_node node) {
    Properties properties;
    for (const pugi::xml_node property : node.child("properties").children("property")) {
        properties.values[property.attribute("name").value()] = property.attribute("value").value();
    }
    return properties;
}

// The points are written as "0,0 32,16", relative to the object, so its origin is added to each.
Path read_path(pugi::xml_node object, Point origin) {
    std::vector<Point> points;
    std::istringstream text(object.child("polyline").attribute("points").value());
    char comma = 0;
    for (Point point; text >> point.x >> comma >> point.y;) points.push_back(origin + point);
    if (points.size() < 2) fatal("the path \"{}\" needs two points", object.attribute("name").value());
    return {std::move(points), read_properties(object).number("smooth") != 0};
}

void read_layer(pugi::xml_node group, RoomMap& map) {
    const std::string name = group.attribute("name").value();
    const Properties properties = read_properties(group);
    if (!properties.has("depth")) fatal("the layer \"{}\" has no depth", name);
    if (std::ranges::count(map.layers, name, &RoomMap::Layer::name)) fatal("two layers are called \"{}\"", name);
    // Goes in before the objects are read, since their `layer` is the index of the last entry.
    map.layers.push_back({name, properties.number("depth"), group.attribute("visible").as_bool(true)});

    for (const pugi::xml_node object : group.children("object")) {
        const std::string object_name = object.attribute("name").value();
        const Point origin{number_of(object, "x"), number_of(object, "y")};
        if (object.child("polyline")) {
            map.paths.emplace(object_name, read_path(object, origin));
            continue;
        }
        Placement placement{
            .id = object.attribute("id").as_int(),
            .layer = static_cast<int>(map.layers.size()) - 1,
            .kind = object.attribute("type").as_string(object.attribute("class").value()),
            .sprite = {},
            .area = Rect::sized(origin.x, origin.y, number_of(object, "width"), number_of(object, "height")),
            .properties = read_properties(object)};
        // Scenery without a `sprite` property takes the object's name as its sprite. An entity's
        // sprite stays empty instead. This needs the properties, so it follows the initializer.
        placement.sprite = placement.properties.text("sprite", placement.kind.empty() ? object_name : "");
        if (placement.kind.empty() && placement.sprite.empty()) fatal("object {} has no type or name", placement.id);
        // So that a malformed number is found now, and not on entering the room.
        placement.stance(nullptr);
        // stance() reads only the scales and the angle, so these two are tried separately.
        for (const char* number : {"alpha", "frame"}) placement.properties.number(number);
        (placement.kind.empty() ? map.scenery : map.entities).push_back(std::move(placement));
    }
}

RoomMap read_map(std::string_view tmx) {
    pugi::xml_document document;
    if (const auto result = document.load_buffer(tmx.data(), tmx.size()); !result) fatal("{}", result.description());
    const pugi::xml_node root = document.child("map");
    const Properties properties = read_properties(root);

    RoomMap map;
    map.width = number_of(root, "width") * number_of(root, "tilewidth");
    map.height = number_of(root, "height") * number_of(root, "tileheight");
    if (map.width <= 0 || map.height <= 0) fatal("it has no size");
    // Drops the "#" and reads the rest as hexadecimal: "#1a2b3c" gives 26, 43 and 60. With eight
    // digits the leading alpha byte is masked away below.
    const auto color =
        std::stoul(std::string(root.attribute("backgroundcolor").as_string("#0")).substr(1), nullptr, 16);
    map.background = rgb(color >> 16 & 255, color >> 8 & 255, color & 255);
    map.view = Rect::sized(properties.number("view_x"), properties.number("view_y"),
                           properties.number("view_width", 1366), properties.number("view_height", 768));
    map.follow = properties.text("follow");
    map.creation_code = properties.text("creation_code");
    // Only object groups directly under the root are read, so the contents of a nested one would
    // go missing without a word.
    if (root.child("group")) fatal("layers may not be grouped");
    for (const pugi::xml_node group : root.children("objectgroup")) read_layer(group, map);
    // Ids set the order of creation across all layers; equal ids keep their file order.
    std::ranges::stable_sort(map.entities, {}, &Placement::id);
    return map;
}

}  // namespace

// The fallback is for a missing property only; one that is present but empty is returned as it is.
std::string Properties::text(std::string_view name, std::string_view fallback) const {
    const auto found = values.find(name);
    return found == values.end() ? std::string(fallback) : found->second;
}

double Properties::number(std::string_view name, double fallback) const {
    const auto found = values.find(name);
    return found == values.end() ? fallback : to_number(found->second);
}

Stance Placement::stance(const Sprite* shown) const {
    Stance result{{area.left, area.top},
                  properties.number("xscale", 1),
                  properties.number("yscale", 1),
                  properties.number("angle")};
    // Lines up the centres, not the corners, so that a mirrored sprite still fills the area. A
    // canvas from (0, 0) to (100, 50) in an area of 200 by 100 at (200, 100) gets scale 2 and
    // position (200, 100); with an `xscale` of -1 the position becomes (400, 100).
    if (shown && !area.empty()) {
        result.xscale *= area.width() / shown->width();
        result.yscale *= area.height() / shown->height();
        const Point middle = shown->canvas.centre();
        result.position = area.centre() - Point{middle.x * result.xscale, middle.y * result.yscale};
    }
    return result;
}

Path::Path(std::vector<Point> points, bool smooth) : points_(std::move(points)) {
    // Cutting each corner a few times rounds the line and keeps its two ends.
    for (int pass = 0; smooth && pass < 4; ++pass) {
        std::vector<Point> cut{points_.front()};
        for (std::size_t i = 1; i < points_.size(); ++i) {
            // Each pass replaces a segment by its points at a quarter and three quarters, which
            // doubles the number of points: 3 become 48 after four passes.
            cut.push_back(points_[i - 1] * 0.75 + points_[i] * 0.25);
            cut.push_back(points_[i - 1] * 0.25 + points_[i] * 0.75);
        }
        cut.push_back(points_.back());
        points_ = std::move(cut);
    }
    // Entry i is the length of the line from its start to point i.
    distances_.push_back(0);
    for (std::size_t i = 1; i < points_.size(); ++i) {
        distances_.push_back(distances_.back() + point_distance(points_[i - 1], points_[i]));
    }
}

// Positions outside 0 to 1 give the ends. The search finds the first point strictly farther along,
// so i is at least 1 and the divisor is above zero even with repeated points. On (0, 0), (10, 0),
// (10, 30), position 0.5 is distance 20, a third into the second segment: (10, 10).
Point Path::at(double position) const {
    const double distance = std::max(position, 0.0) * length();
    const auto next = std::ranges::upper_bound(distances_, distance);
    if (next == distances_.end()) return points_.back();
    const auto i = next - distances_.begin();
    return points_[i - 1] + (points_[i] - points_[i - 1]) * ((distance - next[-1]) / (*next - next[-1]));
}

RoomMap read_room_map(std::string_view tmx, std::string_view name) {
    try {
        RoomMap map = read_map(tmx);
        map.name = name;
        return map;
    } catch (const std::exception& error) {
        fatal("The room {}.tmx is broken: {}", name, error.what());
    }
}

}  // namespace vm
