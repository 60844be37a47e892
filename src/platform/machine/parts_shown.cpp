/*
 * Copies rectangles of the back buffer to an X11 window through GLX, once offered_for has found a
 * current GLX context, both extensions and a renderer without acceleration.
 */
#include "platform/machine/parts_shown.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <epoxy/glx.h>

namespace vm {

struct PartsShown::Link {
    Display* display = nullptr;
    GLXDrawable drawable = 0;
};

PartsShown::PartsShown(std::unique_ptr<Link> link) : link_(std::move(link)) {}
// Defined here, where Link is complete, since unique_ptr must know the type to delete it.
PartsShown::~PartsShown() = default;

std::unique_ptr<PartsShown> PartsShown::offered_for(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the version before it fills the rest in, so it must be set first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    Display* display = info.info.x11.display;
    // The context may also have come by way of EGL, which offers none of this.
    if (!glXGetCurrentContext()) return {};
    const int screen = DefaultScreen(display);
    if (!epoxy_has_glx_extension(display, screen, "GLX_MESA_copy_sub_buffer") ||
        !epoxy_has_glx_extension(display, screen, "GLX_MESA_query_renderer")) {
        return {};
    }
    unsigned accelerated = 1;
    // A failed query offers nothing, just as an accelerated renderer does.
    if (!glXQueryCurrentRendererIntegerMESA(GLX_RENDERER_ACCELERATED_MESA, &accelerated) || accelerated) return {};
    return std::unique_ptr<PartsShown>(new PartsShown(std::make_unique<Link>(Link{display, info.info.x11.window})));
}

void PartsShown::show(std::span<const Rect> parts) {
    const auto whole = [](double value) { return static_cast<int>(value); };
    for (const Rect& part : parts) {
        // GLX counts y from the bottom, so top, the smaller y, is the box's lower edge.
        glXCopySubBufferMESA(link_->display, link_->drawable, whole(part.left), whole(part.top), whole(part.width()),
                             whole(part.height()));
    }
}

}  // namespace vm
