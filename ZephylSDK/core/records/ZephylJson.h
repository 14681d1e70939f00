#pragma once
// The SDK's JSON tree. Objects keep their members in the order they were written or read:
// request bodies go out in insertion order, and answers are walked in the backend's order.
#include <nlohmann/json.hpp>

namespace QuillfenZephylSDK {

using ZephylJson = nlohmann::ordered_json;

} // namespace QuillfenZephylSDK
