#include "platform/machine/window.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "platform/fatal.h"
#include "platform/graphics/damage.h"
#include "platform/graphics/gl_renderer.h"
#include "platform/machine/parts_shown.h"

#ifdef __SANITIZE_ADDRESS__
// Keeps the graphics driver loaded to the end. Once it is unloaded, all that it still holds would count as our leak.
extern "C" int dlclose(void* /*library*/) { return 0; }
// SDL never shuts its message bus down.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1"; }
#endif

namespace vm {
namespace {

// The software renderer spreads each frame's drawing over threads, by default one for every core, and wakes them all
// for each picture that it draws. Where only a few small things change, waking them cost more than the drawing: with
// half as many, the screens where little moves take a third less of the processor, and the dearest frames come no
// later. What the player has set stands.
void share_software_drawing([[maybe_unused]] unsigned cores) {
#ifdef __linux__
    if (cores > 2) setenv("LP_NUM_THREADS", std::to_string(cores / 2).c_str(), 0);
#endif
}

// What is shown anew goes to the screen in no more boxes than so many.
constexpr std::size_t most_put = 8;

}  // namespace

Window::Window(Mode mode, const char* title, int width, int height) {
    if (mode == Mode::off_screen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (mode == Mode::off_screen) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    share_software_drawing(std::thread::hardware_concurrency());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fatal("Cannot open a window: {}", SDL_GetError());
    if (mode == Mode::on_screen && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
        fatal("Cannot open a window: there is no display.");
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    if (!context_) {
        const std::string reason = SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        fatal("This game needs OpenGL 3.3, which this machine does not offer ({}).", reason);
    }
    // The loop keeps its own pace, and the display's must not hold the loading room back.
    SDL_GL_SetSwapInterval(0);
    SDL_SetWindowMinimumSize(window_, 480, 270);
    gl_ = std::make_unique<GlRenderer>();
    renderer_ = gl_.get();
    parts_shown_ = PartsShown::offered_for(window_);
}

Window::~Window() {
    parts_shown_.reset();
    gl_.reset();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

Rect Window::picture_area(double aspect) const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    // Within a pixel or two of the right shape, the whole window is used.
    double w = std::min<double>(width, std::round(height * aspect));
    double h = std::min<double>(height, std::round(width / aspect));
    if (width - w <= 2 && height - h <= 2) w = width, h = height;
    return Rect::sized(std::floor((width - w) / 2), std::floor((height - h) / 2), std::max(w, 1.0), std::max(h, 1.0));
}

void Window::present(const Texture& picture, const Rect& area, std::uint64_t parts_over, std::span<const Rect> parts) {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    Shown now{&picture, picture.version, {area.left, area.top, area.right, area.bottom}, width, height};
    const Shown before = std::exchange(shown_, now);
    if (before == now) return;
    now.version = parts_over;
    if (parts_shown_ && back_buffer_holds_shown_ && before == now && !parts.empty()) {
        const std::vector<Rect> drawn =
            shown_anew(parts, {1.0 * picture.width, 1.0 * picture.height}, area, {1.0 * width, 1.0 * height});
        gl_->show(picture, area, width, height, drawn);
        // Each box put on the screen is a call of its own, and the pixels between the parts are there already.
        return parts_shown_->show(gathered(drawn, 4, most_put));
    }
    gl_->show(picture, area, width, height);
    SDL_GL_SwapWindow(window_);
    // The back buffer took the window's size at the swap before, and keeps it, and its pixels, until the next.
    back_buffer_holds_shown_ = swapped_size_ == std::pair{width, height};
    swapped_size_ = {width, height};
}

}  // namespace vm
