#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vm {

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    friend constexpr bool operator==(Pixel, Pixel) = default;
};

// Rows from the top down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Image() = default;
    Image(int w, int h, Pixel fill = {}) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}

    Pixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Fatal when the bytes are no whole PNG; `name` is for that message.
Image decode_png(std::string_view bytes, std::string_view name);
std::string encode_png(const Image& image);

}  // namespace vm
