#pragma once

#include <memory>
#include <span>

#include "platform/geometry.h"

struct SDL_Window;

namespace vm {

// Puts parts of a window's back buffer on the screen, and leaves the back buffer as it was: so it keeps the whole
// picture, and a frame that changed a few places need draw and show no more than those. Offered only where a
// software renderer draws the window, whose every pixel shown costs the processor, and whose back buffer keeps its
// pixels across a swap too, and takes the window's new size only at a swap; a graphics card shows the whole window
// for next to nothing.
class PartsShown {
public:
    // None where the window's context does not offer it.
    static std::unique_ptr<PartsShown> offered_for(SDL_Window* window);
    ~PartsShown();

    // In the window's pixels, from its bottom left.
    void show(std::span<const Rect> parts);

private:
    struct Link;
    explicit PartsShown(std::unique_ptr<Link> link);
    std::unique_ptr<Link> link_;
};

}  // namespace vm
