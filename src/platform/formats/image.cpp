/*
 * Turns PNG bytes into an Image and back, with SDL surfaces as the step between. Both ways use
 * four bytes a pixel in R, G, B, A order, and both end in FatalError when SDL reports a failure.
 */
#include "platform/formats/image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "platform/fatal.h"

namespace vm {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The codec starts itself on first use, which is not safe from several threads at once.
void start_codec() {
    static const int started = IMG_Init(IMG_INIT_PNG);
    static_cast<void>(started);
}

}  // namespace

Image decode_png(std::string_view bytes, std::string_view name) {
    start_codec();
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the loader free `source`, whether it succeeds or not.
    SurfacePtr surface(source ? IMG_LoadTyped_RW(source, 1, "PNG") : nullptr, SDL_FreeSurface);
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!surface) fatal("The picture {} is damaged.", name);

    Image image(surface->w, surface->h);
    for (int y = 0; y < image.height; ++y) {
        // Rows are copied singly because a surface may pad them: pitch can exceed width * 4.
        SDL_memcpy(&image.at(0, y), static_cast<const char*>(surface->pixels) + y * surface->pitch, image.width * 4);
    }
    return image;
}

std::string encode_png(const Image& image) {
    start_codec();
    // The surface borrows the image's pixels and does not free them, so `image` must outlive it.
    const SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(image.pixels.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    std::string bytes;
    SDL_RWops sink{};
    sink.hidden.unknown.data1 = &bytes;
    sink.write = [](SDL_RWops* self, const void* data, std::size_t size, std::size_t count) {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    // The 0 leaves `sink` alone, as it lives on the stack.
    if (!surface || IMG_SavePNG_RW(surface.get(), &sink, 0) != 0) fatal("Cannot encode a picture: {}", SDL_GetError());
    return bytes;
}

}  // namespace vm
