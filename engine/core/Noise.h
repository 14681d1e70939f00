#pragma once
// Smooth two-dimensional gradient noise, the same on every machine.
namespace engine::Mathf {

// Perlin noise at (x, y), in 0..1; 0.5 at every whole-number grid point.
float PerlinNoise(float x, float y);

} // namespace engine::Mathf
