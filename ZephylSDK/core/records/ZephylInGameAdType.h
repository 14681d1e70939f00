#pragma once
#include <cstdint>

namespace QuillfenZephylSDK {

// Where ad creatives come from: the answer's own (Server) or generated test creatives.
enum class ZephylInGameAdType : int32_t { Server = 0, LocalTest = 1 };

} // namespace QuillfenZephylSDK
