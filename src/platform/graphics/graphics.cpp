#include "platform/graphics/graphics.h"

#include <future>

#include "platform/fatal.h"

namespace vm {
namespace {

const Shader silhouette_shader{"silhouette", "void main() { color = tint * texture(picture, uv).a; }"};

constexpr std::size_t bands_decoded_at_once = 8;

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
    set_pixel_size(1366, 768);
    targets_.push_back({screen.texture, {}});
}

void Graphics::set_pixel_size(int width, int height) {
    if (display_ && display_->width == width && display_->height == height) return;
    flush();
    // The old picture is carried over, since a pause may take its snapshot before the next one is drawn.
    for (TexturePtr* texture : {&screen.texture, &display_}) {
        const TexturePtr old = std::exchange(*texture, renderer_.create_texture(width, height));
        old ? renderer_.copy(*old, **texture) : renderer_.clear(**texture, {});
    }
}

void Graphics::begin_room(const Rect& view, Color background) {
    batches_.clear();
    vertices_.clear();
    draw_calls_ = 0;
    targets_.assign(1, {screen.texture, unit_from(view)});
    clear(premultiplied(background, 1));
}

void Graphics::begin_gui(Point gui_size) {
    targets_.assign(1, {display_, unit_from({0, 0, gui_size.x, gui_size.y})});
    if (!makes_pixels()) return;
    batches_.push_back({Batch::Work::copy, {.target = display_, .texture = screen.texture}, {}, vertices_.size()});
}

const Texture& Graphics::finished_picture() {
    flush();
    return *display_;
}

Image Graphics::screenshot() {
    Image image = renderer_.read(finished_picture());
    for (Pixel& pixel : image.pixels) pixel.a = 255;
    return image;
}

void Graphics::flush() {
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        const Batch& batch = batches_[i];
        const std::size_t end = i + 1 < batches_.size() ? batches_[i + 1].first_vertex : vertices_.size();
        switch (batch.work) {
            case Batch::Work::clear: renderer_.clear(*batch.state.target, batch.color); break;
            case Batch::Work::copy: renderer_.copy(*batch.state.texture, *batch.state.target); break;
            case Batch::Work::draw:
                renderer_.draw(batch.state, std::span(vertices_).subspan(batch.first_vertex, end - batch.first_vertex));
                break;
        }
    }
    batches_.clear();
    vertices_.clear();
}

TexturePtr Graphics::load_page(const std::string& group, const Page& page) {
    TexturePtr texture = renderer_.create_texture(page.width, page.height);
    std::vector<std::future<Image>> decoding;
    for (std::size_t band = 0; band < page.bands.size(); ++band) {
        while (decoding.size() < std::min(page.bands.size(), band + bands_decoded_at_once)) {
            const std::string file = fmt::format("art/{}/{}", group, page.bands[decoding.size()]);
            decoding.push_back(std::async(std::launch::async, decode_png, files_.require(file), file));
        }
        renderer_.write(*texture, 0, static_cast<int>(band) * Page::band_height, decoding[band].get());
    }
    return texture;
}

bool Graphics::upload(const std::string& group) {
    if (pages_.contains(group)) return false;
    std::vector<TexturePtr> textures;
    for (const Page& page : sprites_.pages(group)) textures.push_back(makes_pixels() ? load_page(group, page) : white_);
    pages_.emplace(group, std::move(textures));
    return true;
}

void Graphics::drop_pages() {
    // Batches that wait would hold the old pages in memory while the new ones come in.
    flush();
    pages_.clear();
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
    if (!batches_.empty() && batches_.back().work == Batch::Work::draw) {
        const DrawState& last = batches_.back().state;
        if (last.texture == texture && last.target == targets_.back().texture && last.blend == pen.blend &&
            last.alpha_protected == pen.alpha_protected && last.shader == used && last.uniforms == pen.uniforms) {
            return;
        }
    }
    batches_.push_back({Batch::Work::draw,
                        {targets_.back().texture, texture, pen.blend, pen.alpha_protected, used, pen.uniforms},
                        {},
                        vertices_.size()});
    ++draw_calls_;
}

void Graphics::draw_quad(const TexturePtr& texture, const Rect& source, const Rect& box, const Transform& place,
                         Pixel color) {
    if (!makes_pixels() || (color.a == 0 && pen.blend != Blend::off)) return;
    const Transform to_unit = targets_.back().to_unit * place;
    const Rect covered = to_unit(box).clipped({0, 0, 1, 1});
    if (covered.empty()) return;
    // A picture that replaces the whole display, such as a pause's snapshot, makes all that came before it needless.
    const bool replaces = pen.blend == Blend::off && !pen.alpha_protected && !pen.shader && texture != screen.texture;
    if (replaces && targets_.back().texture == display_ && to_unit.upright() &&
        equal(covered.width() * covered.height(), 1)) {
        batches_.clear();
        vertices_.clear();
    }
    continue_batch(texture);
    const Vertex corners[] = {
        vertex(to_unit(Point{box.left, box.top}), {source.left, source.top}, color),
        vertex(to_unit(Point{box.right, box.top}), {source.right, source.top}, color),
        vertex(to_unit(Point{box.right, box.bottom}), {source.right, source.bottom}, color),
        vertex(to_unit(Point{box.left, box.bottom}), {source.left, source.bottom}, color),
    };
    for (const int corner : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[corner]);
}

void Graphics::draw_picture(const Sprite& sprite, const Picture& picture, const Transform& place, Color color,
                            double alpha) {
    const TexturePtr& texture = page(sprite, picture);
    if (picture.page < 0 || !makes_pixels()) return;
    const Rect source = Transform::placing({}, 1.0 / texture->width, 1.0 / texture->height)(picture.source);
    const Pixel tint = premultiplied(silhouette.value_or(color), alpha);
    // Turned pieces could leave hairline cracks between them.
    if (picture.pieces.empty() || !place.upright()) return draw_quad(texture, source, picture.bounds, place, tint);
    for (const Rect& piece : picture.pieces) {
        draw_quad(texture, fraction_of(source, piece), fraction_of(picture.bounds, piece), place, tint);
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
    batches_.push_back({Batch::Work::clear, {.target = targets_.back().texture}, color, vertices_.size()});
}

Surface Graphics::create_surface(double width, double height) {
    const auto pixels = [](double count) { return std::max(1, static_cast<int>(std::lround(count))); };
    const TexturePtr texture = renderer_.create_texture(pixels(width * display_->width / screen.width),
                                                        pixels(height * display_->height / screen.height));
    renderer_.clear(*texture, {});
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
    const std::string source = files_.require(fmt::format("shaders/{}.frag", name));
    return shaders_.emplace(name, Shader{std::string(name), source}).first->second;
}

}  // namespace vm
