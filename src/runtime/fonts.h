#pragma once

// The names of the game's fonts, for TextStyle::font, and the faces that draw them.

#include <string_view>

namespace vm {

struct Content;

inline constexpr std::string_view fnt_default = "fnt_default";
inline constexpr std::string_view fnt_default_small = "fnt_default_small";
inline constexpr std::string_view fnt_default_very_small = "fnt_default_very_small";
inline constexpr std::string_view fnt_default_large = "fnt_default_large";
inline constexpr std::string_view fnt_menu = "fnt_menu";
inline constexpr std::string_view fnt_titles = "fnt_titles";

void register_fonts(Content& content);

// The alphabet that a language is written in picks some of the faces.
enum class Letters { latin, cyrillic };
void use_faces_for(Letters letters);

}  // namespace vm
