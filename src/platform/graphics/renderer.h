#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/formats/image.h"
#include "platform/geometry.h"

namespace vm {

// Pixels in video memory, with premultiplied alpha and row 0 on top.
struct Texture {
    int width = 0;
    int height = 0;
    // Set anew by every change of its pixels, to a value that no texture of its renderer has had before: equal
    // versions of one texture mean the same pixels.
    std::uint64_t version = 0;

    virtual ~Texture() = default;
};
using TexturePtr = std::shared_ptr<Texture>;

enum class Blend { normal, add, multiply, off };

// x and y run from 0 to 1 across the target, u and v across the texture.
struct Vertex {
    float x, y, u, v;
    Pixel color;
};

// A fragment shader. It gets `uniform sampler2D picture`, `in vec2 uv` and `in vec4 tint`, and writes the
// premultiplied `out vec4 color`.
struct Shader {
    std::string name;
    std::string source;
};

struct Uniform {
    std::string name;
    std::vector<float> values;
    TexturePtr texture;  // for a sampler

    bool operator==(const Uniform&) const = default;
};

struct DrawState {
    TexturePtr target;
    TexturePtr texture;
    Blend blend = Blend::normal;
    bool alpha_protected = false;
    const Shader* shader = nullptr;
    std::vector<Uniform> uniforms;
    bool out_of_snapshots = false;  // left out of the room's record, and so of snapshots of the room

    bool operator==(const DrawState&) const = default;
};

// Turns triangles into pixels. This base class is the renderer that discards them.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual bool makes_pixels() const { return false; }
    // Its pixels are undefined until it is cleared, written or drawn into.
    virtual TexturePtr create_texture(int width, int height);
    virtual void write(Texture& /*texture*/, int /*x*/, int /*y*/, const Image& /*image*/) {}
    virtual Image read(const Texture& texture) { return {texture.width, texture.height}; }
    virtual void clear(Texture& /*target*/, Pixel /*color*/) {}
    virtual void copy(const Texture& /*from*/, Texture& /*to*/) {}
    // Copies those areas of a texture, in whole pixels from its top left, to the same places in another of its size,
    // pixel for pixel, past any mask.
    virtual void copy(const Texture& /*from*/, Texture& /*to*/, std::span<const Rect> /*areas*/) {}
    // Keeps the clears and draws that follow within that area of their target, in whole pixels from its top left,
    // until it is called with none.
    virtual void clip(const std::optional<Rect>& /*area*/) {}
    // Keeps what the clears and draws that follow leave in that target to those areas, in whole pixels from its top
    // left, until it is called with none: many small areas, where a clip would have to take in all between them.
    virtual void mask(Texture& /*target*/, std::span<const Rect> /*areas*/) {}
    // One draw call.
    virtual void draw(const DrawState& /*state*/, std::span<const Vertex> /*triangles*/) {}
    // Builds the code of every way of drawing with the shader, with its samplers, and of plain drawing, ahead of its
    // first use, where a software renderer would otherwise stall on each of them in turn.
    virtual void prepare(const Shader& /*shader*/) {}
    // Returns when all drawing has really been done.
    virtual void finish() {}
    // Returns when the memory of the textures deleted so far is free again.
    virtual void let_go_of_deleted() {}

protected:
    // Each change of a texture's pixels calls it.
    void changed(Texture& texture) { texture.version = ++changes_; }

private:
    std::uint64_t changes_ = 0;
};

}  // namespace vm
