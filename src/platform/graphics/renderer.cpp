/*
 * Makes textures that have a size but no pixels behind them.
 */
#include "platform/graphics/renderer.h"

namespace vm {

TexturePtr Renderer::create_texture(int width, int height) {
    auto texture = std::make_shared<Texture>();
    texture->width = width;
    texture->height = height;
    return texture;
}

}  // namespace vm
