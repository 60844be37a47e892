/*
 * Judges a map that was read from a save file, and names the first thing in it that the game
 * cannot use. The file's name decides the kind of map, the kind gives the required keys and the
 * range of each key, and holds() tests a value against its range. Missing keys are looked for
 * first, then the stored values are tested.
 */
#include "runtime/saves/values.h"

#include <cmath>
#include <optional>

#include "platform/engine.h"
#include "runtime/item.h"
#include "runtime/levels.h"
#include "runtime/saves/defaults.h"
#include "runtime/saves/store.h"

namespace vm {
namespace {

std::optional<MapKind> kind_of(std::string_view path) {
    // Without a slash the search gives npos, and npos + 1 wraps to 0, so the whole path is the
    // name.
    const std::string_view name = path.substr(path.find_last_of("/\\") + 1);
    if (name == settings_file) return MapKind::settings;
    if (name == global_file_name) return MapKind::global;
    if (name.starts_with("level") && name.ends_with(".dat")) return MapKind::level;
    return std::nullopt;  // not looked into
}

bool is_number_within(double number, const KeyRange& range) {
    // The finite test is needed for NaN, which is neither below the least nor above the most and
    // would pass both comparisons.
    if (!std::isfinite(number) || number < range.least || number > range.most) return false;
    return range.holds != Holds::whole || number == std::round(number);
}

bool is_item_bar(const Value& value) {
    static constexpr KeyRange item_id{.holds = Holds::whole, .least = -1, .most = item_count - 1};
    const Value::List ids = value.list();
    return value.is_list() && ids.size() == inventory_size &&
           std::ranges::all_of(ids, [](double id) { return is_number_within(id, item_id); });
}

bool is_story_room(const std::string& room) {
    // The room must exist before its level is asked for. A room whose level is "unknown" is
    // refused here, though Holds::room_or_none takes it.
    return room_exists(room) && return_index_based_on_room_id(room) != "unknown";
}

bool holds(const Value& value, const KeyRange& range) {
    switch (range.holds) {
        case Holds::number:
        case Holds::whole: return value.is_number() && is_number_within(value.number(), range);
        case Holds::number_or_text: return value.is_text() || (value.is_number() && std::isfinite(value.number()));
        case Holds::room: return value.is_text() && is_story_room(value.text());
        case Holds::room_or_none: return value.is_text() && (value.text() == "none" || room_exists(value.text()));
        case Holds::items: return is_item_bar(value);
        case Holds::anything: return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> unusable_value(std::string_view path, const ValueMap& map) {
    const std::optional<MapKind> kind = kind_of(path);
    if (!kind) return std::nullopt;
    for (const std::string_view key : required_keys(*kind)) {
        // A required key that is present but holds nothing counts as missing too; the loop below
        // would let it pass.
        if (value_in(map, key).is_nothing()) return fmt::format("no \"{}\"", key);
    }
    for (const auto& [key, value] : map) {
        // Nothing is as good as a missing key, which every getter gives as nothing.
        if (value.is_nothing() || holds(value, range_of(*kind, key))) continue;
        return fmt::format("\"{}\" {}", key, value.to_string());
    }
    return std::nullopt;
}

}  // namespace vm
