#pragma once

#include <array>

#include "platform/graphics/renderer.h"
#include "platform/names.h"

namespace vm {

// Needs a current OpenGL 3.3 context for as long as it or any of its textures lives.
class GlRenderer : public Renderer {
public:
    GlRenderer();
    ~GlRenderer() override;

    bool makes_pixels() const override { return true; }
    TexturePtr create_texture(int width, int height) override;
    void write(Texture& texture, int x, int y, const Image& image) override;
    Image read(const Texture& texture) override;
    void clear(Texture& target, Pixel color) override;
    void copy(const Texture& from, Texture& to) override;
    void copy(const Texture& from, Texture& to, std::span<const Rect> areas) override;
    void clip(const std::optional<Rect>& area) override;
    void mask(Texture& target, std::span<const Rect> areas) override;
    void draw(const DrawState& state, std::span<const Vertex> triangles) override;
    void prepare(const Shader& shader) override;
    void finish() override;
    void let_go_of_deleted() override;

    // Scales the picture into that area of a window of that size, and blacks the rest out. With parts, in the
    // window's pixels from its bottom left, only they are drawn, with what the whole would give them.
    void show(const Texture& picture, const Rect& area, int width, int height, std::span<const Rect> parts = {});

private:
    unsigned program(const Shader& shader);
    void use(const Shader& shader, const std::vector<Uniform>& uniforms);
    // Untextured and unblended, in the vertices' own colours.
    void draw_solid(Texture& target, std::span<const Vertex> triangles);

    unsigned vertex_array_ = 0;
    unsigned vertex_buffer_ = 0;
    ByName<unsigned> programs_;
    std::array<TexturePtr, 2> scratch_;
    std::vector<std::string> prepared_;
    std::optional<Rect> clip_;
    // The target that a mask keeps draws to, if any.
    const Texture* masked_ = nullptr;
};

}  // namespace vm
