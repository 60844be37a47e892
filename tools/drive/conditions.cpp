/*
 * Turns the words of a script line into checks on the running game. read_condition takes a
 * condition's name, then the words that it needs, and hands back a callable that keeps what it
 * read. Names, keys and numbers are checked during the reading, so a misspelt one stops the script
 * before the game is asked. The callable looks the game up afresh at each asking and returns
 * whether the condition holds together with what it found. Words is a cursor that only moves
 * forward, so words must be taken in the order in which they are written.
 */
#include "drive/conditions.h"

#include <charconv>
#include <map>
#include <utility>

#include "drive/clearance.h"
#include "drive/player.h"
#include "story/chapter2/chapter2.h"

namespace vm::drive {
namespace {

using Condition = std::function<Finding()>;

// The range starts at -1, below the first index, and ends at item_count - 1; the cast is reached
// only by numbers within it.
Item item_of(std::string_view word) {
    const Value id = value_of(word);
    if (!id.is_number() || id.integer() < -1 || id.integer() >= item_count) fatal("there is no item {}", word);
    return static_cast<Item>(id.integer());
}

// A level key passes when any saved level has it among its defaults, not just the current one, as
// the level may change between the reading and the asking.
bool is_saved_key(std::string_view which, std::string_view key) {
    if (which == "settings") return default_settings_map().contains(key);
    if (which == "global") return default_global_map().contains(key);
    return std::ranges::any_of(saved_levels, [&](LevelIndex index) { return default_level_map(index).contains(key); });
}

Condition saved(const std::string& which, Words& words) {
    const std::string key = words.next();
    if (!is_saved_key(which, key)) fatal("there is no {} key {}", which, key);
    // The wanted value is taken from the words here, once, after the key. The map is picked at
    // each asking, so a "level" condition follows the player from level to level; with no map for
    // the level, an empty Value is compared.
    return [which, key, wanted = value_of(words.next())] {
        const ValueMap* map = which == "settings" ? &savefile_vars_settings()
                              : which == "global" ? &savefile_vars_global()
                                                  : savefile_vars_level(get_current_level_index());
        const Value found = map ? value_in(*map, key) : Value();
        return Finding{found == wanted, found.to_string()};
    };
}

// Whether the entity is the Moon shows only at the asking, so a wrong kind is fatal then and not
// at the reading.
double hazes_at_moon(const Entity& entity) {
    const auto* moon = dynamic_cast<const room_2_0_moon*>(&entity);
    if (!moon) fatal("only the Moon counts hazes");
    return moon->haze_count;
}

Condition field(Words& words) {
    const std::map<std::string, std::function<double(const Entity&)>> fields{{"x", &Entity::x},
                                                                             {"y", &Entity::y},
                                                                             {"alpha", &Entity::image_alpha},
                                                                             {"frame", &Entity::image_index},
                                                                             {"speed", &Entity::image_speed},
                                                                             {"angle", &Entity::image_angle},
                                                                             {"xscale", &Entity::image_xscale},
                                                                             {"visible", &Entity::visible},
                                                                             {"state", &Entity::state},
                                                                             {"hazes", hazes_at_moon}};
    const std::string kind = words.kind();
    const auto read = fields.find(words.next());
    if (read == fields.end()) fatal("there is no such field");
    const double wanted = words.number();
    // The tolerance is optional and inclusive: wanted 100 with tolerance 5 holds from 95 to 105.
    // Without it the value must match as at_most compares it to 0.
    const double tolerance = words.done() ? 0 : words.number();
    // The reader itself is captured, not the iterator, since the map of fields dies when this
    // function returns.
    return [=, read = read->second] {
        const Entity* entity = instance_first(kind);
        if (!entity) return Finding{false, "no such entity"};
        return Finding{at_most(std::abs(read(*entity) - wanted), tolerance), Value(read(*entity)).to_string()};
    };
}

Condition shows(Words& words) {
    // The line break put before both the file and the key ties the match to the start of a line:
    // the first line can match too, and a key that is merely the tail of a longer one can't.
    const std::string key = words.next();
    if (("\n" + game().files.require("english.lang", data_bytes::language)).find("\n" + key + "=") ==
        std::string::npos) {
        fatal("there is no text key {}", key);
    }
    return [key] {
        const text* box = instance_first<text>();
        const conversation_dialog* page = front_conversation_page();
        const save_notice* note = instance_first<save_notice>();
        const std::string& wanted = translate(key);
        // Any of the three may carry the text. A conversation counts when the page in front is one
        // of the pages that the text splits into.
        const bool holds = (box && box->words == wanted) ||
                           (page && std::ranges::count(conversation_pages(wanted), page->text)) ||
                           (note && note->key == key);
        // What is reported is the page first, then the box, then the note, whichever of them made
        // the condition hold.
        return Finding{holds, page   ? '"' + page->text + '"'
                              : box  ? '"' + box->words + '"'
                              : note ? "the note " + note->key
                                     : "no text"};
    };
}

Finding yes_or_no(bool holds, std::string_view yes, std::string_view no) {
    return {holds, std::string(holds ? yes : no)};
}

// Every icon of the kind that is shown leaves the thing and her head in view, and there is one.
Finding icon_clear(std::string_view kind) {
    std::optional<IconCover> worst;
    for (const IconCover& cover : icon_covers()) {
        if (!cover.thing.get()->is(kind)) continue;
        // The first icon that isn't clear stays, so the finding names its fault even when clear
        // ones follow.
        if (!worst || (worst->clear() && !cover.clear())) worst = cover;
    }
    if (!worst) return {false, "no icon"};
    return {worst->clear(), "its icon " + worst->fault()};
}

}  // namespace

std::string Words::next() {
    if (done()) fatal("a word is missing");
    // The space after a word stays in rest_ until the next call skips it, so runs of spaces count
    // as one.
    rest_.remove_prefix(rest_.find_first_not_of(' '));
    const std::string word(rest_.substr(0, rest_.find(' ')));
    rest_.remove_prefix(word.size());
    return word;
}

double Words::number() {
    const Value value = value_of(next());
    if (!value.is_number()) fatal("{} is not a number", value.text());
    return value.number();
}

std::string Words::kind() {
    const std::string name = next();
    if (!kind_exists(name)) fatal("there is no kind {}", name);
    return name;
}

Item Words::item() { return item_of(next()); }

std::string Words::rest() {
    // The first word is taken in a statement of its own, before rest_ is emptied. Leading spaces
    // go, while those further on are kept as written.
    const std::string first = next();
    return first + std::string(std::exchange(rest_, {}));
}

void Words::finish() const {
    if (!done()) fatal("there are words too many:{}", rest_);
}

Value value_of(std::string_view word) {
    double number = 0;
    // The whole word must be used up: "12" is a number, but "1_0_kite" stops after the 1 and stays
    // a text, as does a number too large for a double.
    const auto [end, error] = std::from_chars(word.begin(), word.end(), number);
    return error == std::errc{} && end == word.end() ? Value(number) : Value(word);
}

Inventory inventory_of(std::string_view word) {
    Inventory inventory = empty_inventory;
    std::string list(word == "none" ? "" : word);
    std::ranges::replace(list, ',', ' ');
    // Words only views its line, so list must outlive ids and stay unchanged while it is read.
    Words ids(list);
    // Slots fill from the front and the remainder keep their empty value: "1,2" sets the first
    // two. Ids beyond the last slot are left over, and finish makes them fatal.
    for (Item& slot : inventory) {
        if (!ids.done()) slot = ids.item();
    }
    ids.finish();
    return inventory;
}

// Words past the condition stay in words for the caller to judge.
Condition read_condition(const Stage& stage, Words& words) {
    const std::string name = words.next();
    if (name == "not") {
        // Only the verdict is turned over, so "not field" also holds when there is no such entity.
        return [inner = read_condition(stage, words)] {
            const Finding finding = inner();
            return Finding{!finding.holds, finding.found};
        };
    }
    if (name == "level" || name == "global" || name == "settings") return saved(name, words);
    if (name == "field") return field(words);
    if (name == "shows") return shows(words);
    if (name == "room") {
        const std::string room = words.next();
        if (!room_exists(room)) fatal("there is no room {}", room);
        return [room] { return Finding{room_name() == room, room_name()}; };
    }
    if (name == "items") {
        return [wanted = inventory_of(words.next())] {
            return Finding{savefile_inventory_vars() == wanted, inventory_value(savefile_inventory_vars()).to_string()};
        };
    }
    if (name == "held") {
        return [item = words.item()] {
            return Finding{globals().g_selected_item == item,
                           std::to_string(static_cast<int>(globals().g_selected_item))};
        };
    }
    if (name == "exists" || name == "count") {
        const std::string kind = words.kind();
        return [kind, wanted = name == "count" ? std::optional(words.number()) : std::nullopt] {
            const int count = instance_number(kind);
            // This asks whether a number was given, not what it is, so "count" with 0 holds when
            // there are none.
            return Finding{wanted ? count == *wanted : count > 0, std::to_string(count)};
        };
    }
    if (name == "sprite") {
        const std::string kind = words.kind();
        // Sprites are compared by address. With no instance the pointer is null, which never
        // equals the wanted one.
        return [kind, wanted = &sprite_named(words.next())] {
            const Sprite* shown = instance_exists(kind) ? the(kind).sprite() : nullptr;
            return Finding{shown == wanted, shown ? shown->name : "none"};
        };
    }
    if (name == "icon") {
        const std::string kind = words.kind();
        if (!words.done()) {
            if (words.next() != "clear") fatal("wanted \"clear\" or nothing");
            return [kind] { return icon_clear(kind); };
        }
        return [kind] { return yes_or_no(icon_point(kind).has_value(), "its icon", "no icon"); };
    }
    if (name == "playing") {
        const std::string sound = words.next();
        if (sound != "snd_click" && !sound_asset_exists(sound)) fatal("there is no sound {}", sound);
        return [sound] { return yes_or_no(sounds().is_playing(sound), "it playing", "it silent"); };
    }
    if (name == "logged") {
        // The stage is held by reference and must outlive the condition. The line takes all the
        // remaining words, spaces included, so nothing can follow it.
        return [&stage, line = words.rest()] { return yes_or_no(stage.logged(line), "such a line", "no such line"); };
    }
    if (name == "free") return [] { return yes_or_no(is_free(), "the player free", "the player held up"); };
    if (name == "ended") return [] { return yes_or_no(game().ended, "the game ended", "the game running"); };
    fatal("there is no condition {}", name);
}

}  // namespace vm::drive
