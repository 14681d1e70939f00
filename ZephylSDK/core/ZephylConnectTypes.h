#pragma once
// The enumerations and media callbacks the facade declares, at namespace level so the
// records, the backends and the facade share them.
#include "ZephylSDK/core/ZephylText.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine { class Texture; }

namespace QuillfenZephylSDK {

enum class ZephylEnvironment : int32_t { Test = 0, Production = 1, LocalTest = 2 };

enum class ZephylRedemptionMethod : int32_t {
    CODE = 0, CODE_DYNAMIC = 1, URL_CODE = 2, URL_CODE_DYNAMIC = 3, QR_CODE = 4, QR_CODE_DYNAMIC = 5
};

enum class ZephylNotificationType : int32_t { UNKNOWN = 0, IN_GAME_REWARD = 1 };

// Which redemption sections may be shown.
enum class ZephylRedemptionDisplayFlags : uint32_t { None = 0, Visit = 1, Email = 2, Everything = 3 };
constexpr ZephylRedemptionDisplayFlags operator|(ZephylRedemptionDisplayFlags a, ZephylRedemptionDisplayFlags b) {
    return ZephylRedemptionDisplayFlags(uint32_t(a) | uint32_t(b));
}

// Answer of a record's texture request; the texture may be null.
using OnTextureGet = std::function<void(const std::string& cookie, engine::Texture* texture)>;
// Answer of a record's video request: the web URL, the local file URL and the looping flag.
using OnVideoGet = std::function<void(const std::string& cookie, const ZephylText& webURL, const ZephylText& fileURL, bool looping)>;

} // namespace QuillfenZephylSDK
