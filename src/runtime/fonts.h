#pragma once

// The names of the game's fonts, for TextStyle::font.

#include <string_view>

namespace vm {

inline constexpr std::string_view fnt_default = "fnt_default";
inline constexpr std::string_view fnt_default_small = "fnt_default_small";
inline constexpr std::string_view fnt_default_very_small = "fnt_default_very_small";
inline constexpr std::string_view fnt_default_large = "fnt_default_large";
inline constexpr std::string_view fnt_menu = "fnt_menu";
inline constexpr std::string_view fnt_titles = "fnt_titles";

}  // namespace vm
