#pragma once

#include <string>
#include <system_error>

#include "platform/machine/files.h"

namespace vm {

// One number of an INI file.
struct IniEntry {
    std::string file;
    std::string section;
    std::string key;
};

// `absent` when the file, the section or the key is missing, or holds no number.
double ini_read_number(const Files& files, const IniEntry& entry, double absent);
// Keeps the file's other entries.
[[nodiscard]] std::error_code ini_write_number(Files& files, const IniEntry& entry, double value);

}  // namespace vm
