/*
 * Blends a colour from a sorted key list by finding the first key at or after the asked time and
 * mixing it with the one before.
 */
#pragma once
// Colours along 0..1: linear between keys, the end keys' colours beyond them; white when empty.
#include "engine/core/Math.h"

#include <vector>

namespace QuillfenZephylSDK {

struct ZephylColorGradient {
    struct Key {
        float time = 0;
        engine::Color color = engine::Color::White();
    };
    std::vector<Key> keys;   // in increasing time

    engine::Color Evaluate(float t) const {
        if (keys.empty()) return engine::Color::White();
        if (t <= keys.front().time) return keys.front().color;
        for (size_t i = 1; i < keys.size(); ++i) {
            // Where two keys share a time, t equal to it takes the earlier key's colour, and a
            // later t blends onwards from the second.
            if (t > keys[i].time) continue;
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.time - a.time;
            // With keys at 0.2 and 0.6, t = 0.3 gives k = 0.1 / 0.4 = 0.25, a quarter of the way
            // to the later colour.
            const float k = span > 0 ? (t - a.time) / span : 1;
            return {a.color.r + (b.color.r - a.color.r) * k, a.color.g + (b.color.g - a.color.g) * k,
                    a.color.b + (b.color.b - a.color.b) * k, a.color.a + (b.color.a - a.color.a) * k};
        }
        return keys.back().color;
    }
};

} // namespace QuillfenZephylSDK
