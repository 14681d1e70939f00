/*
 * Captures a UI rectangle from the screen to a PNG file, then rebuilds the picture from a Base64
 * round trip. DoIt asks for a drawn frame and starts Capture, which waits for that frame's end,
 * reads the pixels, writes the file and decodes the texture. A failure before the decoding is
 * logged and ends the routine, leaving the earlier image in place.
 */
#include "game/core/dev/ShareScreenshot.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/core/util/ScreenCapture.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace Korvella::Core {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

std::filesystem::path ShareScreenshot::FilePath() { return engine::Paths::dataPath() / "ScreenShot.png"; }

// Three bytes become four characters, and a short last group is padded with '='. The single byte
// "A" (65) splits into 16 and 16, giving "QQ==".
std::string ShareScreenshot::ToBase64(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // The cast to uint8_t comes first because char may be signed, and a byte such as 0xFF
        // would otherwise spread ones over the higher bits.
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 2]));
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? kAlphabet[n & 63] : '=');
    }
    return out;
}

std::optional<std::string> ShareScreenshot::FromBase64(const std::string& text) {
    if (text.size() % 4 != 0) return std::nullopt;
    auto value = [](char c) -> int {
        const char* p = std::strchr(kAlphabet, c);
        // strchr also finds the terminating null, so c is tested to keep an embedded null byte
        // from counting as value 64.
        return c && p ? int(p - kAlphabet) : -1;
    };
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        // Padding counts only in the last group; an '=' anywhere earlier has no value and makes
        // the text invalid.
        int pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        // Refuses a '=' followed by an ordinary character, as in "QQ=A".
        if (pad == 1 && text[i + 2] == '=') return std::nullopt;
        uint32_t n = 0;
        for (int k = 0; k < 4; ++k) {
            int v = k >= 4 - pad ? 0 : value(text[i + size_t(k)]);
            if (v < 0) return std::nullopt;
            n = n << 6 | uint32_t(v);
        }
        out.push_back(char((n >> 16) & 0xFF));
        // Padding marks bytes that were never there: "QQ==" yields one byte, a single '=' yields
        // two.
        if (pad < 2) out.push_back(char((n >> 8) & 0xFF));
        if (pad < 1) out.push_back(char(n & 0xFF));
    }
    return out;
}

void ShareScreenshot::Awake() {
    if (auto* c = car.lock())
        if (!gameData->allCars.empty()) c->SetBody(gameData->allCars.front().Get());
}

void ShareScreenshot::DoIt() {
    // The frame read at its end must be drawn, headless too.
    ScreenCapture::RequestDraw();
    StartRoutine(Capture());
}

engine::Routine ShareScreenshot::Capture() {
    engine::Log::Info("1");
    co_await engine::WaitForEndOfFrame{};
    auto* rect = rectToCapture.lock();
    if (!rect) {
        engine::Log::Error("No rectangle to capture");
        co_return;
    }
    engine::Rect r = rect->rect();
    width = int(std::lround(r.width));
    height = int(std::lround(r.height));
    glm::vec3 position = rect->transform().position();
    // The position is taken as the rectangle's centre, so half the size is subtracted to reach the
    // corner. The halving is integer division: a width of 101 shifts by 50.
    int x = int(std::floor(position.x - float(width / 2)));
    int y = int(std::floor(position.y - float(height / 2)));

    std::string png = ScreenCapture::Png(x, y, width, height);
    if (png.empty()) {
        engine::Log::Error("Could not read the screen for the screenshot");
        co_return;
    }
    if (png.empty() || !engine::Files::WriteAll(FilePath(), png)) {
        engine::Log::Error("Could not write " + FilePath().string());
        co_return;
    }
    std::optional<std::string> back = FromBase64(ToBase64(png));
    // The decoded string owns the bytes and the span only views them, so back must live through
    // this call.
    if (back) image = engine::Texture::LoadImage(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(back->data()), back->size()));
    engine::Log::Info("2");
}

} // namespace Korvella::Core
