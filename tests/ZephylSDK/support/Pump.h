#pragma once
// Steps frames of a test world until a condition holds. The real-time bound only keeps a
// broken test from hanging; no test asserts on it.
#include "engine/testing/World.h"

#include <chrono>
#include <functional>
#include <thread>

namespace zephyl_test {

inline bool PumpUntil(engine::testing::World& world, const std::function<bool()>& done, double maxSeconds = 60) {
    auto start = std::chrono::steady_clock::now();
    while (!done()) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > maxSeconds) return false;
        world.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace zephyl_test
