#include "platform/graphics/gl_renderer.h"

#include <epoxy/gl.h>

#include "platform/fatal.h"

namespace vm {
namespace {

// Both stay within GLSL ES 3.00, but for this first line.
constexpr std::string_view vertex_source = R"(#version 330 core
layout(location = 0) in vec2 place;
layout(location = 1) in vec2 texture_place;
layout(location = 2) in vec4 vertex_color;
out vec2 uv;
out vec4 tint;
void main() {
    uv = texture_place;
    tint = vertex_color;
    gl_Position = vec4(place * 2.0 - 1.0, 0.0, 1.0);
})";

constexpr std::string_view fragment_head = R"(#version 330 core
precision highp float;
uniform sampler2D picture;
in vec2 uv;
in vec4 tint;
out vec4 color;
#line 1
)";

const Shader plain{"plain", "void main() { color = texture(picture, uv) * tint; }"};
// Gives what a clear to the tint gives, where a clear cannot be kept to a mask.
const Shader solid{"solid", "void main() { color = tint; }"};

struct GlTexture : Texture {
    GLuint name = 0;
    mutable GLuint framebuffer = 0;
    // For a mask, made with its first one, and the number that the last mask marked it with.
    GLuint stencil = 0;
    int last_mark = 0;

    ~GlTexture() override {
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(1, &stencil);
        glDeleteTextures(1, &name);
    }
};

// An area's edges in whole pixels: the same for a copy, a clip and a mask, which must all keep to the same pixels.
struct WholePixels {
    GLint left, top, right, bottom;
};
WholePixels whole_pixels(const Rect& area) {
    const auto whole = [](double value) { return static_cast<GLint>(std::lround(value)); };
    return {whole(area.left), whole(area.top), whole(area.right), whole(area.bottom)};
}

// The two triangles of a box, each corner made from its place.
template <class Corner>
void add_box(std::vector<Vertex>& vertices, const Rect& box, Corner corner) {
    for (const auto& [x, y] : {std::pair{box.left, box.top},
                               {box.right, box.top},
                               {box.left, box.bottom},
                               {box.right, box.top},
                               {box.right, box.bottom},
                               {box.left, box.bottom}}) {
        vertices.push_back(corner(x, y));
    }
}

// For the bound texture, both ways.
void filter_by(GLint filter) {
    for (const GLenum way : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) glTexParameteri(GL_TEXTURE_2D, way, filter);
}

void bind_texture(const Texture& texture) { glBindTexture(GL_TEXTURE_2D, static_cast<const GlTexture&>(texture).name); }

void bind_framebuffer(GLenum role, const Texture& texture) {
    const auto& own = static_cast<const GlTexture&>(texture);
    const bool is_new = own.framebuffer == 0;
    if (is_new) glGenFramebuffers(1, &own.framebuffer);
    glBindFramebuffer(role, own.framebuffer);
    if (is_new) glFramebufferTexture2D(role, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, own.name, 0);
}

void attach_stage(GLuint program, GLenum stage, std::string_view source, std::string_view name) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        char message[1024] = "";
        glGetShaderInfoLog(shader, sizeof message, nullptr, message);
        fatal("The shader {} is damaged: {}", name, message);
    }
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

GLuint build_program(const Shader& shader) {
    const GLuint program = glCreateProgram();
    attach_stage(program, GL_VERTEX_SHADER, vertex_source, shader.name);
    attach_stage(program, GL_FRAGMENT_SHADER, std::string(fragment_head) + shader.source, shader.name);
    glLinkProgram(program);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) fatal("The shader {} is damaged: it does not link.", shader.name);
    return program;
}

void apply_blend(Blend blend) {
    blend == Blend::off ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
    if (blend == Blend::normal) glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (blend == Blend::add) glBlendFunc(GL_ONE, GL_ONE);
    if (blend == Blend::multiply) glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

GlRenderer::GlRenderer() {
    if (epoxy_gl_version() < 33) fatal("This game needs OpenGL 3.3, which this machine does not offer.");
    glGenVertexArrays(1, &vertex_array_);
    glGenBuffers(1, &vertex_buffer_);
    glBindVertexArray(vertex_array_);
    glBindBuffer(GL_ARRAY_BUFFER, vertex_buffer_);
    const auto attribute = [](GLuint index, GLint count, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
    };
    attribute(0, 2, GL_FLOAT, offsetof(Vertex, x));
    attribute(1, 2, GL_FLOAT, offsetof(Vertex, u));
    attribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    glDisable(GL_DITHER);
    for (TexturePtr& texture : scratch_) texture = create_texture(1, 1);
}

GlRenderer::~GlRenderer() {
    for (const auto& [name, program] : programs_) glDeleteProgram(program);
    glDeleteBuffers(1, &vertex_buffer_);
    glDeleteVertexArrays(1, &vertex_array_);
}

TexturePtr GlRenderer::create_texture(int width, int height) {
    auto texture = std::make_shared<GlTexture>();
    texture->width = width;
    texture->height = height;
    changed(*texture);
    glGenTextures(1, &texture->name);
    bind_texture(*texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    filter_by(GL_LINEAR);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glTexParameteri(GL_TEXTURE_2D, axis, GL_CLAMP_TO_EDGE);
    return texture;
}

void GlRenderer::write(Texture& texture, int x, int y, const Image& image) {
    changed(texture);
    bind_texture(texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
}

Image GlRenderer::read(const Texture& texture) {
    Image image(texture.width, texture.height);
    bind_framebuffer(GL_READ_FRAMEBUFFER, texture);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    return image;
}

void GlRenderer::clear(Texture& target, Pixel color) {
    if (masked_ == &target) {
        // A clear passes the stencil by: a quad over the whole target keeps to it.
        std::vector<Vertex> corners;
        add_box(corners, {0, 0, 1, 1}, [&](double x, double y) {
            return Vertex{static_cast<float>(x), static_cast<float>(y), 0, 0, color};
        });
        return draw_solid(target, corners);
    }
    changed(target);
    bind_framebuffer(GL_DRAW_FRAMEBUFFER, target);
    glClearColor(color.r / 255.F, color.g / 255.F, color.b / 255.F, color.a / 255.F);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlRenderer::copy(const Texture& from, Texture& to) {
    changed(to);
    bind_framebuffer(GL_READ_FRAMEBUFFER, from);
    bind_framebuffer(GL_DRAW_FRAMEBUFFER, to);
    const bool same_size = from.width == to.width && from.height == to.height;
    glBlitFramebuffer(0, 0, from.width, from.height, 0, 0, to.width, to.height, GL_COLOR_BUFFER_BIT,
                      same_size ? GL_NEAREST : GL_LINEAR);
}

void GlRenderer::copy(const Texture& from, Texture& to, std::span<const Rect> areas) {
    changed(to);
    bind_framebuffer(GL_READ_FRAMEBUFFER, from);
    bind_framebuffer(GL_DRAW_FRAMEBUFFER, to);
    // Unclipped, and with nothing to filter, a software renderer copies the rows as they are.
    glDisable(GL_SCISSOR_TEST);
    for (const Rect& area : areas) {
        const auto [left, top, right, bottom] = whole_pixels(area);
        glBlitFramebuffer(left, top, right, bottom, left, top, right, bottom, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    clip(clip_);
}

unsigned GlRenderer::program(const Shader& shader) {
    auto found = programs_.find(shader.name);
    if (found == programs_.end()) found = programs_.emplace(shader.name, build_program(shader)).first;
    return found->second;
}

void GlRenderer::use(const Shader& shader, const std::vector<Uniform>& uniforms) {
    const GLuint used = program(shader);
    glUseProgram(used);
    int unit = 0;
    for (const Uniform& uniform : uniforms) {
        const GLint location = glGetUniformLocation(used, uniform.name.c_str());
        if (uniform.texture) {
            glActiveTexture(GL_TEXTURE0 + ++unit);
            bind_texture(*uniform.texture);
            glUniform1i(location, unit);
        } else {
            const std::array setters{glUniform1fv, glUniform2fv, glUniform3fv, glUniform4fv};
            setters.at(uniform.values.size() - 1)(location, 1, uniform.values.data());
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::clip(const std::optional<Rect>& area) {
    clip_ = area;
    if (!area) return glDisable(GL_SCISSOR_TEST);
    // A texture's first row is the framebuffer's row 0.
    const auto [left, top, right, bottom] = whole_pixels(*area);
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, top, right - left, bottom - top);
}

void GlRenderer::draw_solid(Texture& target, std::span<const Vertex> triangles) {
    changed(target);
    bind_framebuffer(GL_DRAW_FRAMEBUFFER, target);
    glViewport(0, 0, target.width, target.height);
    glUseProgram(program(solid));
    glDisable(GL_BLEND);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size_bytes()), triangles.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
}

void GlRenderer::mask(Texture& target, std::span<const Rect> areas) {
    if (areas.empty()) {
        glDisable(GL_STENCIL_TEST);
        masked_ = nullptr;
        return;
    }
    auto& own = static_cast<GlTexture&>(target);
    bind_framebuffer(GL_DRAW_FRAMEBUFFER, own);
    if (own.stencil == 0) {
        glGenRenderbuffers(1, &own.stencil);
        glBindRenderbuffer(GL_RENDERBUFFER, own.stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, own.width, own.height);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, own.stencil);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        own.last_mark = 0xFF;
    }
    // The areas are marked in the stencil, which then lets through only what falls on this mask's marks. Each mask
    // marks with a number of its own, so the marks of those before need no clearing until the numbers run out.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    if (own.last_mark == 0xFF) {
        glClearStencil(0);
        glClearDepth(1);
        glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        own.last_mark = 0;
    }
    const GLint mark = ++own.last_mark;
    glStencilFunc(GL_ALWAYS, mark, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    std::vector<Vertex> corners;
    corners.reserve(areas.size() * 6);
    for (const Rect& area : areas) {
        const WholePixels edges = whole_pixels(area);
        add_box(corners, {1.0 * edges.left, 1.0 * edges.top, 1.0 * edges.right, 1.0 * edges.bottom},
                [&](double x, double y) {
                    return Vertex{static_cast<float>(x / own.width), static_cast<float>(y / own.height), 0, 0, {}};
                });
    }
    draw_solid(own, corners);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, mark, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    masked_ = &target;
}

void GlRenderer::draw(const DrawState& state, std::span<const Vertex> triangles) {
    changed(*state.target);
    bind_framebuffer(GL_DRAW_FRAMEBUFFER, *state.target);
    glViewport(0, 0, state.target->width, state.target->height);
    use(state.shader ? *state.shader : plain, state.uniforms);
    bind_texture(*state.texture);
    apply_blend(state.blend);
    if (state.alpha_protected) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size_bytes()), triangles.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
    if (state.alpha_protected) glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // A bound texture stays in memory even after it is deleted: the shader's own samplers too.
    const auto samplers =
        std::ranges::count_if(state.uniforms, [](const Uniform& uniform) { return uniform.texture != nullptr; });
    for (int unit = 1; unit <= samplers; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GlRenderer::prepare(const Shader& shader) {
    if (std::ranges::find(prepared_, shader.name) != prepared_.end()) return;
    prepared_.push_back(shader.name);
    // A software renderer's code also depends on whether a picture's sides are powers of two: these are not, as
    // those of surfaces and snapshots mostly are not.
    const TexturePtr target = create_texture(13, 11);
    const TexturePtr picture = create_texture(11, 13);
    clear(*picture, {});
    std::vector<Uniform> samplers;
    const GLuint its = program(shader);
    GLint count = 0;
    glGetProgramiv(its, GL_ACTIVE_UNIFORMS, &count);
    for (GLuint index = 0; index < static_cast<GLuint>(count); ++index) {
        char name[256] = "";
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(its, index, sizeof name, nullptr, &size, &type, name);
        if (type == GL_SAMPLER_2D && std::string_view(name) != "picture") samplers.push_back({name, {}, picture});
    }
    const Pixel half{128, 128, 128, 128};
    const Vertex corner[3] = {{0, 0, 0, 0, half}, {1, 0, 1, 0, half}, {0, 1, 0, 1, half}};
    for (const Shader* used : {&shader, &plain}) {
        for (const Blend blend : {Blend::normal, Blend::off}) {
            for (const bool alpha_protected : {false, true}) {
                const std::vector<Uniform> uniforms = used == &shader ? samplers : std::vector<Uniform>{};
                draw({target, picture, blend, alpha_protected, used, uniforms}, corner);
            }
        }
    }
    glFinish();
}

void GlRenderer::finish() { glFinish(); }

void GlRenderer::let_go_of_deleted() {
    // A software renderer keeps a deleted texture while its sampler still points at it, or one of its last few
    // passes read or wrote it. A draw from a texture of our own, and a few passes over nothing, free what it kept.
    const Pixel white{255, 255, 255, 255};
    const Vertex corner[3] = {{0, 0, 0, 0, white}, {1, 0, 1, 0, white}, {0, 1, 0, 1, white}};
    draw({.target = scratch_[1], .texture = scratch_[0]}, corner);
    for (int pass = 0; pass < 16; ++pass) clear(*scratch_[pass % 2], {});
    glFinish();
}

void GlRenderer::show(const Texture& picture, const Rect& area, int width, int height, std::span<const Rect> parts) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    // The window's rows run from the bottom up, so its top bar lies at the end of its rows.
    const auto whole = [](double value) { return static_cast<GLint>(value); };
    const GLint left = whole(area.left), top = whole(area.top), right = whole(area.right), bottom = whole(area.bottom);
    const Rect shown{1.0 * left, 1.0 * top, 1.0 * right, 1.0 * bottom};
    std::vector<Rect> all;
    if (parts.empty()) {
        // Only the bars are cleared: the picture covers the rest.
        glClearColor(0, 0, 0, 1);
        glEnable(GL_SCISSOR_TEST);
        for (const std::array<GLint, 4> bar :
             {std::array{0, 0, left, height}, std::array{right, 0, width - right, height}, std::array{0, 0, width, top},
              std::array{0, bottom, width, height - bottom}}) {
            if (bar[2] <= 0 || bar[3] <= 0) continue;
            glScissor(bar[0], bar[1], bar[2], bar[3]);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        all.push_back(shown);
        parts = all;
    }
    // All that is shown anew goes in one draw. Every part reads the picture where the whole scaled over the area
    // would, its first row at the area's bottom edge as the window counts: the bars are there already.
    std::vector<Vertex> corners;
    corners.reserve(parts.size() * 6);
    const Pixel white{255, 255, 255, 255};
    const auto corner = [&](double x, double y) {
        return Vertex{static_cast<float>(x / width), static_cast<float>(y / height),
                      static_cast<float>((x - shown.left) / shown.width()),
                      static_cast<float>((shown.bottom - y) / shown.height()), white};
    };
    for (const Rect& part : parts) {
        const Rect in = part.clipped(shown);
        if (!in.empty()) add_box(corners, in, corner);
    }
    if (corners.empty()) return;
    // At the picture's own size each window pixel takes its own pixel, unfiltered.
    const bool same_size = picture.width == right - left && picture.height == bottom - top;
    use(plain, {});
    bind_texture(picture);
    if (same_size) filter_by(GL_NEAREST);
    apply_blend(Blend::off);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(Vertex)), corners.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners.size()));
    filter_by(GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    clip(clip_);
}

}  // namespace vm
