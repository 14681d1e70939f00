#pragma once
// The backend's answer envelope: {"response_code", "message", "data", ...}.
#include "ZephylSDK/core/ZephylAPIResponse.h"
#include "ZephylSDK/core/ZephylConnectResponseCode.h"
#include "ZephylSDK/core/records/ZephylJson.h"

#include <optional>
#include <string_view>
#include <vector>

namespace QuillfenZephylSDK {

class ZephylServerAPIResponse {
public:
    std::optional<ZephylJson> Json;   // the parsed body, when it parsed
    ZephylConnectResponseCode ResponseCode = ZephylConnectResponseCode::EUnknown;
    ZephylText Message = std::string();   // null when the root had no "message"

    ZephylServerAPIResponse(ZephylConnectResponseCode responseCode, ZephylText message)
        : ResponseCode(responseCode), Message(std::move(message)) {}
    // Answers nesting arrays and objects deeper than this are refused before they are parsed.
    static constexpr int MaxNestingDepth = 64;

    // Reads a body text. Empty or unparsable bodies, bodies nested deeper than
    // MaxNestingDepth and a null root give EUnknown. Byte sequences that are not UTF-8 are
    // read as U+FFFD.
    explicit ZephylServerAPIResponse(const std::string& body);

    // The text with every byte that does not belong to a well-formed UTF-8 sequence
    // replaced by U+FFFD.
    static std::string ReplaceInvalidUtf8(std::string_view text);
    // True when arrays and objects in the JSON text nest deeper than `limit`.
    static bool NestsDeeperThan(std::string_view json, int limit);

    // A root member, or null (absent, JSON null, or no object root).
    const ZephylJson* Root(const char* key) const;

    // A code name in any letter case with or without underscores, or its number.
    static ZephylConnectResponseCode ParseResponseCode(const ZephylJson* node);

    template <class T> static ZephylAPIResponse<T> PopulateCommonAPIResponseInfo(const ZephylServerAPIResponse& r) {
        return ZephylAPIResponse<T>(T{}, r.ResponseCode, r.Message);
    }

    // The children of a `data` node: an object's member values or an array's elements, in
    // order; none for a null, empty or plain node.
    static std::vector<const ZephylJson*> Children(const ZephylJson* data);

    // One ad-settings limit: off (0) for a null node; else on, with the node's value read as a
    // JSON number (0, and an error logged, when it is not one).
    static void ParseMaxThreshold(const ZephylJson* node, bool& enabled, float& threshold);
};

} // namespace QuillfenZephylSDK
