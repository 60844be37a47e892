/*
 * Checks text as a reader would see it, by looking for lines that break after a lone letter and by
 * measuring the room around glyphs. The line check wraps the text with the running game's fonts,
 * so a game must be up. The margin check works on the two boxes alone.
 */
#include "support/typesetting.h"

#include <map>
#include <set>

#include "platform/engine.h"
#include "platform/graphics/graphics.h"

namespace vm {

std::optional<std::string> line_left_ending_in_a_lone_letter(std::string_view text, const TextStyle& style,
                                                             int language) {
    // Keyed by language id. The letters are strings because a Cyrillic one takes two bytes in
    // UTF-8.
    static const std::map<int, std::set<std::string_view>> lone_letters = {
        {2, {"a", "i", "o", "u", "w", "z", "A", "I", "O", "U", "W", "Z"}},
        {5, {"а", "в", "и", "к", "о", "с", "у", "А", "В", "И", "К", "О", "С", "У"}},
        {6, {"а", "в", "з", "й", "і", "о", "у", "А", "В", "З", "Й", "І", "О", "У"}},
    };
    const auto letters = lone_letters.find(language);
    if (letters == lone_letters.end()) return std::nullopt;
    const auto lines = game().graphics().fonts.wrap(text, style);
    // The last line is left out, as no word follows it. Adding to i, not subtracting from the
    // size, also keeps an empty result from wrapping round.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        // A space left at the end would make the last word empty and hide the letter.
        std::string_view line = lines[i].text;
        while (line.ends_with(' ')) line.remove_suffix(1);
        const std::size_t space = line.rfind(' ');
        // A line of one word has nowhere else to break.
        if (space != line.npos && letters->second.contains(line.substr(space + 1))) return std::string(line);
    }
    return std::nullopt;
}

testing::AssertionResult keeps_a_margin(const Rect& ink, const Rect& box) {
    // The smallest of the four gaps, negative where ink passes the edge. Ink from 12 to 88 in a
    // box from 10 to 100 leaves 2 on the left, which fails; exactly 3 passes.
    const double margin =
        std::min({ink.left - box.left, box.right - ink.right, ink.top - box.top, box.bottom - ink.bottom});
    if (margin >= least_margin) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format(
               "the glyphs reach {:.1f} to {:.1f}, {:.1f} to {:.1f}, within {:.1f} of the box's edge, which runs "
               "{:.1f} to "
               "{:.1f}, {:.1f} to {:.1f}",
               ink.left, ink.right, ink.top, ink.bottom, margin, box.left, box.right, box.top, box.bottom);
}

}  // namespace vm
