#pragma once
// Smooth 2D gradient noise, about 0..1, the same on every platform and build: a fixed
// permutation, no state.
namespace engine::Mathf {

float PerlinNoise(float x, float y);

} // namespace engine::Mathf
