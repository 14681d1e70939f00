/*
 * Generates a road as a chain of points, each reached from the one before by a short step along
 * the old heading and a section along the new one. On the first enable, LevelMaker seeds RNG,
 * fills roadPoints and then has its LevelRenderer draw them, in that order because the renderer
 * reads the finished list. The RoadPoint constructor turns each centre, heading and width into the
 * edge positions used for meshes and colliders.
 */
#include "game/track/maker/LevelMaker.h"

#include "game/core/util/RNG.h"
#include "game/core/util/Ulvo.h"
#include "game/track/maker/LevelRenderer.h"

#include "engine/core/Log.h"
#include "engine/platform/Random.h"

#include <cmath>

namespace Korvella::Core {

// With a thickness of 4 the edges lie 4 from the centre, the world edges 6, and width is 12. A
// centre of 0.5 and a main thickness of 0.25 put the road from 0.25 to 0.75 of the 8 between the
// edges, so it is 4 wide. The clamp acts before `moved` is added, and roadCenter itself is not
// moved.
RoadPoint::RoadPoint(glm::vec2 center, float angle, float thickness, float roadCenterT, float moveAmount, float mainRoadThickness,
                     float randomAngle, float distance_)
    : centerPoint(center), distance(distance_) {
    direction = Ulvo::GetVector2(angle, 1);
    worldEdgeLeft = center + Ulvo::GetVector2(angle + 90, 1.5f * thickness);
    worldEdgeRight = center + Ulvo::GetVector2(angle - 90, 1.5f * thickness);
    edgeLeft = center + Ulvo::GetVector2(angle + 90, thickness);
    edgeRight = center + Ulvo::GetVector2(angle - 90, thickness);
    auto across = [this](float t) { return edgeLeft + (edgeRight - edgeLeft) * engine::Mathf::Clamp01(t); };
    glm::vec2 moved = Ulvo::GetVector2(randomAngle, moveAmount);
    roadCenter = across(roadCenterT);
    roadLeft = across(roadCenterT - mainRoadThickness) + moved;
    roadRight = across(roadCenterT + mainRoadThickness) + moved;
    width = glm::length(worldEdgeLeft - worldEdgeRight);
}

void LevelMaker::Awake() { instance = this; }

void LevelMaker::OnDestroy() {
    // Clears the shared reference only if it still points here, so a newer maker keeps its place.
    if (instance == this) instance.reset();
}

void LevelMaker::OnEnable() {
    if (enabledBefore_) return;
    enabledBefore_ = true;
    Generate();
    if (auto* renderer = levelRenderer.lock()) renderer->Render();
    generated = true;
}

void LevelMaker::Generate() {
    RNG::Init(useRandomSeed ? engine::Random::Range(-99999999, 99999999) : seed);
    roadPoints.clear();
    roadThicknessPoints.clear();

    const float total = roadLength.GetValue();
    float thickness = roadThickness.maxValue;
    const float mainThickness = mainRoadThickness.GetValue();
    float centre = 0.5f;
    float c = 0;
    roadPoints.emplace_back(glm::vec2(0), trackAngle, thickness, centre, maxMoveAmount, mainThickness, 0.0f, 0.0f);
    roadThicknessPoints.push_back(thickness);

    float sum = 0;
    while (sum < total) {
        if (int(roadPoints.size()) >= kMaxPoints) {
            engine::Log::Error("LevelMaker: the road stops at " + std::to_string(kMaxPoints) + " points");
            break;
        }
        float d = c, randomAngle = 0;
        // The road runs straight for the first startSize units of length and keeps its last
        // heading and width near the end. Between them, the order of the draws is part of the
        // result: reordering them changes the road a seed gives.
        if (sum > float(startSize) && sum < total - float(endSize)) {
            float change = RNG::Range(-maxAngleChange, maxAngleChange);
            float thicknessChange = roadThicknessChange.GetValue();
            randomAngle = RNG::Range(0.0f, 360.0f);
            float centreChange = roadCenterChange.GetValue();
            // Headings are relative to trackAngle and stay within 45 degrees of it, so the road
            // cannot double back.
            d = engine::Mathf::Clamp(c + change, -45.0f, 45.0f);
            thickness = engine::Mathf::Clamp(thickness + thicknessChange, roadThickness.minValue, roadThickness.maxValue);
            centre = engine::Mathf::Clamp(centre + centreChange, roadCenter.minValue, roadCenter.maxValue);
        }
        const float s = engine::Mathf::DeltaAngle(c, d);
        const glm::vec2 previous = roadPoints.back().centerPoint;
        // Sharper turns on wider roads get a longer lead-in: a thickness of 5 and a turn of 20
        // degrees give 5 * 0.342 * 1.55, about 2.65.
        const float turnRoom = std::fabs(thickness * std::sin(glm::radians(s)) * 1.55f);
        glm::vec2 next = previous + Ulvo::GetVector2(c + trackAngle, maxMoveAmount + turnRoom + 0.1f) +
                         Ulvo::GetVector2(d + trackAngle, sectionLength.GetValue());
        float step = glm::length(next - previous);
        roadPoints.emplace_back(next, d + trackAngle, thickness, centre, maxMoveAmount, mainThickness, randomAngle, step);
        roadThicknessPoints.push_back(thickness);
        c = d;
        sum += step;
    }
}

} // namespace Korvella::Core
