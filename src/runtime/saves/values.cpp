#include "runtime/saves/values.h"

#include <cmath>
#include <limits>

#include "platform/engine.h"
#include "runtime/item.h"
#include "runtime/levels.h"
#include "runtime/saves/store.h"

namespace vm {
namespace {

enum class MapKind { settings, global, level, other };

enum class Holds {
    number,          // from `least` to `most`: flags, counts, timers, volumes, the planet's angle
    whole,           // a whole number from `least` to `most`: a slot, a chapter, a stage, a puzzle's state
    number_or_text,  // the device's id, which is made a text on first use
    room,            // a room of the story that the game has, as the loading room can enter it
    room_or_none,    // the room left, which the menus give as "none" or "menu"
    items,           // the item bar: one item id or -1 for each of its slots
};

enum class Presence {
    may_lack,  // as a file of an older layout may: every getter gives nothing for it
    required,  // the game cannot go on without it
};

constexpr double unbounded = std::numeric_limits<double>::max();
// A time in seconds that the slot screens can show as a date.
constexpr double first_second_of_year_0 = -62167219200;
constexpr double last_second_of_year_9999 = 253402300799;

struct Rule {
    MapKind map;
    std::string_view key;
    Holds holds;
    double least = -unbounded;
    double most = unbounded;
    Presence presence = Presence::may_lack;
};

// Every key that is not here holds a number. The puzzles' states are those that their rooms look up in tables.
constexpr Rule rules[] = {
    {MapKind::settings, "current_savefile", Holds::whole, 0, slot_count, Presence::required},
    {MapKind::settings, "language", Holds::number_or_text},  // any that is none of the six shows English
    {MapKind::settings, "music_level", Holds::number, 0, 1},
    {MapKind::settings, "sound_level", Holds::number, 0, 1},
    {MapKind::settings, "device_uuid", Holds::number_or_text},

    {.map = MapKind::global, .key = "current_level", .holds = Holds::room, .presence = Presence::required},
    {.map = MapKind::global, .key = "previous_level", .holds = Holds::room_or_none, .presence = Presence::required},
    {MapKind::global, "level_reached", Holds::whole, 1, 17},     // this episode's chapters and those to come
    {MapKind::global, "how_to_play_stage", Holds::whole, 0, 8},  // the tutorial's stages
    {MapKind::global, "last_saved_time", Holds::number, first_second_of_year_0, last_second_of_year_9999},

    {MapKind::level, "inventory", Holds::items},
    {MapKind::level, "dreamcatcher_big_ring_state", Holds::whole, 0, 4},
    {MapKind::level, "dreamcatcher_middle_ring_state", Holds::whole, 0, 4},
    {MapKind::level, "dreamcatcher_bottom_ring_state", Holds::whole, 0, 4},
    {MapKind::level, "dreamcatcher_left_ring_state", Holds::whole, 0, 11},
    {MapKind::level, "dreamcatcher_right_ring_state", Holds::whole, 0, 11},
    {MapKind::level, "star_one_state", Holds::whole, 0, 3},
    {MapKind::level, "star_two_state", Holds::whole, 0, 3},
    {MapKind::level, "star_three_state", Holds::whole, 0, 3},
    {MapKind::level, "star_four_state", Holds::whole, 0, 3},
    {MapKind::level, "reel_one_left_content", Holds::whole, 0, 8},
    {MapKind::level, "reel_one_right_content", Holds::whole, 0, 8},
    {MapKind::level, "reel_two_left_content", Holds::whole, 0, 8},
    {MapKind::level, "reel_two_right_content", Holds::whole, 0, 8},
    {MapKind::level, "reel_three_left_content", Holds::whole, 0, 8},
    {MapKind::level, "reel_three_right_content", Holds::whole, 0, 8},
    {MapKind::level, "reel_four_left_content", Holds::whole, 0, 8},
    {MapKind::level, "reel_four_right_content", Holds::whole, 0, 8},
    {MapKind::level, "reel_one_left_state", Holds::whole, 0, 13},
    {MapKind::level, "reel_one_right_state", Holds::whole, 0, 13},
    {MapKind::level, "reel_two_left_state", Holds::whole, 0, 13},
    {MapKind::level, "reel_two_right_state", Holds::whole, 0, 13},
    {MapKind::level, "reel_three_left_state", Holds::whole, 0, 13},
    {MapKind::level, "reel_three_right_state", Holds::whole, 0, 13},
    {MapKind::level, "reel_four_left_state", Holds::whole, 0, 13},
    {MapKind::level, "reel_four_right_state", Holds::whole, 0, 13},
    {MapKind::level, "onieromantie_awaken_planet_state", Holds::whole, -1, 2},
};

constexpr Rule any_number{MapKind::other, {}, Holds::number};

MapKind kind_of(std::string_view path) {
    const std::string_view name = path.substr(path.find_last_of("/\\") + 1);
    if (name == settings_file) return MapKind::settings;
    if (name == global_file_name) return MapKind::global;
    if (name.starts_with("level") && name.ends_with(".dat")) return MapKind::level;
    return MapKind::other;
}

const Rule& rule_for(MapKind map, std::string_view key) {
    for (const Rule& rule : rules) {
        if (rule.map == map && rule.key == key) return rule;
    }
    return any_number;
}

bool is_number_within(double number, const Rule& rule) {
    if (!std::isfinite(number) || number < rule.least || number > rule.most) return false;
    return rule.holds != Holds::whole || number == std::round(number);
}

bool is_item_bar(const Value& value) {
    static constexpr Rule item_id{MapKind::level, {}, Holds::whole, -1, item_count - 1};
    const Value::List ids = value.list();
    return value.is_list() && ids.size() == inventory_size &&
           std::ranges::all_of(ids, [](double id) { return is_number_within(id, item_id); });
}

bool is_story_room(const std::string& room) {
    return room_exists(room) && return_index_based_on_room_id(room) != "unknown";
}

bool holds(const Value& value, const Rule& rule) {
    switch (rule.holds) {
        case Holds::number:
        case Holds::whole: return value.is_number() && is_number_within(value.number(), rule);
        case Holds::number_or_text: return value.is_text() || (value.is_number() && std::isfinite(value.number()));
        case Holds::room: return value.is_text() && is_story_room(value.text());
        case Holds::room_or_none: return value.is_text() && (value.text() == "none" || room_exists(value.text()));
        case Holds::items: return is_item_bar(value);
    }
    return false;
}

}  // namespace

std::optional<std::string> unusable_value(std::string_view path, const ValueMap& map) {
    const MapKind kind = kind_of(path);
    if (kind == MapKind::other) return std::nullopt;
    for (const Rule& rule : rules) {
        if (rule.map == kind && rule.presence == Presence::required && value_in(map, rule.key).is_nothing())
            return fmt::format("no \"{}\"", rule.key);
    }
    for (const auto& [key, value] : map) {
        // Nothing is as good as a missing key, which every getter gives as nothing.
        if (value.is_nothing() || holds(value, rule_for(kind, key))) continue;
        return fmt::format("\"{}\" {}", key, value.to_string());
    }
    return std::nullopt;
}

}  // namespace vm
