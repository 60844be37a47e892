#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>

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
    // unless the window has lost it. Where the window shows the picture's version `parts_over`, and the picture has
    // changed since in those parts alone (in its own pixels), only they may be shown anew.
    void present(const Texture& picture, const Rect& area, std::uint64_t parts_over = 0,
                 std::span<const Rect> parts = {});
    // The window's contents were lost or changed size: the next picture is shown, even the same one.
    void show_again() { shown_ = {}; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<class GlRenderer> gl_;
    std::unique_ptr<class PartsShown> parts_shown_;
    Renderer* renderer_ = nullptr;
    struct Shown {
        const Texture* picture = nullptr;
        std::uint64_t version = 0;
        std::array<double, 4> area{};
        int width = 0, height = 0;

        bool operator==(const Shown&) const = default;
    };
    Shown shown_;
    // Where parts may be shown: the window's size at the last swap, and whether the back buffer holds what the
    // window shows.
    std::pair<int, int> swapped_size_;
    bool back_buffer_holds_shown_ = false;
};

}  // namespace vm
