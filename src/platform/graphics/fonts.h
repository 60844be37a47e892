#pragma once

#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "platform/graphics/draw.h"
#include "platform/machine/files.h"
#include "platform/world/content.h"

struct FT_LibraryRec_;

namespace vm {

class Graphics;

// Takes the first character off a text that is not empty. A broken sequence gives U+FFFD and loses one byte.
char32_t take_character(std::string_view& text);

// Measures text in the fonts' own units, so that it wraps alike in any window, and draws it at the window's sharpness.
class Fonts {
public:
    struct Line {
        std::string_view text;
        double width;
    };

    Fonts(Renderer& renderer, const Files& files, const ByName<FontInfo>& table);
    ~Fonts();

    // Breaks at line ends and between words; a word wider than the wrap width breaks between its characters. A word
    // that is kept with the next never ends a line that the wrapping breaks, unless it is the line's only word.
    std::vector<Line> wrap(std::string_view text, const TextStyle& style);
    Point size(std::string_view text, const TextStyle& style);
    void draw(Graphics& graphics, Point at, std::string_view text, const TextStyle& style);
    // The box around the glyphs' shapes when the text is drawn at that point: where its ink falls.
    Rect ink(Point at, std::string_view text, const TextStyle& style);
    bool has_character(std::string_view font, char32_t character);
    // From now on the font is drawn and measured with that face and size, as when a language needs other letters.
    void assign(const std::string& name, const FontInfo& info);
    // The words that the wrapping keeps on the line of the word after them, as some languages' typesetting does.
    void keep_with_next(std::set<std::string> words);
    bool kept_with_next(std::string_view word) const { return kept_with_next_.contains(word); }

private:
    struct Face;
    struct Font {
        Face* face;
        double size;
        double line_height;
    };
    struct Glyph {
        Rect source;  // 0 to 1 across the sheet
        Rect box;     // in pixels, from the pen
    };

    // A line's text and the start of its baseline.
    struct PlacedLine {
        std::string_view text;
        Point start;
    };

    const Font& font(std::string_view name) const;
    std::vector<PlacedLine> place_lines(Point at, std::string_view text, const TextStyle& style);
    Glyph glyph(Face& face, int quarter_pixels, unsigned index);

    Renderer& renderer_;
    const Files& files_;
    std::shared_ptr<FT_LibraryRec_> library_;
    std::map<std::string, std::unique_ptr<Face>> faces_;
    ByName<Font> fonts_;
    std::set<std::string, std::less<>> kept_with_next_;  // looked up by a view, which the wrapping does at every space

    // Glyphs are drawn onto one sheet, row by row, as they are first needed. A full sheet is replaced.
    TexturePtr sheet_;
    std::map<std::tuple<const Face*, int, unsigned>, Glyph> glyphs_;
    int pen_x_ = 0, pen_y_ = 0, row_height_ = 0;
};

}  // namespace vm
