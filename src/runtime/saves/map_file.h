#pragma once

// One whole map in one file, versioned and checksummed. Paths are relative to the working folder, and only the
// working folder is read: a file beside the program is never taken for the player's own.
//
// Generations. Every write keeps the file that it replaces as PATH.old (Files::earlier_of), so a file that comes to
// harm still has its earlier generation beside it. A deletion takes both.
//
// Loading, by what is found at PATH:
// - nothing: none, unless PATH.old is there (a set-aside whose replacement never reached the disk), which is loaded,
//   or, damaged too, gives none; the player is told as of a damaged file;
// - a whole map: that map;
// - damaged contents (cut, changed, larger than `most_map_bytes`, which is never read into memory, or a whole map
//   with a value that the game cannot use, values.h): the file is set aside as PATH.damaged, and PATH.old is loaded
//   and written back as PATH. When that is no good either, none; the caller then starts the map from its defaults;
// - a file that cannot be read for another reason (permissions, an input or output error): it is left as it is,
//   PATH.old is loaded if it is whole, and every change to PATH in this run is kept in memory alone, as for a disk
//   that refuses it; once PATH has changed, its slot's global file waits behind it too.
//
// When the disk refuses a write or a deletion, the running game still sees it as done, and the change waits in memory.
// It is made again, in its turn, with every later change, at every room start and as the game ends: in a slot, the
// level files before the global file, which says how far they have come (its deletion, which starts the slot afresh,
// before them, also when a new game's global file has come to wait behind it; a level's deletion, which starts it
// afresh, after it); the settings last. Refusals and damage
// are logged and told to the player (see notice.h).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/value.h"

namespace vm {

inline constexpr std::string_view damaged_suffix = ".damaged";
// A save is a few KB.
inline constexpr std::size_t most_map_bytes = 1 << 20;

std::string encode_map(const ValueMap& map);
// None unless the bytes are exactly what encode_map() gave.
std::optional<ValueMap> decode_map(std::string_view bytes);

void map_save_encrypted(const ValueMap& map, std::string_view path);
bool map_exists(std::string_view path);
// None when the file is missing, or damaged with no whole earlier generation.
std::optional<ValueMap> map_load_encrypted(std::string_view path);
struct LoadedMap {
    std::optional<ValueMap> map;
    bool earlier = false;  // the file itself was not whole, so this is its earlier generation (or none)
};
LoadedMap map_load_generation(std::string_view path);
// A missing file is no error.
void map_delete(std::string_view path);
// Nothing is at PATH nor its earlier generation, but the file lies aside as damaged: the power failed just after it
// was set aside, with no earlier generation to take (a file written once, or a disk that keeps none). A file that
// the game deleted itself in this run, to start it afresh, is not one.
bool map_set_aside(std::string_view path);
// Before that part starts afresh: tells the player so, of such a file.
void tell_if_set_aside(std::string_view path);
// Makes again each change that the disk refused, in its turn.
void write_refused_maps();

}  // namespace vm
