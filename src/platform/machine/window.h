#pragma once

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
    // Shows the picture in that area, with black bars around it.
    void present(const Texture& picture, const Rect& area);

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<class GlRenderer> gl_;
    Renderer* renderer_ = nullptr;
};

}  // namespace vm
