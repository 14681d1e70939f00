#pragma once
// QR-code pictures made on the device: the local test backend answers QR-code requests with
// one, as the backend would, as a PNG in a "data:image/png;base64," text.
#include <string>

namespace QuillfenZephylSDK {

class ZephylQRCodeImage {
public:
    static constexpr const char* DataTextPrefix = "data:image/png;base64,";

    // The PNG bytes of a QR code holding `content` (black modules on white, a four-module
    // quiet zone, `pixelsPerModule` pixels per module). Empty when the content cannot be encoded.
    static std::string CreatePng(const std::string& content, int pixelsPerModule = 4);
    // DataTextPrefix + the base64 text of CreatePng; empty when there is no PNG.
    static std::string CreatePngDataText(const std::string& content, int pixelsPerModule = 4);

    static std::string Base64(const std::string& bytes);
};

} // namespace QuillfenZephylSDK
