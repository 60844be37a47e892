#pragma once

// Every text on screen is looked up by its key in the chosen language's file, which holds one "key=text" a line.

#include <span>
#include <string>
#include <string_view>

namespace vm {

// Loads the file of the settings' "language", 1 to 6; any other value is English. When that file is missing the
// present table stays, or English is loaded if there is none yet.
void translator_init();
// Sets "language" from Steam's or else the system's language. Does not save.
void set_init_language();
// Replaces the table. False, and the table stays, when there is no such file. Fatal, as damaged data, when the file
// is not UTF-8 text or lacks a text for one of keys_of_every_language().
bool load_land_file(std::string_view file);
// The keys whose texts each language file holds.
std::span<const std::string_view> keys_of_every_language();

// A missing key gives one of Tavi's four general remarks, chosen anew each time. The text is a copy, so that it
// outlives a change of language.
std::string translate(std::string_view key);
bool has_translation(std::string_view key);
// Grows with each table loaded: what is worked out from the texts, and from the faces that they are written in, is
// good while it stays the same.
unsigned translation_generation();

}  // namespace vm
