/*
 * Turns text into measured lines and textured quads. Both measuring and drawing first break the
 * text into lines, whose widths come from unscaled font units, so line breaks do not depend on the
 * window. Drawing then takes each glyph from a cache keyed by face, pixel size and index,
 * rasterising it onto the shared sheet on a miss. Faces are loaded once per file and shared by the
 * font names that use it. A font name must be assigned before it is used, since looking up an
 * unknown one is fatal.
 */
#include "platform/graphics/fonts.h"

#include <ft2build.h>

#include <array>
#include <bit>
#include <optional>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "platform/fatal.h"
#include "platform/graphics/graphics.h"

namespace vm {
namespace {

// In pixels. A glyph whose bordered image is larger than this either way is not drawn.
constexpr int sheet_side = 1024;
constexpr char32_t replacement = 0xFFFD;
// How far a line's baseline lies below its middle, as a share of the font's size.
constexpr double baseline_drop = 0.33;

// The share of a line's width, or of the block's height, that lies before the anchor point.
double share_of(Align align) { return align == Align::start ? 0 : align == Align::centre ? 0.5 : 1; }

}  // namespace

// The count of leading one bits in the first byte is the sequence's length, with 0 meaning plain
// ASCII. For the bytes C3 A9 the length is 2, the lead keeps its low bits, 3, and 3 << 6 | 0x29
// gives U+00E9. The first byte is dropped before the checks and the rest only after they pass, so
// a broken sequence costs one byte and the next call starts at the byte after it.
char32_t take_character(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    const auto length = static_cast<std::size_t>(std::countl_one(lead));
    const std::string_view tail = text.substr(1, length == 0 ? 0 : length - 1);
    text.remove_prefix(1);
    if (length == 0) return lead;
    if (length == 1 || length > 4 || tail.size() != length - 1) return replacement;
    char32_t character = lead & (0x7F >> length);
    for (const unsigned char byte : tail) {
        if ((byte & 0xC0) != 0x80) return replacement;
        character = character << 6 | (byte & 0x3F);
    }
    text.remove_prefix(tail.size());
    return character;
}

struct Fonts::Face {
    // FreeType reads from this memory for as long as the face is open, so it must not change or go
    // before the face does.
    std::string bytes;
    FT_Face face = nullptr;
    // Both caches are keyed by glyph index and hold shares of the font's size, so one entry serves
    // every size.
    std::unordered_map<unsigned, double> advances;
    std::unordered_map<unsigned, Rect> outlines;
    std::optional<std::array<unsigned, 10>> lining;  // the glyphs of the lining figures, once looked for

    ~Face() { FT_Done_Face(face); }

    // The face's glyph for the character. A face whose plain figures are old-style may name lining ones beside them.
    unsigned glyph_index(char32_t character, bool lining_figures) {
        if (lining_figures && character >= '0' && character <= '9') {
            // The names are searched once per face. A 0 records that there is no such glyph, and
            // the figure then falls back to the character map.
            if (!lining) {
                static constexpr const char* names[] = {"zero.lf", "one.lf", "two.lf",   "three.lf", "four.lf",
                                                        "five.lf", "six.lf", "seven.lf", "eight.lf", "nine.lf"};
                lining.emplace();
                for (int figure = 0; figure < 10; ++figure) {
                    (*lining)[figure] = FT_HAS_GLYPH_NAMES(face) ? FT_Get_Name_Index(face, names[figure]) : 0;
                }
            }
            if (const unsigned index = (*lining)[character - '0']) return index;
        }
        return FT_Get_Char_Index(face, character);
    }

    // Around the glyph's shape, from the pen on the baseline, as a share of the font's size; empty for a space.
    Rect outline(unsigned index) {
        // The entry is made before the glyph loads, so one that fails to load stays as an empty
        // box and is not tried again. FreeType measures upwards from the baseline while y here
        // runs down, hence the minus: a top bearing of 1400 in an em of 2000 gives a top of -0.7.
        const auto [entry, is_new] = outlines.try_emplace(index);
        if (is_new && FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE) == 0) {
            const FT_Glyph_Metrics& metrics = face->glyph->metrics;
            const double em = face->units_per_EM;
            entry->second = Rect::sized(
                static_cast<double>(metrics.horiBearingX) / em, -static_cast<double>(metrics.horiBearingY) / em,
                static_cast<double>(metrics.width) / em, static_cast<double>(metrics.height) / em);
        }
        return entry->second;
    }

    // As a share of the font's size.
    double advance(unsigned index) {
        const auto [entry, is_new] = advances.try_emplace(index);
        if (is_new) {
            FT_Fixed units = 0;
            FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &units);
            entry->second = static_cast<double>(units) / face->units_per_EM;
        }
        return entry->second;
    }
};

Fonts::Fonts(Renderer& renderer, const Files& files, const ByName<FontInfo>& table)
    : renderer_(renderer), files_(files) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) fatal("Cannot start the font engine.");
    // The library is declared before the faces in the class, so it is destroyed after them, as
    // FreeType needs.
    library_.reset(library, FT_Done_FreeType);
    for (const auto& [name, info] : table) assign(name, info);
}

void Fonts::assign(const std::string& name, const FontInfo& info) {
    auto& face = faces_[info.file];
    if (!face) {
        face = std::make_unique<Face>();
        face->bytes = files_.require("fonts/" + info.file, data_bytes::font);
        if (FT_New_Memory_Face(library_.get(), reinterpret_cast<const FT_Byte*>(face->bytes.data()),
                               std::ssize(face->bytes), 0, &face->face) != 0) {
            // An entry left here would look like a loaded face to a later call.
            faces_.erase(info.file);
            fatal("The data file fonts/{} is damaged.", info.file);
        }
    }
    // A replaced font's face stays in faces_, so the face pointers in other fonts and in the glyph
    // keys remain valid.
    fonts_[name] = {face.get(), info.size, info.line_height};
}

// Defined here because destroying the faces needs the complete Face type.
Fonts::~Fonts() = default;

const Fonts::Font& Fonts::font(std::string_view name) const {
    const auto found = fonts_.find(name);
    if (found == fonts_.end()) fatal("There is no font \"{}\".", name);
    return found->second;
}

bool Fonts::has_character(std::string_view name, char32_t character) {
    return FT_Get_Char_Index(font(name).face->face, character) != 0;
}

// The lines are views into the text, which must outlive them. Empty text gives no lines, and a
// line end closing the text adds no empty line after it.
std::vector<Fonts::Line> Fonts::wrap(std::string_view text, const TextStyle& style) {
    const Font& used = font(style.font);
    std::vector<Line> lines;
    while (!text.empty()) {
        Line line{{}, 0};
        Line last_word_end{{}, 0};
        std::size_t word_start = 0;
        std::string_view rest = text;
        bool too_wide = false;
        while (!rest.empty() && !too_wide) {
            const char32_t character = take_character(rest);
            if (character == '\n') break;
            // Only the first space after a word counts, so the remembered line ends without it.
            if (character == ' ' && !line.text.ends_with(' ')) {
                // A word kept with the next may still end a line that has no other place to break.
                const bool kept = kept_with_next(line.text.substr(word_start));
                if (!kept || last_word_end.text.empty()) last_word_end = line;
            }
            if (character == ' ') word_start = text.size() - rest.size();
            const double width =
                line.width + used.face->advance(used.face->glyph_index(character, style.lining_figures)) * used.size;
            // A space never overflows a line, and a line's first character is taken however wide
            // it is, so each pass moves forward. With characters 10 wide and a wrap width of 50,
            // "one two" overflows at the "w", goes back to "one" and starts the next line at
            // "two".
            too_wide = style.wrap_width > 0 && width > style.wrap_width && character != ' ' && !line.text.empty();
            if (!too_wide) line = {text.substr(0, text.size() - rest.size()), width};
        }
        if (too_wide) {
            if (!last_word_end.text.empty()) line = last_word_end;
            // The character that overflowed is not a space, so the search always finds a place to
            // go on from.
            rest = text.substr(text.find_first_not_of(' ', line.text.size()));
        }
        lines.push_back(line);
        text = rest;
    }
    return lines;
}

void Fonts::keep_with_next(std::set<std::string> words) { kept_with_next_ = {words.begin(), words.end()}; }

// Leaves out the style's scale, as the wrap width does; place_lines applies it afterwards.
Point Fonts::size(std::string_view text, const TextStyle& style) {
    Point total;
    for (const Line& line : wrap(text, style)) {
        total.x = std::max(total.x, line.width);
        total.y += style.line_height > 0 ? style.line_height : font(style.font).line_height;
    }
    return total;
}

Fonts::Glyph Fonts::glyph(Face& face, int quarter_pixels, unsigned index) {
    const std::tuple key{&face, quarter_pixels, index};
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;

    // Sizes are in 64ths of a point, and at 72 dots per inch a point is a pixel, so a quarter
    // pixel is 16. A size of 12.3 pixels comes here as 49 quarters and is rendered at 12.25.
    if (FT_Set_Char_Size(face.face, 0, quarter_pixels * 16, 72, 72) != 0 ||
        FT_Load_Glyph(face.face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) {
        return {};
    }
    const FT_GlyphSlot slot = face.face->glyph;
    // The border of one pixel on each side keeps linear filtering from picking up the neighbouring
    // glyph.
    Image image(static_cast<int>(slot->bitmap.width) + 2, static_cast<int>(slot->bitmap.rows) + 2);
    if (std::max(image.width, image.height) > sheet_side) return {};
    for (int y = 1; y < image.height - 1; ++y) {
        for (int x = 1; x < image.width - 1; ++x) {
            // Rows are pitch bytes apart, which can be more than the width. Coverage goes into all
            // four channels, making premultiplied white for the text's color to tint.
            const std::uint8_t cover = slot->bitmap.buffer[(y - 1) * slot->bitmap.pitch + x - 1];
            image.at(x, y) = {cover, cover, cover, cover};
        }
    }

    if (pen_x_ + image.width > sheet_side) pen_x_ = 0, pen_y_ += std::exchange(row_height_, 0);
    // A new texture is made instead of wiping the old one, so whoever still holds the old sheet
    // keeps its pixels. The cached glyphs point into the old sheet and must go with it.
    if (!sheet_ || pen_y_ + image.height > sheet_side) {
        sheet_ = renderer_.create_texture(sheet_side, sheet_side);
        renderer_.clear(*sheet_, {});
        glyphs_.clear();
        pen_x_ = pen_y_ = row_height_ = 0;
    }
    renderer_.write(*sheet_, pen_x_, pen_y_, image);
    const Transform to_sheet = Transform::placing({}, 1.0 / sheet_side, 1.0 / sheet_side);
    const Glyph made{to_sheet(Rect::sized(pen_x_, pen_y_, image.width, image.height)),
                     Rect::sized(slot->bitmap_left - 1, -slot->bitmap_top - 1, image.width, image.height)};
    pen_x_ += image.width;
    row_height_ = std::max(row_height_, image.height);
    return glyphs_[key] = made;
}

std::vector<Fonts::PlacedLine> Fonts::place_lines(Point at, std::string_view text, const TextStyle& style) {
    const Font& used = font(style.font);
    const double size = used.size * style.scale;
    const double line_height = (style.line_height > 0 ? style.line_height : used.line_height) * style.scale;
    const std::vector<Line> lines = wrap(text, style);
    // The middle of the first line. Two lines of height 20 centred on y 100 get middles at 90 and
    // 110, so the block spans 80 to 120.
    double middle = at.y + line_height * (0.5 - share_of(style.down) * static_cast<double>(lines.size()));
    std::vector<PlacedLine> placed;
    for (const Line& line : lines) {
        placed.push_back(
            {line.text, {at.x - line.width * style.scale * share_of(style.across), middle + size * baseline_drop}});
        middle += line_height;
    }
    return placed;
}

void Fonts::draw(Graphics& graphics, Point at, std::string_view text, const TextStyle& style) {
    // Comes before the early return, so an unknown font is fatal even where no pixels are made.
    const Font& used = font(style.font);
    if (!graphics.makes_pixels()) return;

    const Transform to_pixels = graphics.to_pixels();
    const Transform from_pixels = to_pixels.inverse();
    const double size = used.size * style.scale;
    const int quarter_pixels = std::max(1, static_cast<int>(std::lround(size * to_pixels.d * 4)));
    const Pixel color = premultiplied(style.color, style.alpha);

    for (const PlacedLine& line : place_lines(at, text, style)) {
        Point pen = to_pixels(line.start);
        // Only the baseline snaps to a whole pixel; across, the pen keeps its fraction, so the
        // spacing follows the measured advances.
        pen.y = std::round(pen.y);
        for (std::string_view rest = line.text; !rest.empty();) {
            const unsigned index = used.face->glyph_index(take_character(rest), style.lining_figures);
            // Must come before sheet_ is read below, since it may replace the sheet.
            const Glyph shape = glyph(*used.face, quarter_pixels, index);
            if (!shape.box.empty()) {
                graphics.draw_quad(sheet_, shape.source, shape.box, from_pixels * Transform::placing(pen), color);
            }
            pen.x += used.face->advance(index) * size * to_pixels.a;
        }
    }
}

// Walks the text as draw does, but with outlines in place of bitmaps and without rounding to
// pixels, so it needs no sheet or window.
Rect Fonts::ink(Point at, std::string_view text, const TextStyle& style) {
    const Font& used = font(style.font);
    const double size = used.size * style.scale;
    Rect ink;
    for (const PlacedLine& line : place_lines(at, text, style)) {
        Point pen = line.start;
        for (std::string_view rest = line.text; !rest.empty();) {
            const unsigned index = used.face->glyph_index(take_character(rest), style.lining_figures);
            const Rect outline = used.face->outline(index);
            ink = ink.joined(Rect::sized(pen.x + outline.left * size, pen.y + outline.top * size,
                                         outline.width() * size, outline.height() * size));
            pen.x += used.face->advance(index) * size;
        }
    }
    return ink;
}

}  // namespace vm
