#include "platform/graphics/graphics.h"

#include <cstring>
#include <future>

#include "platform/fatal.h"
#include "platform/graphics/damage.h"

namespace vm {
namespace {

const Shader silhouette_shader{"silhouette", "void main() { color = tint * texture(picture, uv).a; }"};

constexpr std::size_t bands_decoded_at_once = 8;
// The size that the art is made for.
constexpr Point largest_picture{1920, 1080};

int whole_pixels(double count) { return std::max(1, static_cast<int>(std::lround(count))); }

Transform unit_from(const Rect& view) {
    return Transform::placing({view.left, view.top}, view.width(), view.height()).inverse();
}

Vertex vertex(Point place, Point in_texture, Pixel color) {
    return {static_cast<float>(place.x), static_cast<float>(place.y), static_cast<float>(in_texture.x),
            static_cast<float>(in_texture.y), color};
}

Rect fraction_of(const Rect& whole, const Rect& part) {
    return Transform::placing({whole.left, whole.top}, whole.width(), whole.height())(part);
}

}  // namespace

Pixel premultiplied(Color color, double alpha) {
    const auto weighted = [&](int channel) {
        return static_cast<std::uint8_t>(channel * std::clamp(alpha, 0.0, 1.0) + 0.5);
    };
    return {weighted(color.r), weighted(color.g), weighted(color.b), weighted(255)};
}

Graphics::Graphics(Renderer& renderer, const Files& files, const SpriteCatalog& sprites,
                   const ByName<FontInfo>& font_table)
    : screen{1366, 768, nullptr},
      fonts(renderer, files, font_table),
      renderer_(renderer),
      files_(files),
      sprites_(sprites),
      white_(renderer.create_texture(1, 1)) {
    renderer.clear(*white_, {255, 255, 255, 255});
    // Whatever an earlier game left behind is freed before this one fills memory again.
    renderer.let_go_of_deleted();
    set_pixel_size(1366, 768);
    targets_.push_back({picture_, {}});
}

void Graphics::set_pixel_size(int width, int height) {
    const double scale = std::min({1.0, largest_picture.x / width, largest_picture.y / height});
    const int across = whole_pixels(width * scale);
    const int down = whole_pixels(height * scale);
    if (picture_ && picture_->width == across && picture_->height == down) return;
    flush();
    // The old picture is carried over, for a screenshot taken before the next one is drawn.
    finished_ = {};
    back_ = {};
    const TexturePtr old = std::exchange(picture_, renderer_.create_texture(across, down));
    old ? renderer_.copy(*old, *picture_) : renderer_.clear(*picture_, {});
    if (!targets_.empty()) targets_.front().texture = picture_;
}

void Graphics::begin_room(const Rect& view, Color background) {
    batches_.clear();
    vertices_.clear();
    draws_sent_ = 0;
    pass_ = Pass::room;
    gui_first_batch_ = 0;
    recording_.clear();
    targets_.assign(1, {picture_, unit_from(view)});
    clear(premultiplied(background, 1));
}

void Graphics::begin_gui(Point gui_size) {
    for (std::size_t i = 0; i < batches_.size(); ++i) keep_room(i);
    std::swap(room_, recording_);
    recording_.clear();
    room_copy_current_ = false;
    pass_ = Pass::gui;
    gui_first_batch_ = batches_.size();
    gui_flushed_ = false;
    targets_.assign(1, {picture_, unit_from({0, 0, gui_size.x, gui_size.y})});
}

const Texture& Graphics::finished_picture() {
    if (batches_.empty()) return *picture_;
    if (pass_ == Pass::gui && finishes_as_before()) {
        batches_.clear();
        vertices_.clear();
        gui_first_batch_ = 0;
        gui_flushed_ = true;
        return *picture_;
    }
    auto changed = pass_ == Pass::gui ? changed_parts() : std::nullopt;
    redrawn_.over = picture_->version;
    changed ? redraw_within(*changed) : send_batches();
    if (changed) keep_back();
    // Within the parts, only the pieces changed.
    if (changed) redrawn_.parts = std::move(changed->pieces.empty() ? changed->parts : changed->pieces);
    if (!changed) redrawn_.parts.clear();
    // The work is kept for the next frame to compare with, and its lists take the old ones' place, memory and all.
    std::swap(finished_.batches, batches_);
    std::swap(finished_.vertices, vertices_);
    finished_.versions.clear();
    note_finished(finished_);
    forget_batches();
    return *picture_;
}

namespace {

bool holds(const std::vector<const Texture*>& textures, const Texture* texture) {
    return std::ranges::find(textures, texture) != textures.end();
}

template <class Each>
void each_texture(const DrawState& state, Each each) {
    if (state.texture) each(*state.texture);
    for (const Uniform& uniform : state.uniforms) {
        if (uniform.texture) each(*uniform.texture);
    }
}

bool reads(const DrawState& state, const Texture& texture) {
    bool found = false;
    each_texture(state, [&](const Texture& read) { found = found || &read == &texture; });
    return found;
}

}  // namespace

std::optional<std::uint64_t> Graphics::version_in(const Versions& versions, const Texture& texture) {
    const auto seen = std::ranges::find(versions, &texture, &std::pair<const Texture*, std::uint64_t>::first);
    return seen == versions.end() ? std::nullopt : std::optional(seen->second);
}

void Graphics::note_finished(Finished& finished) const {
    const auto note = [&](const Texture& texture) {
        if (!version_in(finished.versions, texture)) finished.versions.emplace_back(&texture, texture.version);
    };
    // Done again over what it left, work gives the same pixels when each target is first made anew as a whole, and
    // nothing is read before the work that writes it.
    std::vector<const Texture*> written;
    std::vector<const Texture*> targets;
    for (const Batch& batch : finished.batches) targets.push_back(batch.state.target.get());
    finished.repeatable = true;
    for (const Batch& batch : finished.batches) {
        each_texture(batch.state, [&](const Texture& read) {
            if (holds(targets, &read) && !holds(written, &read)) {
                finished.repeatable = false;
            }
        });
        if (!holds(written, batch.state.target.get())) {
            finished.repeatable = finished.repeatable && batch.whole;
            written.push_back(batch.state.target.get());
        }
        note(*batch.state.target);
        each_texture(batch.state, note);
    }
}

bool Graphics::finishes_as_before() const {
    const Finished& last = finished_;
    // An empty list may hold no storage at all, which memcmp must not be given.
    return last.repeatable && batches_ == last.batches && vertices_.size() == last.vertices.size() &&
           (vertices_.empty() ||
            std::memcmp(vertices_.data(), last.vertices.data(), vertices_.size() * sizeof(Vertex)) == 0) &&
           std::ranges::all_of(last.versions, [](const auto& seen) { return seen.first->version == seen.second; });
}

namespace {

// Parts nearer than this are drawn again as one, and there are never more than so many: each is a pass over all
// that touches it. Where the pieces that changed would cover more than that share of the picture, it is drawn whole.
constexpr double parts_near = 8;
constexpr std::size_t most_parts = 8;
constexpr double most_redrawn = 0.5;
// Where the pieces cover less than this share of their parts, a mask keeps the redraw to them.
constexpr double worth_a_mask = 0.75;
// Beyond so many changed pieces, mist or leaves move all over the picture: it is drawn whole without looking further.
constexpr std::size_t most_changed_pieces = 1024;
// What changed is drawn, copied and shown in whole cells of this many pixels.
constexpr double piece_cell = 4;

// A clear, or a triangle of a draw, with what tells it from others: its work, its state and the pixels it reads.
struct Piece {
    std::size_t kind;
    const Vertex* corners;  // none for a clear
};

// The pixels that a triangle may touch, and a pixel around them, for the filtering of its edges.
Rect pixels_under(const Vertex* corners, const Texture& target) {
    Rect box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (int i = 1; i < 3; ++i) {
        box = {std::min<double>(box.left, corners[i].x), std::min<double>(box.top, corners[i].y),
               std::max<double>(box.right, corners[i].x), std::max<double>(box.bottom, corners[i].y)};
    }
    const Rect whole{0, 0, 1.0 * target.width, 1.0 * target.height};
    return Rect{std::floor(box.left * target.width) - 1, std::floor(box.top * target.height) - 1,
                std::ceil(box.right * target.width) + 1, std::ceil(box.bottom * target.height) + 1}
        .clipped(whole);
}

}  // namespace

std::optional<Graphics::Changed> Graphics::changed_parts() const {
    const Finished& last = finished_;
    if (last.batches.empty() || batches_.empty()) return {};
    // The picture must still hold what the last finished work left, and each list must make it anew from its first
    // work on, drawing into it alone and reading nothing that it writes.
    if (version_in(last.versions, *picture_) != picture_->version) return {};
    const auto stands_alone = [&](const std::vector<Batch>& batches) {
        return batches.front().whole && std::ranges::all_of(batches, [&](const Batch& batch) {
                   return batch.state.target == picture_ && batch.work != Batch::Work::copy &&
                          !reads(batch.state, *picture_);
               });
    };
    if (!stands_alone(last.batches) || !stands_alone(batches_)) return {};

    // Work of one kind draws alike: the same state, over the same pixels of what it reads.
    struct Kind {
        const Batch* batch;
        std::vector<std::uint64_t> versions;
    };
    std::vector<Kind> kinds;
    const auto kind_of = [&](const Batch& batch, const auto& version_of) {
        Kind kind{&batch, {}};
        each_texture(batch.state, [&](const Texture& read) { kind.versions.push_back(version_of(read)); });
        const auto found = std::ranges::find_if(kinds, [&](const Kind& other) {
            return other.batch->work == batch.work && other.batch->color == batch.color &&
                   other.batch->state == batch.state && other.versions == kind.versions;
        });
        if (found != kinds.end()) return static_cast<std::size_t>(found - kinds.begin());
        kinds.push_back(std::move(kind));
        return kinds.size() - 1;
    };
    const auto pieces_of = [&](const std::vector<Batch>& batches, const std::vector<Vertex>& vertices,
                               const auto& version_of) {
        std::vector<Piece> pieces;
        for (std::size_t i = 0; i < batches.size(); ++i) {
            const std::size_t kind = kind_of(batches[i], version_of);
            if (batches[i].work == Batch::Work::clear) pieces.push_back({kind, nullptr});
            const auto corners = vertices_of(batches, vertices, i);
            if (batches[i].work != Batch::Work::draw) continue;
            for (std::size_t at = 0; at + 3 <= corners.size(); at += 3) pieces.push_back({kind, &corners[at]});
        }
        return pieces;
    };
    const auto version_then = [&](const Texture& texture) { return version_in(last.versions, texture).value_or(0); };
    const std::vector<Piece> before = pieces_of(last.batches, last.vertices, version_then);
    const std::vector<Piece> now =
        pieces_of(batches_, vertices_, [](const Texture& texture) { return texture.version; });

    const Rect whole{0, 0, 1.0 * picture_->width, 1.0 * picture_->height};
    const auto same = [](const Piece& one, const Piece& other) {
        return one.kind == other.kind &&
               (one.corners == other.corners ||
                (one.corners && other.corners && std::memcmp(one.corners, other.corners, 3 * sizeof(Vertex)) == 0));
    };
    const auto changed = changed_boxes(
        std::span(before), std::span(now), same, [](const Piece& piece) { return piece; }, most_changed_pieces);
    if (!changed) return {};
    // What changed, in boxes that do not overlap, so that no pixel is copied, marked or shown twice; and the few parts
    // that hold them, apart too, since drawn over twice their overlap would blend twice.
    std::vector<Rect> cleared;
    std::vector<Triangle> triangles;
    for (const Piece& piece : *changed) {
        if (!piece.corners) cleared.push_back(whole);
        if (!piece.corners) continue;
        Triangle& corners = triangles.emplace_back();
        for (int i = 0; i < 3; ++i) {
            corners[i] = {piece.corners[i].x * picture_->width, piece.corners[i].y * picture_->height};
        }
    }
    std::vector<Rect> pieces = in_cells(cleared, whole, piece_cell, triangles);
    std::vector<Rect> parts = apart(gathered(pieces, parts_near, most_parts));
    const auto area_of = [](const std::vector<Rect>& boxes) {
        double area = 0;
        for (const Rect& box : boxes) area += box.area();
        return area;
    };
    const double covered = area_of(parts);
    const double changed_area = area_of(pieces);
    const bool masked = changed_area < worth_a_mask * covered;
    if (parts.empty() || (masked ? changed_area : covered) > most_redrawn * whole.area()) return {};
    return Changed{std::move(parts), masked ? std::move(pieces) : std::vector<Rect>()};
}

Graphics::Lead Graphics::same_lead(const std::vector<Batch>& batches, const std::vector<Vertex>& vertices,
                                   const Versions& versions) const {
    Lead lead;
    for (; lead.batches < std::min(batches.size(), batches_.size()); ++lead.batches) {
        const Batch& now = batches_[lead.batches];
        if (!(now == batches[lead.batches])) break;
        bool reads_alike = true;
        each_texture(now.state, [&](const Texture& read) {
            reads_alike = reads_alike && version_in(versions, read) == read.version;
        });
        if (!reads_alike) break;
        const auto these = vertices_of(lead.batches);
        const auto those = vertices_of(batches, vertices, lead.batches);
        if (these.size() == those.size() &&
            (these.empty() || std::memcmp(these.data(), those.data(), these.size_bytes()) == 0)) {
            continue;
        }
        // The triangles that both begin with.
        while (lead.vertices + 3 <= std::min(these.size(), those.size()) &&
               std::memcmp(&these[lead.vertices], &those[lead.vertices], 3 * sizeof(Vertex)) == 0) {
            lead.vertices += 3;
        }
        break;
    }
    return lead;
}

Graphics::Lead Graphics::lead_in_back() const {
    const Texture* back = back_.texture.get();
    if (!back || back->width != picture_->width || back->height != picture_->height) return {};
    const Lead lead = back_.lead;
    return lead.batches > 0 && same_lead(back_.batches, back_.vertices, back_.versions) == lead ? lead : Lead{};
}

void Graphics::keep_back() {
    const Lead lead = same_lead(finished_.batches, finished_.vertices, finished_.versions);
    // A back of clears alone would save nothing.
    const bool worth_it =
        lead.vertices > 0 || std::any_of(batches_.begin(), batches_.begin() + static_cast<std::ptrdiff_t>(lead.batches),
                                         [](const Batch& batch) { return batch.work == Batch::Work::draw; });
    if (std::exchange(shared_lead_, lead) != lead || !worth_it || lead_in_back() == lead) return;
    if (!back_.texture || back_.texture->width != picture_->width || back_.texture->height != picture_->height) {
        back_.texture = renderer_.create_texture(picture_->width, picture_->height);
    }
    back_.lead = lead;
    const std::size_t held = lead.batches + (lead.vertices > 0 ? 1 : 0);
    back_.batches.assign(batches_.begin(), batches_.begin() + static_cast<std::ptrdiff_t>(held));
    const std::size_t end =
        lead.batches < batches_.size() ? batches_[lead.batches].first_vertex + lead.vertices : vertices_.size();
    back_.vertices.assign(vertices_.begin(), vertices_.begin() + static_cast<std::ptrdiff_t>(end));
    back_.versions.clear();
    for (std::size_t i = 0; i < held; ++i) {
        DrawState state = batches_[i].state;
        state.target = back_.texture;
        each_texture(state, [&](const Texture& read) { back_.versions.emplace_back(&read, read.version); });
        // The picture's own work draws into it alone, and neither copies nor reads it.
        if (batches_[i].work == Batch::Work::clear) renderer_.clear(*back_.texture, batches_[i].color);
        if (batches_[i].work != Batch::Work::draw) continue;
        renderer_.draw(state, vertices_of(back_.batches, back_.vertices, i)), ++draws_sent_;
    }
}

void Graphics::redraw_within(const Changed& changed) {
    // Where the back holds the first work, the parts start from a copy of it, and only the rest is drawn over that.
    const Lead first = lead_in_back();
    if (first.batches > 0)
        renderer_.copy(*back_.texture, *picture_, changed.pieces.empty() ? changed.parts : changed.pieces);
    if (!changed.pieces.empty()) renderer_.mask(*picture_, changed.pieces);
    std::vector<Vertex> touching;
    for (const Rect& part : changed.parts) {
        renderer_.clip(part);
        for (std::size_t i = first.batches; i < batches_.size(); ++i) {
            const Batch& batch = batches_[i];
            if (batch.work == Batch::Work::clear) {
                renderer_.clear(*batch.state.target, batch.color);
                continue;
            }
            // Only the triangles that reach the part: the others would leave its pixels as they are.
            touching.clear();
            const auto corners = vertices_of(i).subspan(i == first.batches ? first.vertices : 0);
            for (std::size_t at = 0; at + 3 <= corners.size(); at += 3) {
                if (pixels_under(&corners[at], *picture_).overlaps(part)) {
                    touching.insert(touching.end(), &corners[at], &corners[at] + 3);
                }
            }
            if (!touching.empty()) renderer_.draw(batch.state, touching), ++draws_sent_;
        }
    }
    renderer_.clip({});
    if (!changed.pieces.empty()) renderer_.mask(*picture_, {});
    gui_flushed_ = true;
}

std::optional<Image> Graphics::drawn_whole() {
    finished_picture();
    const auto elsewhere = [&](const Batch& batch) {
        return batch.state.target != picture_ || reads(batch.state, *picture_);
    };
    if (finished_.batches.empty() || !finished_.batches.front().whole ||
        std::ranges::any_of(finished_.batches, elsewhere)) {
        return {};
    }
    const TexturePtr fresh = renderer_.create_texture(picture_->width, picture_->height);
    for (std::size_t i = 0; i < finished_.batches.size(); ++i) {
        DrawState state = finished_.batches[i].state;
        state.target = fresh;
        switch (finished_.batches[i].work) {
            case Batch::Work::clear: renderer_.clear(*fresh, finished_.batches[i].color); break;
            case Batch::Work::copy: renderer_.copy(*state.texture, *fresh); break;
            case Batch::Work::draw: renderer_.draw(state, vertices_of(finished_.batches, finished_.vertices, i)); break;
        }
    }
    return renderer_.read(*fresh);
}

Image Graphics::screenshot() {
    Image image = renderer_.read(finished_picture());
    for (Pixel& pixel : image.pixels) pixel.a = 255;
    return image;
}

void Graphics::Record::add(const Batch& batch, std::span<const Vertex> its_vertices) {
    batches.push_back(batch);
    batches.back().first_vertex = vertices.size();
    vertices.insert(vertices.end(), its_vertices.begin(), its_vertices.end());
}

void Graphics::keep_room(std::size_t batch) {
    if (pass_ != Pass::room || batches_[batch].state.target != picture_) return;
    if (batches_[batch].state.out_of_snapshots) {
        recording_.left_out = true;
    } else {
        recording_.add(batches_[batch], vertices_of(batch));
    }
}

std::span<const Vertex> Graphics::vertices_of(std::size_t batch) const {
    return vertices_of(batches_, vertices_, batch);
}

std::span<const Vertex> Graphics::vertices_of(const std::vector<Batch>& batches, const std::vector<Vertex>& vertices,
                                              std::size_t batch) {
    const std::size_t end = batch + 1 < batches.size() ? batches[batch + 1].first_vertex : vertices.size();
    return std::span(vertices).subspan(batches[batch].first_vertex, end - batches[batch].first_vertex);
}

void Graphics::flush() {
    send_batches();
    forget_batches();
}

void Graphics::send_batches() {
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        const Batch& batch = batches_[i];
        keep_room(i);
        switch (batch.work) {
            case Batch::Work::clear: renderer_.clear(*batch.state.target, batch.color); break;
            case Batch::Work::copy: renderer_.copy(*batch.state.texture, *batch.state.target); break;
            case Batch::Work::draw: renderer_.draw(batch.state, vertices_of(i)), ++draws_sent_; break;
        }
    }
    if (pass_ == Pass::gui && gui_first_batch_ < batches_.size()) gui_flushed_ = true;
}

void Graphics::forget_batches() {
    batches_.clear();
    vertices_.clear();
    gui_first_batch_ = 0;
}

int Graphics::draw_calls() const {
    return draws_sent_ + static_cast<int>(std::ranges::count(batches_, Batch::Work::draw, &Batch::work));
}

double Graphics::surface_sharpness() const { return std::min(1.0, picture_->width / screen.width); }

Surface Graphics::room_picture(bool snapshot) {
    const int across = whole_pixels(screen.width * surface_sharpness());
    const int down = whole_pixels(screen.height * surface_sharpness());
    if (!room_copy_ || room_copy_->width != across || room_copy_->height != down) {
        room_copy_ = renderer_.create_texture(across, down);
        room_copy_current_ = false;
    }
    // What is left out of snapshots lies in the picture, but not in the record, which is played again for them.
    const bool replay_for_snapshot = snapshot && room_.left_out;
    if ((!room_copy_current_ || replay_for_snapshot) && makes_pixels()) {
        if (pass_ == Pass::gui && !gui_flushed_ && !replay_for_snapshot) {
            // The GUI has not reached the picture yet, so a copy of it is the room alone.
            const std::size_t at = std::min(gui_first_batch_, batches_.size());
            const std::size_t first_vertex = at < batches_.size() ? batches_[at].first_vertex : vertices_.size();
            batches_.insert(batches_.begin() + static_cast<std::ptrdiff_t>(at),
                            {Batch::Work::copy, {.target = room_copy_, .texture = picture_}, {}, first_vertex, true});
            gui_first_batch_ = at + 1;
        } else {
            replay_room();
        }
    }
    room_copy_current_ = true;
    return {screen.width, screen.height, room_copy_};
}

void Graphics::replay_room() {
    for (const Batch& kept : room_.batches) {
        Batch batch = kept;
        batch.state.target = room_copy_;
        batch.first_vertex += vertices_.size();
        batches_.push_back(std::move(batch));
    }
    vertices_.insert(vertices_.end(), room_.vertices.begin(), room_.vertices.end());
    // The GUI's batches, if any still wait, now lie before these.
    gui_first_batch_ = batches_.size();
}

TexturePtr Graphics::load_page(const std::string& group, std::size_t page_number) {
    const Page& page = sprites_.pages(group)[page_number];
    // Those of its pictures that might have no clear pixel, until one is found.
    std::vector<const Picture*> opaque;
    for (const auto& [name, sprite] : sprites_.all()) {
        if (sprite.group != group || sprite.rig) continue;
        for (const Picture& picture : sprite.frames) {
            // A picture in one piece is drawn as that piece.
            if (picture.page == static_cast<int>(page_number) && picture.pieces.size() <= 1) opaque.push_back(&picture);
        }
    }
    TexturePtr texture;
    const auto spare = std::ranges::find_if(spare_pages_, [&](const Spare& old) {
        return old.texture->width == page.width && old.texture->height == page.height;
    });
    if (spare != spare_pages_.end()) {
        texture = std::move(spare->texture);
        spare_pages_.erase(spare);
    } else {
        make_room_for(page);
        texture = renderer_.create_texture(page.width, page.height);
    }
    std::vector<std::future<Image>> decoding;
    for (std::size_t band = 0; band < page.bands.size(); ++band) {
        while (decoding.size() < std::min(page.bands.size(), band + bands_decoded_at_once)) {
            const std::string file = fmt::format("art/{}/{}", group, page.bands[decoding.size()]);
            decoding.push_back(
                std::async(std::launch::async, decode_png, files_.require(file, data_bytes::picture), file));
        }
        const Image image = decoding[band].get();
        const int top = static_cast<int>(band) * Page::band_height;
        std::erase_if(opaque, [&](const Picture* picture) {
            const Rect drawn =
                picture->pieces.empty() ? picture->source : fraction_of(picture->source, picture->pieces[0]);
            const auto left = static_cast<int>(std::floor(drawn.left));
            const auto right = static_cast<int>(std::ceil(drawn.right));
            const int first = std::max(top, static_cast<int>(std::floor(drawn.top)));
            const int last = std::min(top + image.height, static_cast<int>(std::ceil(drawn.bottom)));
            for (int y = first; y < last; ++y) {
                for (int x = left; x < right; ++x) {
                    if (image.at(x, y - top).a != 255) return true;
                }
            }
            return false;
        });
        renderer_.write(*texture, 0, top, image);
    }
    opaque_pictures_.insert(opaque.begin(), opaque.end());
    return texture;
}

void Graphics::make_room_for(const Page& page) {
    const auto bytes = [](const Spare& spare) { return long{spare.texture->width} * spare.texture->height * 4; };
    long needed = long{page.width} * page.height * 4;
    bool freed = false;
    while (needed > 0 && !spare_pages_.empty()) {
        // A group that has lost a page already goes first, then the largest: a level's own pages, which no other
        // level wants, rather than those that every level takes back.
        ByName<std::pair<bool, long>> groups;  // broken, and the bytes of its spares
        for (const Spare& spare : spare_pages_) {
            auto& [broken, total] = groups[spare.group];
            total += bytes(spare);
        }
        for (auto& [group, state] : groups) {
            const auto own = std::ranges::count(spare_pages_, group, &Spare::group);
            state.first = pages_.contains(group) || static_cast<std::size_t>(own) != sprites_.pages(group).size();
        }
        const auto chosen = std::ranges::max_element(
            spare_pages_, {}, [&](const Spare& spare) { return groups.find(spare.group)->second; });
        needed -= bytes(*chosen);
        spare_pages_.erase(chosen);
        freed = true;
    }
    if (freed) renderer_.let_go_of_deleted();
}

bool Graphics::take_back(const std::string& group) {
    std::vector<TexturePtr> textures(sprites_.pages(group).size());
    for (const Spare& spare : spare_pages_) {
        if (spare.group == group && spare.page < textures.size()) textures[spare.page] = spare.texture;
    }
    if (std::ranges::find(textures, nullptr) != textures.end()) return false;
    std::erase_if(spare_pages_,
                  [&](const Spare& spare) { return std::ranges::find(textures, spare.texture) != textures.end(); });
    pages_.emplace(group, std::move(textures));
    return true;
}

bool Graphics::upload(const std::string& group) {
    if (pages_.contains(group)) return false;
    // Its pixels are still in its spares, unless one of them has gone to another group.
    if (makes_pixels() && take_back(group)) return true;
    std::vector<TexturePtr> textures;
    for (std::size_t page = 0; page < sprites_.pages(group).size(); ++page) {
        textures.push_back(makes_pixels() ? load_page(group, page) : white_);
    }
    pages_.emplace(group, std::move(textures));
    return true;
}

void Graphics::let_go_of(const std::string& group, std::vector<TexturePtr>& textures) {
    // The room's record would hold the old pages in memory while the new ones come in, and so would batches that
    // wait. What a pause may still want of that room is kept as pixels.
    if (!room_copy_current_ && !room_.batches.empty()) room_picture();
    flush();
    room_.clear();
    finished_ = {};
    back_ = {};
    for (std::size_t page = 0; page < textures.size(); ++page) {
        if (textures[page] != white_) spare_pages_.push_back({group, page, std::move(textures[page])});
    }
    textures.clear();
}

void Graphics::drop_pages() {
    for (auto& [group, textures] : pages_) let_go_of(group, textures);
    pages_.clear();
}

void Graphics::drop_group(const std::string& group) {
    const auto found = pages_.find(group);
    if (found == pages_.end()) return;
    let_go_of(group, found->second);
    pages_.erase(found);
}

void Graphics::free_spare_pages() {
    if (spare_pages_.empty()) return;
    spare_pages_.clear();
    renderer_.let_go_of_deleted();
}

const TexturePtr& Graphics::page(const Sprite& sprite, const Picture& picture) {
    auto found = pages_.find(sprite.group);
    if (found == pages_.end()) {
        upload(sprite.group);
        groups_uploaded_by_drawing.push_back(fmt::format("{} (for {})", sprite.group, sprite.name));
        found = pages_.find(sprite.group);
    }
    return picture.page < 0 ? white_ : found->second[picture.page];
}

void Graphics::continue_batch(const TexturePtr& texture) {
    const Shader* used = silhouette ? &silhouette_shader : pen.shader;
    // The GUI's batches never continue the room's, so that a copy of the room alone may go between them.
    if (batches_.size() > gui_first_batch_ && batches_.back().work == Batch::Work::draw) {
        const DrawState& last = batches_.back().state;
        if (last.texture == texture && last.target == targets_.back().texture && last.blend == pen.blend &&
            last.alpha_protected == pen.alpha_protected && last.shader == used && last.uniforms == pen.uniforms &&
            last.out_of_snapshots == pen.out_of_snapshots) {
            return;
        }
    }
    batches_.push_back(
        {Batch::Work::draw,
         {targets_.back().texture, texture, pen.blend, pen.alpha_protected, used, pen.uniforms, pen.out_of_snapshots},
         {},
         vertices_.size()});
}

void Graphics::draw_quad(const TexturePtr& texture, const Rect& source, const Rect& box, const Transform& place,
                         Pixel color, Part part) {
    if (!makes_pixels() || (color.a == 0 && pen.blend != Blend::off)) return;
    const Transform to_unit = targets_.back().to_unit * place;
    const Rect covered = to_unit(box).clipped({0, 0, 1, 1});
    if (covered.empty()) return;
    // An opaque picture over all of a frame that holds nothing else yet, such as the back of a room, gives the same
    // pixels when it replaces the background colour as when it is blended over it; and the colour need not be laid.
    const Blend asked = pen.blend;
    if (part == Part::opaque && pen.blend == Blend::normal && !pen.alpha_protected && !pen.shader && !silhouette &&
        color == Pixel{255, 255, 255, 255} && to_unit.upright() &&
        over_background_alone(source, to_unit(box), *texture)) {
        pen.blend = Blend::off;
    }
    // A picture that replaces the whole of the frame's, such as a pause's snapshot, makes all that the picture got
    // before it needless: a frozen room under it is not drawn at all.
    // Without blending, whatever a shader makes of it replaces what lay there, unless it reads the picture itself, or
    // a copy of the room that waits still has to read it.
    const auto reads_picture = [&](const TexturePtr& read, const std::vector<Uniform>& uniforms) {
        return read == picture_ ||
               std::ranges::any_of(uniforms, [&](const Uniform& uniform) { return uniform.texture == picture_; });
    };
    const bool replaces = pen.blend == Blend::off && !pen.alpha_protected && !reads_picture(texture, pen.uniforms) &&
                          std::ranges::none_of(batches_, [&](const Batch& batch) {
                              return reads_picture(batch.state.texture, batch.state.uniforms);
                          });
    const bool whole = replaces && targets_.back().texture == picture_ && to_unit.upright() &&
                       equal(covered.width() * covered.height(), 1);
    if (whole) drop_needless_batches();
    continue_batch(texture);
    pen.blend = asked;
    if (whole) batches_.back().whole = true;
    const Vertex corners[] = {
        vertex(to_unit(Point{box.left, box.top}), {source.left, source.top}, color),
        vertex(to_unit(Point{box.right, box.top}), {source.right, source.top}, color),
        vertex(to_unit(Point{box.right, box.bottom}), {source.right, source.bottom}, color),
        vertex(to_unit(Point{box.left, box.bottom}), {source.left, source.bottom}, color),
    };
    for (const int corner : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[corner]);
}

bool Graphics::picture_holds_background_alone() const {
    // What went to the renderer during the room lies in its record, and what waits lies among the batches. A
    // frame's own start is the one clear of its picture.
    if (pass_ != Pass::room || recording_.left_out) return false;
    std::size_t into_picture = recording_.batches.size();
    bool cleared = into_picture == 1 && recording_.batches.front().work == Batch::Work::clear;
    for (const Batch& batch : batches_) {
        if (batch.state.target != picture_) continue;
        cleared = ++into_picture == 1 && batch.work == Batch::Work::clear;
    }
    return into_picture == 1 && cleared;
}

bool Graphics::over_background_alone(const Rect& source, const Rect& box, const Texture& texture) const {
    if (targets_.back().texture != picture_ || !picture_holds_background_alone()) return false;
    // Filtered, a pixel at the edge of the frame reads the texels within half a texel of where it falls: they must
    // all lie within the picture, and not beyond it on its page.
    const auto within = [](double low, double high, int pixels, double texels) {
        if (low > 0 || high < 1) return false;
        const double texels_per_unit = texels / (high - low);
        const double half_pixel = 0.5 / pixels;
        return (half_pixel - low) * texels_per_unit >= 0.5 + 1e-3 &&
               (high - 1 + half_pixel) * texels_per_unit >= 0.5 + 1e-3;
    };
    return within(box.left, box.right, picture_->width, source.width() * texture.width) &&
           within(box.top, box.bottom, picture_->height, source.height() * texture.height);
}

void Graphics::drop_needless_batches() {
    // Only what waits for the picture is needless; a copy of the room, and its replay, are not.
    std::vector<Batch> kept;
    std::vector<Vertex> kept_vertices;
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        if (batches_[i].state.target == picture_) continue;
        kept.push_back(batches_[i]);
        kept.back().first_vertex = kept_vertices.size();
        const auto its = vertices_of(i);
        kept_vertices.insert(kept_vertices.end(), its.begin(), its.end());
    }
    batches_ = std::move(kept);
    vertices_ = std::move(kept_vertices);
    gui_first_batch_ = batches_.size();
    // The picture no longer holds the room alone.
    pass_ == Pass::room ? recording_.clear() : void(gui_flushed_ = true);
}

void Graphics::draw_picture(const Sprite& sprite, const Picture& picture, const Transform& place, Color color,
                            double alpha) {
    const TexturePtr& texture = page(sprite, picture);
    if (picture.page < 0 || !makes_pixels()) return;
    const Rect source = Transform::placing({}, 1.0 / texture->width, 1.0 / texture->height)(picture.source);
    const Pixel tint = premultiplied(silhouette.value_or(color), alpha);
    const Part part = opaque_pictures_.contains(&picture) ? Part::opaque : Part::may_be_clear;
    // Turned pieces could leave hairline cracks between them.
    if (picture.pieces.empty() || !place.upright()) {
        // Turned, a picture in one piece is drawn whole, with its clear edges.
        draw_quad(texture, source, picture.bounds, place, tint, picture.pieces.empty() ? part : Part::may_be_clear);
    } else {
        for (const Rect& piece : picture.pieces) {
            draw_quad(texture, fraction_of(source, piece), fraction_of(picture.bounds, piece), place, tint, part);
        }
    }
}

void Graphics::draw_polygon(std::span<const Point> outline, Pixel color) {
    if (!makes_pixels()) return;
    continue_batch(white_);
    const double half_pixel = 0.5 / to_pixels().a;
    const auto add = [&](std::size_t index, double outward) {
        const Point before = outline[(index + outline.size() - 1) % outline.size()];
        const Point after = outline[(index + 1) % outline.size()];
        const Point place = outline[index % outline.size()] + lengthdir(outward, point_direction(before, after) - 90);
        vertices_.push_back(vertex(targets_.back().to_unit(place), {}, outward > 0 ? Pixel{} : color));
    };
    for (std::size_t i = 0; i < outline.size(); ++i) {
        add(0, -half_pixel), add(i, -half_pixel), add(i + 1, -half_pixel);
        add(i, -half_pixel), add(i, half_pixel), add(i + 1, half_pixel);
        add(i, -half_pixel), add(i + 1, half_pixel), add(i + 1, -half_pixel);
    }
}

void Graphics::clear(Pixel color) {
    if (!makes_pixels()) return;
    batches_.push_back({Batch::Work::clear, {.target = targets_.back().texture}, color, vertices_.size(), true});
}

void Graphics::copy(const TexturePtr& from, const TexturePtr& to) {
    if (!makes_pixels()) return;
    batches_.push_back({Batch::Work::copy, {.target = to, .texture = from}, {}, vertices_.size(), true});
    flush();
}

Surface Graphics::create_surface(double width, double height, bool cleared) {
    const TexturePtr texture =
        renderer_.create_texture(whole_pixels(width * surface_sharpness()), whole_pixels(height * surface_sharpness()));
    if (cleared) renderer_.clear(*texture, {});
    return {width, height, texture};
}

void Graphics::push_target(const Surface& surface, const Rect& view) {
    if (!surface) fatal("Drawing into a surface that does not exist.");
    targets_.push_back({surface.texture, unit_from(view)});
}

void Graphics::pop_target() {
    if (targets_.size() > 1) targets_.pop_back();
    // A surface outlives the frame, so what goes into it cannot be left undone.
    flush();
}

Transform Graphics::to_pixels() const {
    const Target& target = targets_.back();
    return Transform::placing({}, target.texture->width, target.texture->height) * target.to_unit;
}

const Shader& Graphics::shader(std::string_view name) {
    if (const auto found = shaders_.find(name); found != shaders_.end()) return found->second;
    const std::string source = files_.require(fmt::format("shaders/{}.frag", name), data_bytes::list);
    return shaders_.emplace(name, Shader{std::string(name), source}).first->second;
}

}  // namespace vm
