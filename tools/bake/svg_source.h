#pragma once

#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "bake/workshop.h"
#include "platform/geometry.h"

namespace vm::bake {

// A sprite's SVG file, from which single pictures are cut as documents that stand alone.
class SvgSource {
public:
    struct Cut {
        std::vector<pugi::xml_node> content;  // top-level elements to draw
        int frame = 0;
        std::string attachment;  // the one to keep; empty for all
        double pixels_per_unit = 1;
    };

    explicit SvgSource(const fs::path& file);

    pugi::xml_node root() const { return root_; }
    Rect view_box() const { return view_box_; }
    Point origin() const { return origin_; }
    int frame_count() const;
    // Everything at the top level that draws.
    std::vector<pugi::xml_node> drawn_content() const;
    // The element with id="mask", made solid and lifted out of the drawing; null when there is none.
    pugi::xml_node mask() const { return mask_; }

    // The content and all that it refers to, from this file and from others, and nothing more.
    std::string cut(const Cut& what);
    // This file, and every other that a cut has drawn on.
    std::vector<fs::path> files() const;

private:
    struct Document {
        pugi::xml_document xml;
        std::map<std::string, pugi::xml_node> by_id;
        std::string prefix;  // keeps its ids apart from those of the other files
    };
    struct Output {
        pugi::xml_node definitions;
        std::set<std::string> ids;
        std::vector<std::pair<fs::path, std::string>> wanted;
    };

    Document& open(const fs::path& file);
    void lift_mask();
    void localise(pugi::xml_node node, const fs::path& from, Output& output);

    fs::path file_;
    std::map<fs::path, Document> documents_;
    pugi::xml_node root_;
    pugi::xml_node mask_;
    Rect view_box_;
    Point origin_;
};

// An attribute such as "12 -4.5"; fatal unless it holds just that many numbers.
std::vector<double> read_numbers(pugi::xml_attribute attribute, std::size_t count);

}  // namespace vm::bake
