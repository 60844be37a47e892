#pragma once

// What a reader of each language expects of the game's wrapped text, told apart from how the game does it.

#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/graphics/draw.h"

namespace vm {

// The line of the wrapped text that ends in a one-letter preposition or conjunction, which Polish, Russian and
// Ukrainian typesetting keep with the word after them; nothing when there is none. `language` is the settings' id.
std::optional<std::string> line_left_ending_in_a_lone_letter(std::string_view text, const TextStyle& style,
                                                             int language);

// The least room between a box's edge, or its stitches, and the glyphs within: less than that, and they touch.
inline constexpr double least_margin = 3;
// Whether the glyphs' ink keeps at least `least_margin` from every edge of the box.
testing::AssertionResult keeps_a_margin(const Rect& ink, const Rect& box);

}  // namespace vm
