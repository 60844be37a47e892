#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/graphics/renderer.h"

struct SDL_Window;

namespace vm {

// A window with an OpenGL 3.3 context, and the renderer that draws with it. Fatal when the machine has none.
class Window {
public:
    enum class Mode { on_screen, off_screen };

    Window(Mode mode, const char* title, int width, int height);
    Window(const Window&) = delete;
    ~Window();

    Renderer& renderer() { return *renderer_; }
    SDL_Window* handle() { return window_; }

    // The largest area of that shape, centred, in the window's pixels.
    Rect picture_area(double aspect) const;
    // Shows the picture in that area, with black bars around it. What the window shows already is not shown again,
    // unless the window has lost it.
    void present(const Texture& picture, const Rect& area);
    // The window's contents were lost or changed size: the next picture is shown, even the same one.
    void show_again() { shown_ = {}; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<class GlRenderer> gl_;
    Renderer* renderer_ = nullptr;
    struct Shown {
        const Texture* picture = nullptr;
        std::uint64_t version = 0;
        std::array<double, 4> area{};
        int width = 0, height = 0;

        bool operator==(const Shown&) const = default;
    };
    Shown shown_;
};

}  // namespace vm
