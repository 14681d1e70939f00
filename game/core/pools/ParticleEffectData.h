#pragma once
// The look of one pooled particle effect (assets/Particles/...): a single burst of
// particles that fly out from the effect's position, change colour and size, and die.
//
//   {"sprite": "Particles/sparkle", "count": 8, "lifetime": 0.45, "speed": 3.5, "size": 0.35,
//    "color": "#FFE27A", "endColor": "#FFFFFF00", "endSize": 0.4}
#include "engine/core/Assets.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

#include <string>

namespace Korvella::Core {

struct ParticleEffectData {
    std::string sprite;                          // "Sheet/name", white so that `color` tints it
    int count = 10;                              // particles in the burst
    float lifetime = 0.5f;                       // seconds each particle lives
    float speed = 3;                             // world units a second as it leaves
    float size = 0.3f;                           // world units across
    float radius = 0;                            // particles start within this of the centre
    float angle = 180;                           // spread either side of up, degrees (180: all round)
    float gravity = 0;                           // multiples of 9.81 units/s² pulling down
    engine::Color color = engine::Color::White();
    engine::Color endColor = engine::Color::White().WithAlpha(0);   // multiplies `color` at death
    float endSize = 1;                           // multiplies `size` at death
    int sortingOrder = 8;                        // over the cars and the standing track objects

    void Read(engine::AssetReader& r) {
        r("sprite", sprite);
        r.Optional("count", count);
        r.Optional("lifetime", lifetime);
        r.Optional("speed", speed);
        r.Optional("size", size);
        r.Optional("radius", radius);
        r.Optional("angle", angle);
        r.Optional("gravity", gravity);
        r.Optional("color", color);
        r.Optional("endColor", endColor);
        r.Optional("endSize", endSize);
        r.Optional("sortingOrder", sortingOrder);
        if (sprite.empty()) r.Fail("sprite", "expected a sprite");
        engine::Sprite::Require(r, "sprite", sprite);
        if (count < 1 || count > kMaxCount) r.Fail("count", "expected 1 to " + std::to_string(kMaxCount));
        if (!(lifetime > 0)) r.Fail("lifetime", "expected more than 0");
        if (speed < 0) r.Fail("speed", "expected 0 or more");
        if (!(size > 0)) r.Fail("size", "expected more than 0");
        if (radius < 0) r.Fail("radius", "expected 0 or more");
        if (angle < 0 || angle > 180) r.Fail("angle", "expected 0 to 180");
        if (endSize < 0) r.Fail("endSize", "expected 0 or more");
    }

    static constexpr int kMaxCount = 200;
};

} // namespace Korvella::Core
