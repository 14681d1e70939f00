#pragma once
// The reading modes of the backend's JSON fields. In every mode but id-text an absent key
// and a JSON null read alike.
#include "ZephylSDK/core/records/ZephylJson.h"
#include "ZephylSDK/core/ZephylText.h"

#include <cstdint>
#include <string_view>

namespace QuillfenZephylSDK {

class ZephylJsonReader {
public:
    // The member `key` of an object; null when the node is no object, the key is absent or
    // its value is JSON null.
    static const ZephylJson* Get(const ZephylJson& obj, const char* key);
    // A node as text: a string's characters, a number's digits, a boolean as "True" or
    // "False", "" for an object or array; null for a null node.
    static ZephylText NodeText(const ZephylJson* node);

    static ZephylText Text(const ZephylJson& obj, const char* key) { return NodeText(Get(obj, key)); }
    // As Text, but an absent key gives "" and a JSON null the four letters "null".
    static ZephylText IdText(const ZephylJson& obj, const char* key);
    // As Text, then null when empty or "null" in any letter case.
    static ZephylText Url(const ZephylJson& obj, const char* key);
    // True only for "true" in any letter case (a JSON true or the string).
    static bool Flag(const ZephylJson& obj, const char* key);
    // "yyyy-MM-dd HH:mm:ss" as ticks; `fallback` when absent or unreadable.
    static int64_t Date(const ZephylJson& obj, const char* key, int64_t fallback = 0);
    // A number, or a text holding one, truncated toward zero; 0 otherwise.
    static int32_t Int(const ZephylJson& obj, const char* key) { return NodeInt(Get(obj, key)); }
    static float Float(const ZephylJson& obj, const char* key) { return NodeFloat(Get(obj, key)); }

    static int32_t NodeInt(const ZephylJson* node);
    static float NodeFloat(const ZephylJson* node);
    // The numeric value of a number or of a text holding a number in invariant notation.
    static bool TryNumber(const ZephylJson* node, double& value);
    static bool TryParseInvariantNumber(std::string_view text, double& value);
};

} // namespace QuillfenZephylSDK
