#include "runtime/saves/map_file.h"

#include <zlib.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "platform/engine.h"
#include "runtime/saves/notice.h"
#include "runtime/saves/store.h"
#include "runtime/saves/values.h"

// A file is the header, then the map as CBOR, then the CRC-32 of both as eight hexadecimal digits.

namespace vm {
namespace {

using Json = nlohmann::json;

constexpr std::string_view header = "VMAP1\n";  // the digit is the version of this format
constexpr std::size_t checksum_size = 8;

struct MapFiles {
    // What the files would be had the disk not refused a change; none for a file that should be gone. The story reads
    // its saves back at every hand-over, and would otherwise go on from stale ones. Each is written again at the next
    // change, room start or end of the game (write_refused_maps).
    std::map<std::string, std::optional<ValueMap>, std::less<>> refused;
    // Global files whose refused deletion a refused write has since replaced: a new game over an old one. The old
    // file still goes first, on its own, so that it never stands over the new game's fresh levels.
    std::set<std::string, std::less<>> deleted_first;
    // Files that the game itself deleted in this run, to start them afresh.
    std::set<std::string, std::less<>> deleted;
    // Files that could not be read, and so are not to be touched in this run.
    std::set<std::string, std::less<>> held;
    // Those of them that the game has changed since: its slot's global file waits behind one, as behind a refused
    // change, so that it never tells of progress that a level's file lacks. The slot's other levels go on being saved.
    std::set<std::string, std::less<>> changed_while_held;
};

MapFiles& map_files() { return game().state<MapFiles>(); }

std::string checksum_of(std::string_view bytes) {
    return fmt::format("{:08x}", crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

Json json_of(const Value& value) {
    if (value.is_number()) return value.number();
    if (value.is_text()) return value.text();
    if (value.is_list()) return value.list();
    return nullptr;
}

std::optional<Value> value_of(const Json& json) {
    if (json.is_null()) return Value();
    if (json.is_number()) return Value(json.get<double>());
    if (json.is_string()) return Value(json.get<std::string>());
    if (json.is_array() && std::all_of(json.begin(), json.end(), std::mem_fn(&Json::is_number))) {
        return Value(json.get<Value::List>());
    }
    return std::nullopt;
}

void refuse(std::string_view path, std::optional<ValueMap> wanted) {
    map_files().refused.insert_or_assign(std::string(path), std::move(wanted));
    tell_of_save_trouble(SaveTrouble::cannot_save, path);
}

// The order in which refused changes are made again. A slot's global map says how far its levels have come, so it
// is written after them, and never gets ahead of them; deleted, it starts the slot afresh, so that goes before them.
// A level that starts afresh goes after the global map, which may still stand in that level's rooms until its own
// write moves it on (the level select's restart of a chapter): a full disk takes the deletion but not the write. The
// settings, which choose a slot and mark it as in use, go last.
int turn_of(std::string_view path, const std::optional<ValueMap>& wanted) {
    if (path == settings_file) return 4;
    if (path.ends_with(global_file_name)) return wanted ? 2 : 0;
    return wanted ? 1 : 3;
}

// "" for a file of the working folder itself.
std::string_view folder_in(std::string_view path) {
    const std::size_t separator = path.find_last_of("/\\");
    return separator == path.npos ? std::string_view() : path.substr(0, separator);
}

// Writes the map to PATH, or deletes PATH for none. False when the disk refuses.
bool change_file(std::string_view path, const std::optional<ValueMap>& wanted) {
    std::error_code error;
    if (wanted) {
        error = game().files.write(path, encode_map(*wanted), Files::Keep::earlier);
    } else {
        // The earlier generation goes first: cut in between, the file is still whole and nothing comes back from
        // before.
        error = game().files.remove(Files::earlier_of(path));
        if (!error) error = game().files.remove(path);
    }
    if (error) {
        debug_log("ERROR: Could not {} {}: {}", wanted ? "save" : "delete", path, error.message());
        tell_of_save_trouble(SaveTrouble::cannot_save, path);
        return false;
    }
    // A deletion goes through on a full disk too, and stores nothing that the game asked for.
    if (wanted) saves_went_through();
    return true;
}

// PATH is to hold that map, or to be gone. It and every change refused before it are made in their turn, until the
// disk refuses one; the rest wait in memory for the next change.
void change_to(std::string_view path, std::optional<ValueMap> wanted) {
    MapFiles& files = map_files();
    if (path.ends_with(global_file_name)) {
        const auto waiting = files.refused.find(path);
        if (!wanted) {
            files.deleted_first.erase(std::string(path));
        } else if (waiting != files.refused.end() && !waiting->second) {
            files.deleted_first.emplace(path);
        }
    }
    files.refused.insert_or_assign(std::string(path), std::move(wanted));
    if (files.held.contains(path)) files.changed_while_held.emplace(path);
    write_refused_maps();
}

enum class Found { nothing, map, damaged, unreadable };

struct Reading {
    Found found = Found::nothing;
    std::optional<ValueMap> map;
};

// The values are looked into as those of `path`; `file` is the file itself or its earlier generation.
Reading read_map(std::string_view path, std::string_view file) {
    std::string bytes;
    const std::error_code error = game().files.read_saved(file, most_map_bytes, bytes);
    if (error == std::errc::no_such_file_or_directory) return {};
    if (error && error != std::errc::file_too_large) {
        debug_log("ERROR: Cannot read {}: {}", file, error.message());
        return {.found = Found::unreadable};
    }
    std::optional<ValueMap> map = error ? std::nullopt : decode_map(bytes);
    if (map) {
        if (const std::optional<std::string> wrong = unusable_value(path, *map)) {
            debug_log("ERROR: Save file {} holds {}, which the game cannot use", file, *wrong);
            map.reset();
        }
    }
    return {.found = map ? Found::map : Found::damaged, .map = std::move(map)};
}

// The earlier generation, when it is whole. One that is damaged too stays where it is.
std::optional<ValueMap> earlier_map(std::string_view path) {
    Reading earlier = read_map(path, Files::earlier_of(path));
    return std::move(earlier.map);
}

// In place of a file that was set aside, now or in a run that the power cut short before the earlier generation was
// written back: the player is told either way. Where neither generation is there, there is nothing to tell.
LoadedMap take_earlier_generation(std::string_view path, bool file_damaged) {
    Reading earlier = read_map(path, Files::earlier_of(path));
    if (earlier.map) map_save_encrypted(*earlier.map, path);
    if (file_damaged || earlier.found == Found::map || earlier.found == Found::damaged) {
        tell_of_save_trouble(earlier.map ? SaveTrouble::damaged_earlier_loaded : SaveTrouble::damaged_started_afresh,
                             path);
    }
    return {.map = std::move(earlier.map), .earlier = true};
}

void set_aside(std::string_view path) {
    const std::string kept = fmt::format("{}{}", path, damaged_suffix);
    debug_log("ERROR: Save file {} is damaged; keeping it as {}", path, kept);
    if (const std::error_code error = game().files.rename(path, kept)) {
        debug_log("ERROR: Could not rename {}: {}", path, error.message());
    }
}

}  // namespace

std::string encode_map(const ValueMap& map) {
    Json json = Json::object();
    for (const auto& [key, value] : map) json[key] = json_of(value);

    std::string bytes(header);
    Json::to_cbor(json, bytes);
    return bytes + checksum_of(bytes);
}

std::optional<ValueMap> decode_map(std::string_view bytes) {
    if (bytes.size() < header.size() + checksum_size || !bytes.starts_with(header)) return std::nullopt;
    const std::string_view checked = bytes.substr(0, bytes.size() - checksum_size);
    if (!bytes.ends_with(checksum_of(checked))) return std::nullopt;

    const Json json = Json::from_cbor(checked.substr(header.size()), /*strict=*/true, /*allow_exceptions=*/false);
    if (!json.is_object()) return std::nullopt;

    ValueMap map;
    for (const auto& entry : json.items()) {
        std::optional<Value> value = value_of(entry.value());
        if (!value) return std::nullopt;
        map.emplace(entry.key(), std::move(*value));
    }
    return map;
}

void map_save_encrypted(const ValueMap& map, std::string_view path) { change_to(path, map); }

void write_refused_maps() {
    MapFiles& files = map_files();
    struct Change {
        std::string path;
        bool deletion_first;  // the deletion that waits before the file's refused write
    };
    std::vector<Change> waiting;
    for (const std::string& path : files.deleted_first) waiting.push_back({path, true});
    for (const auto& [path, wanted] : files.refused) waiting.push_back({path, false});
    std::ranges::stable_sort(waiting, {}, [&](const Change& change) {
        return change.deletion_first ? turn_of(change.path, std::nullopt)
                                     : turn_of(change.path, files.refused[change.path]);
    });
    // A folder whose disk refuses one change makes no more in this round: the later ones are those that must not
    // get ahead of it. A slot that cannot be written at all holds up no other.
    std::set<std::string_view> refusing;
    std::set<std::string_view> global_held_back;
    for (const auto& [path, deletion_first] : waiting) {
        const std::string_view folder = folder_in(path);
        if (refusing.contains(folder)) continue;
        if (files.held.contains(path)) {
            if (files.changed_while_held.contains(path)) global_held_back.insert(folder);
            continue;
        }
        if (global_held_back.contains(folder) && path.ends_with(global_file_name)) continue;
        if (deletion_first) {
            if (change_file(path, std::nullopt)) {
                files.deleted_first.erase(path);
            } else {
                refusing.insert(folder);
            }
        } else if (change_file(path, files.refused[path])) {
            files.refused.erase(path);
        } else {
            refusing.insert(folder);
        }
    }
}

bool map_exists(std::string_view path) {
    const auto refused = map_files().refused.find(path);
    if (refused != map_files().refused.end()) return refused->second.has_value();
    return game().files.saved_exists(path) || game().files.saved_exists(Files::earlier_of(path));
}

std::optional<ValueMap> map_load_encrypted(std::string_view path) { return map_load_generation(path).map; }

LoadedMap map_load_generation(std::string_view path) {
    if (const auto refused = map_files().refused.find(path); refused != map_files().refused.end()) {
        return {.map = refused->second};
    }

    Reading reading = read_map(path, path);
    switch (reading.found) {
        case Found::map: return {.map = std::move(reading.map)};
        case Found::nothing: return take_earlier_generation(path, /*file_damaged=*/false);
        case Found::damaged: {
            set_aside(path);
            return take_earlier_generation(path, /*file_damaged=*/true);
        }
        case Found::unreadable: {
            map_files().held.emplace(path);
            std::optional<ValueMap> earlier = earlier_map(path);
            refuse(path, earlier);
            return {.map = std::move(earlier), .earlier = true};
        }
    }
    return {};
}

void map_delete(std::string_view path) {
    map_files().deleted.emplace(path);
    change_to(path, std::nullopt);
}

bool map_set_aside(std::string_view path) {
    const MapFiles& files = map_files();
    return !map_exists(path) && !files.deleted.contains(path) &&
           game().files.saved_exists(fmt::format("{}{}", path, damaged_suffix));
}

void tell_if_set_aside(std::string_view path) {
    if (map_set_aside(path)) tell_of_save_trouble(SaveTrouble::damaged_started_afresh, path);
}

}  // namespace vm
