#pragma once

// One whole map in one file, versioned and checksummed. Paths are relative to the working folder.
//
// When the disk refuses a write or a deletion, the running game still sees it as done.

#include <optional>
#include <string>
#include <string_view>

#include "platform/value.h"

namespace vm {

inline constexpr std::string_view damaged_suffix = ".damaged";

std::string encode_map(const ValueMap& map);
// None unless the bytes are exactly what encode_map() gave.
std::optional<ValueMap> decode_map(std::string_view bytes);

// A write that fails is logged, and leaves the old file whole.
void map_save_encrypted(const ValueMap& map, std::string_view path);
bool map_exists(std::string_view path);
// None when the file is missing or damaged. A damaged one is logged, and set aside with `damaged_suffix` appended.
std::optional<ValueMap> map_load_encrypted(std::string_view path);
// A missing file is no error; any other failure is logged.
void map_delete(std::string_view path);

}  // namespace vm
