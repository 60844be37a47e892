#include "runtime/fonts.h"

#include "platform/engine.h"

namespace vm {
namespace {

struct FontRow {
    std::string_view name;
    std::string_view file;
    double size;
    double line_height;
    // The menu face draws д, и, т and л much like g, u, m and Λ, which a Russian or Ukrainian reader stumbles over,
    // so their letters come from a face of the same round and friendly sort, a little larger to match its height.
    std::string_view cyrillic_file = {};
    double cyrillic_size = 0;
};

constexpr FontRow font_rows[] = {
    {fnt_default, "Vollkorn-Medium.ttf", 19, 24},
    {fnt_default_small, "Vollkorn-Medium.ttf", 18, 21},
    {fnt_default_very_small, "Comfortaa-Bold.ttf", 18, 18, "Cantarell-Bold.otf", 20},
    {fnt_default_large, "Vollkorn-Medium.ttf", 31, 39},
    {fnt_menu, "Comfortaa-Bold.ttf", 30, 44, "Cantarell-Regular.otf", 34},
    {fnt_titles, "Vollkorn-SemiBold.ttf", 54, 70},
};

}  // namespace

void register_fonts(Content& content) {
    for (const FontRow& row : font_rows) {
        content.fonts.emplace(row.name, FontInfo{std::string(row.file), row.size, row.line_height});
    }
}

void use_faces_for(Letters letters) {
    for (const FontRow& row : font_rows) {
        if (row.cyrillic_file.empty()) continue;
        const bool cyrillic = letters == Letters::cyrillic;
        font_set_face(row.name, cyrillic ? row.cyrillic_file : row.file, cyrillic ? row.cyrillic_size : row.size,
                      row.line_height);
    }
}

}  // namespace vm
