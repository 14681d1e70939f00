#pragma once
// Shared helpers: angles in degrees (0 along +x, counter-clockwise), vectors from angles,
// the race-time text, ordinal suffixes, and random picks and shuffles that draw from RNG.
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/Random.h"
#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/core/util/RNG.h"

#include <functional>
#include <queue>
#include <string>
#include <utility>
#include <vector>

namespace Korvella::Core {

class Ulvo {
public:
    static constexpr float Deg2Rad = 0.017453292f;
    static constexpr float PI = 3.1415927f;

    // Geometry.
    static float AngleOf(glm::vec2 p);                   // atan2(p.y, p.x) in degrees, in (-180, 180]
    static float AngleOf(glm::vec2 p1, glm::vec2 p2);    // the direction from p2 to p1
    static glm::vec2 GetVector2(float angle, float magnitude);
    static glm::vec2 RotateVector2(glm::vec2 v, float degrees);
    static glm::vec2 RotateAboutPoint(glm::vec2 point, float degrees, glm::vec2 centre);

    // Texts.
    // "MM:SS:HH": minutes within the hour, seconds, hundredths. 59.999 s shows "01:00:00".
    static std::string TimeString(float seconds);
    // 1st, 2nd, 3rd, 4th, 11th, 21st, 111th; zero and negative numbers stay bare.
    static std::string AddOrdinal(int n);

    // Random picks and shuffles; every RNG.Range call is one draw.
    template <class T> static const T& GetRandomItem(const std::vector<T>& list);
    template <class T> static const T& GetRandomItemUnseeded(const std::vector<T>& list);
    template <class T> static std::vector<T>& ShuffleList(std::vector<T>& list);
    template <class T> static std::queue<T> ListToQueue(const std::vector<T>& list);
    template <class T> static std::queue<T> ListToShuffledQueue(const std::vector<T>& list);

    // Tweens: routines on real time with quadratic ease-in-out; start them on the component
    // that owns the motion. Each ends exactly at `to` and then runs `onComplete` (may be empty).
    // A target destroyed on the way ends the tween quietly.
    using Action = std::function<void()>;
    static engine::Routine MoveRect(engine::Ref<engine::RectTransform> rect, glm::vec2 from, glm::vec2 to, float duration,
                                    Action onComplete = {});
    static engine::Routine MoveRectPosition(engine::Ref<engine::RectTransform> rect, glm::vec2 from, glm::vec2 to,
                                            float duration, Action onComplete = {});
    static engine::Routine ScaleRect(engine::Ref<engine::RectTransform> rect, glm::vec3 from, glm::vec3 to, float duration,
                                     Action onComplete = {});
    // Slides a full-screen page sideways: its left and right offsets go from from x 2000 to
    // to x 2000 over 0.3 x duration, keeping its vertical offsets.
    static engine::Routine MoveCanvasLeftRight(engine::Ref<engine::RectTransform> rect, float duration, float from, float to,
                                               Action onComplete = {});
};

template <class T> const T& Ulvo::GetRandomItem(const std::vector<T>& list) {
    int index = RNG::Range(0, int(list.size()));
    if (index < 0 || size_t(index) >= list.size()) throw ArgumentOutOfRangeError("index", "GetRandomItem of an empty list");
    return list[size_t(index)];
}

template <class T> const T& Ulvo::GetRandomItemUnseeded(const std::vector<T>& list) {
    int index = engine::Random::Range(0, int(list.size()));
    if (index < 0 || size_t(index) >= list.size())
        throw ArgumentOutOfRangeError("index", "GetRandomItemUnseeded of an empty list");
    return list[size_t(index)];
}

template <class T> std::vector<T>& Ulvo::ShuffleList(std::vector<T>& list) {
    int count = int(list.size());
    for (int i = 0; i < count; ++i) {
        int j = RNG::Range(i, count);
        std::swap(list[size_t(i)], list[size_t(j)]);
    }
    return list;
}

template <class T> std::queue<T> Ulvo::ListToQueue(const std::vector<T>& list) {
    std::queue<T> queue;
    for (auto& item : list) queue.push(item);
    return queue;
}

template <class T> std::queue<T> Ulvo::ListToShuffledQueue(const std::vector<T>& list) {
    std::vector<T> copy = list;
    return ListToQueue(ShuffleList(copy));
}

} // namespace Korvella::Core
