#pragma once
#include <cstdint>
#include <string>

namespace engine {

// PNG encoding of plain pixel data, without a display.
class Png {
public:
    // The PNG file bytes of a `width` x `height` image given as rows of RGBA bytes, top row
    // first (4 * width * height bytes). Empty when the size is not positive or encoding fails.
    static std::string EncodeRgba(int width, int height, const uint8_t* rgba);
};

} // namespace engine
