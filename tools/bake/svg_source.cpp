/*
 * Loads an SVG and the files it refers to, and writes chosen parts of it as SVG text that needs no
 * other file. The constructor opens the main file, reads its box and origin, and lifts the mask
 * out of the drawing. Each cut then copies the wanted elements into a new document, drops what
 * belongs to other frames or attachments, renames ids and references, and follows those references
 * until no definition is lacking. Parsed files stay in `documents_` between cuts, and the cutting
 * changes copies, so one source can serve many cuts.
 */
#include "bake/svg_source.h"

#include <regex>
#include <sstream>
#include <utility>

#include "platform/fatal.h"

namespace vm::bake {
namespace {

// The node and all elements below it.
std::vector<pugi::xml_node> elements_from(pugi::xml_node node) {
    std::vector<pugi::xml_node> nodes{node};
    // Goes by index because the vector grows while it is walked. Parents come before their
    // children, level by level.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (const pugi::xml_node child : nodes[i]) {
            if (child.type() == pugi::node_element) nodes.push_back(child);
        }
    }
    return nodes;
}

// Reads words such as "0 3-5", which gives 0, 3, 4 and 5: std::stoi stops at the dash, so it
// yields the start of a range. A missing attribute gives an empty set, and so does a range that
// runs backwards, such as "5-3".
std::set<int> frames_of(pugi::xml_node node) {
    std::set<int> frames;
    std::istringstream words(node.attribute("data-frame").value());
    for (std::string word; words >> word;) {
        if (word.find_first_not_of("0123456789-") != std::string::npos) fatal("\"{}\" is no frame or range", word);
        const std::size_t dash = word.find('-');
        const int last = std::stoi(dash == std::string::npos ? word : word.substr(dash + 1));
        for (int frame = std::stoi(word); frame <= last; ++frame) frames.insert(frame);
    }
    return frames;
}

// An element without either attribute stays in every cut. An empty `data-frame` differs from a
// missing one: it matches no frame, so the element is dropped.
bool is_left_out(pugi::xml_node node, const SvgSource::Cut& what) {
    const pugi::xml_attribute attachment = node.attribute("data-attachment");
    if (attachment && !what.attachment.empty() && what.attachment != attachment.value()) return true;
    return node.attribute("data-frame") && !frames_of(node).contains(what.frame);
}

void prune(pugi::xml_node parent, const SvgSource::Cut& what) {
    for (pugi::xml_node child = parent.first_child(); child;) {
        // The next sibling is fetched first, since removing the node destroys it and its links.
        const pugi::xml_node node = std::exchange(child, child.next_sibling());
        if (is_left_out(node, what)) {
            parent.remove_child(node);
        } else {
            prune(node, what);
        }
    }
}

void set(pugi::xml_node node, const char* name, const std::string& value) {
    node.remove_attribute(name);
    node.append_attribute(name) = value.c_str();
}

}  // namespace

std::vector<double> read_numbers(pugi::xml_attribute attribute, std::size_t count) {
    std::string text = attribute.value();
    // Commas count as spaces, so "0,0,64 32" gives four numbers.
    std::ranges::replace(text, ',', ' ');
    std::istringstream words(text);
    std::vector<double> numbers;
    for (double number = 0; words >> number;) numbers.push_back(number);
    if (numbers.size() != count) fatal("{}=\"{}\" should be {} numbers", attribute.name(), attribute.value(), count);
    return numbers;
}

// The path is made absolute and normal so that it equals the key that `localise` builds when
// another file refers back to this one. `file_` must be set before `open`, which compares against
// it to choose the prefix.
SvgSource::SvgSource(const fs::path& file) : file_(fs::absolute(file).lexically_normal()) {
    root_ = open(file_).xml.child("svg");
    if (!root_.attribute("viewBox")) fatal("it has no viewBox");
    const auto box = read_numbers(root_.attribute("viewBox"), 4);
    view_box_ = Rect::sized(box[0], box[1], box[2], box[3]);
    if (view_box_.empty()) fatal("its viewBox is empty");
    if (const pugi::xml_attribute origin = root_.attribute("data-origin")) {
        const auto point = read_numbers(origin, 2);
        origin_ = {point[0], point[1]};
    }
    lift_mask();
}

SvgSource::Document& SvgSource::open(const fs::path& file) {
    // References to a document, and the nodes in `by_id`, stay valid as more files are opened,
    // because a std::map does not move its entries.
    const auto [entry, is_new] = documents_.try_emplace(file);
    Document& document = entry->second;
    if (!is_new) return document;

    if (const auto result = document.xml.load_file(file.c_str()); !result) {
        fatal("{}: {} (at byte {})", file.filename().string(), result.description(), result.offset);
    }
    for (const pugi::xml_node node : elements_from(document.xml.child("svg"))) {
        // With a duplicate id, emplace keeps the first element found, the one nearest the root.
        if (const pugi::xml_attribute id = node.attribute("id")) document.by_id.emplace(id.value(), node);
    }
    // The main file's ids stay as they are. The new entry is already counted, so the first other
    // file gets "file2-".
    if (file != file_) document.prefix = fmt::format("file{}-", documents_.size());
    return document;
}

void SvgSource::lift_mask() {
    const auto& by_id = open(file_).by_id;
    const auto found = by_id.find("mask");
    if (found == by_id.end() || std::string_view(found->second.name()) == "mask") return;

    mask_ = found->second;
    std::string transform;
    // Moving the mask takes it out of its parents, so their transforms are gathered first,
    // outermost in front: a mask with "scale(2)" in a group with "translate(5)" ends with
    // "translate(5)scale(2)".
    for (pugi::xml_node up = mask_; up != root_; up = up.parent())
        transform.insert(0, up.attribute("transform").value());
    for (pugi::xml_node node : elements_from(mask_)) {
        for (const char* name : {"opacity", "fill-opacity", "display", "visibility", "style", "filter"}) {
            node.remove_attribute(name);
        }
        set(node, "fill", "#000");
    }
    if (!transform.empty()) set(mask_, "transform", transform);
    // Inside `defs` it no longer counts as drawn content. The node itself is moved, not copied, so
    // `mask_` and `by_id` still point to it.
    root_.append_child("defs").append_move(mask_);
}

int SvgSource::frame_count() const {
    int count = root_.attribute("data-frames").as_int(1);
    for (const pugi::xml_node node : elements_from(root_)) {
        // Frames count from 0, so a highest frame of 3 means at least four frames, even if
        // `data-frames` states fewer.
        if (const auto frames = frames_of(node); !frames.empty()) count = std::max(count, *frames.rbegin() + 1);
    }
    return count;
}

std::vector<pugi::xml_node> SvgSource::drawn_content() const {
    const std::set<std::string_view> unseen{"defs",     "style",  "title",          "desc",
                                            "metadata", "filter", "pattern",        "clipPath",
                                            "mask",     "symbol", "linearGradient", "radialGradient"};
    std::vector<pugi::xml_node> content;
    for (const pugi::xml_node node : root_) {
        if (node.type() == pugi::node_element && !unseen.contains(node.name())) content.push_back(node);
    }
    return content;
}

// Gives the copied elements their file's prefix, points their references into the output, and notes what those need.
void SvgSource::localise(pugi::xml_node node, const fs::path& from, Output& output) {
    // The first group is the file, empty for a reference within the same file; the second is the
    // id.
    static const std::regex url(R"(url\(\s*['"]?([^#'")]*)#([^'")\s]+)['"]?\s*\))");
    // File names are relative to the folder of the file that holds the reference. Seen from the
    // main file, "shapes.svg#leaf" becomes "#file2-leaf" if shapes.svg is the second file opened.
    const auto refer = [&](const std::string& file, const std::string& id) {
        const fs::path target = file.empty() ? from : (from.parent_path() / file).lexically_normal();
        output.wanted.emplace_back(target, id);
        return "#" + open(target).prefix + id;
    };

    for (const pugi::xml_node element : elements_from(node)) {
        for (pugi::xml_attribute attribute : element.attributes()) {
            const std::string_view name = attribute.name();
            std::string value = attribute.value();
            if (name == "id") {
                value.insert(0, open(from).prefix);
                output.ids.insert(value);
            } else if (name == "href" || name == "xlink:href") {
                const std::size_t hash = value.find('#');
                if (hash == std::string::npos) fatal("href=\"{}\" names no element", value);
                value = refer(value.substr(0, hash), value.substr(hash + 1));
            } else if (value.find("url(") != std::string::npos) {
                // One value may hold several references, so it is rebuilt piece by piece: the text
                // before each match, the new reference, and at last whatever remains.
                std::string rest = std::exchange(value, "");
                for (std::smatch match; std::regex_search(rest, match, url); rest = match.suffix()) {
                    value += match.prefix().str() + "url(" + refer(match[1], match[2]) + ")";
                }
                value += rest;
            }
            attribute = value.c_str();
        }
    }
}

std::string SvgSource::cut(const Cut& what) {
    pugi::xml_document xml;
    pugi::xml_node svg = xml.append_child("svg");
    for (const pugi::xml_attribute attribute : root_.attributes()) {
        if (!std::string_view(attribute.name()).starts_with("data-")) svg.append_copy(attribute);
    }
    set(svg, "xmlns", "http://www.w3.org/2000/svg");
    set(svg, "xmlns:xlink", "http://www.w3.org/1999/xlink");
    set(svg, "preserveAspectRatio", "none");
    set(svg, "width", fmt::to_string(std::ceil(view_box_.width() * what.pixels_per_unit - epsilon)));
    set(svg, "height", fmt::to_string(std::ceil(view_box_.height() * what.pixels_per_unit - epsilon)));

    for (const pugi::xml_node node : what.content) svg.append_copy(node);
    // Pruning comes before `localise`, so that elements left out of this cut do not pull in their
    // definitions.
    prune(svg, what);
    Output output{.definitions = svg.prepend_child("defs"), .ids = {}, .wanted = {}};
    localise(svg, file_, output);

    std::set<fs::path> used{file_};
    for (std::size_t i = 0; i < output.wanted.size(); ++i) {
        // A copy, not a reference, because `localise` below may add to `wanted` and move its
        // storage. The list grows until nothing new is referred to; the check on `ids` copies a
        // shared definition once and ends circles of references.
        const auto [file, id] = output.wanted[i];
        const Document& document = open(file);
        if (output.ids.contains(document.prefix + id)) continue;
        const auto found = document.by_id.find(id);
        if (found == document.by_id.end()) fatal("{} has no element #{}", file.filename().string(), id);
        const pugi::xml_node copy = output.definitions.append_copy(found->second);
        // Tests only what lies below the copied element, which itself stays whatever its
        // `data-frame` says. The frame still applies, but the empty attachment keeps all
        // attachments.
        prune(copy, {.content = {}, .frame = what.frame, .attachment = {}});
        localise(copy, file, output);
        used.insert(file);
    }
    for (const fs::path& file : used) {
        for (const auto& style : open(file).xml.select_nodes("//style")) output.definitions.append_copy(style.node());
    }

    std::ostringstream text;
    xml.save(text, "", pugi::format_raw);
    return std::move(text).str();
}

std::vector<fs::path> SvgSource::files() const {
    std::vector<fs::path> paths;
    // Grows with the cuts: before the first one that refers elsewhere, it holds just the main
    // file.
    for (const auto& [path, document] : documents_) paths.push_back(path);
    return paths;
}

}  // namespace vm::bake
