/*
 * Builds the cloud template, draws a cloud's random placement and applies it over a road point.
 * Drawing and placing are separate steps, so the random numbers can be taken early, kept in a
 * CloudPlacement and used when the object is made. Placing sets the ground position, height,
 * matching sprites and theme colours. From then on each frame moves the root along x and copies
 * the body's turn to the shadow.
 */
#include "game/track/render/Cloud.h"

#include "game/core/util/RNG.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"

#include <cmath>

namespace Korvella::Core {

void Cloud::Build(engine::GameObject& root) {
    auto& cloud = root.AddComponent<Cloud>();
    cloud.moveSpeed = 0.6f;   // a slow drift across the road
    auto& shadow = engine::GameObject::Create("Shadow", &root.transform());
    auto& shadowRenderer = shadow.AddComponent<engine::SpriteRenderer>();
    shadowRenderer.sortingLayerName = "Default";
    shadowRenderer.sortingOrder = 11;   // over the raised world edge
    auto& body = engine::GameObject::Create("Cloud", &root.transform());
    auto& cloudRenderer = body.AddComponent<engine::SpriteRenderer>();
    cloudRenderer.sortingLayerName = "Foreground";
    cloudRenderer.sortingOrder = 1;   // under the fog
    shadow.transform().localScale = body.transform().localScale = {0.6f, 0.6f, 1};   // 3 x 1.8 units
    cloud._cloudTransform = &body.transform();
    cloud._shadowTransform = &shadow.transform();
    cloud.cloudRenderer = &cloudRenderer;
    cloud.shadowRenderer = &shadowRenderer;
    static const char* const looks[kLooks] = {"Track/cloud_1", "Track/cloud_2"};
    for (const char* name : looks) {
        // One loop fills both lists, which keeps entry k of each in step: "Track/cloud_1" pairs
        // with "Track/cloud_1_shadow".
        cloud.cloudSprites.push_back(engine::Sprite::Find(name));
        cloud.cloudShadowSprites.push_back(engine::Sprite::Find(std::string(name) + "_shadow"));
    }
    cloudRenderer.sprite = cloud.cloudSprites[0];   // until Init picks one
    shadowRenderer.sprite = cloud.cloudShadowSprites[0];
}

void Cloud::Init(const CurveRoadPoint& point) { Init(point, Draw(0)); }

// Each call takes the next number from RNG, so swapping, adding or dropping one gives different
// clouds from the same sequence.
CloudPlacement Cloud::Draw(int roadPoint) {
    CloudPlacement drawn;
    drawn.roadPoint = roadPoint;
    drawn.across = engine::Mathf::Clamp01(RNG::Value());
    drawn.height = RNG::Range(4.0f, 8.0f);
    drawn.sprite = RNG::Range(0, kLooks);
    return drawn;
}

void Cloud::Init(const CurveRoadPoint& point, const CloudPlacement& drawn) {
    const float v = drawn.across;
    // Blends between the road's ends: with x from -4 to 4, across 0.25 gives x = -2.
    glm::vec3 across = point.endRoadLeft + (point.endRoadRight - point.endRoadLeft) * v;
    pos = {across.x, across.y, 0};
    transform().SetPosition(pos);

    const float h = drawn.height;
    // Negative z is towards the camera. Only the body child is raised, so a height of 6 puts it at
    // local z -6 while the shadow stays at the root's level.
    if (auto* body = _cloudTransform.lock()) body->localPosition = {0, 0, -h};

    const int k = drawn.sprite;
    static const TrackThemeData fallback;
    const TrackThemeData& theme = point.theme ? *point.theme : fallback;
    if (auto* r = cloudRenderer.lock()) {
        if (k < int(cloudSprites.size())) r->sprite = cloudSprites[size_t(k)];
        // A height of 4.7 takes the first layer's colour; exactly 5 already takes the second's.
        r->color = h < 5 ? theme.cloudsLayer1 : theme.cloudsLayer2;
    }
    if (auto* r = shadowRenderer.lock()) {
        if (k < int(cloudShadowSprites.size())) r->sprite = cloudShadowSprites[size_t(k)];
        r->color = theme.cloudShadow;
    }
}

void Cloud::Update() {
    // pos is the master copy of the position: a move made directly on the transform is overwritten
    // on the next frame.
    pos.x -= moveSpeed * engine::Time::deltaTime;
    transform().SetPosition(pos);
}

void Cloud::LateUpdate() {
    auto* body = _cloudTransform.lock();
    auto* shadow = _shadowTransform.lock();
    // Only the turn about z is copied, so the shadow stays flat on the ground however the body
    // tilts. Running after Update picks up a turn made there in the same frame.
    if (body && shadow)
        shadow->localRotation = glm::angleAxis(glm::eulerAngles(body->localRotation).z, glm::vec3(0, 0, 1));
}

} // namespace Korvella::Core
