#pragma once
// Makes a texture from base64 PNG text (the backend's QR-code images).
#include "ZephylSDK/core/cache/TextureFormat.h"
#include "ZephylSDK/core/ZephylText.h"

#include <memory>

namespace engine { class Texture; }

namespace QuillfenZephylSDK {

class PNGUtils {
public:
    static constexpr const char* Base64PNGPrefix = "data:image/png;base64,";

    // Null for empty text, text that is not base64, or bytes that are not a PNG or JPEG image
    // of a size the SDK decodes. The caller owns the texture.
    static std::shared_ptr<engine::Texture> CreateTextureFromBase64PNG(const ZephylText& base64Png, TextureFormat format,
                                                                       bool mipChain);
};

} // namespace QuillfenZephylSDK
