#pragma once
// A small scene for the in-game ads tests: a perspective camera at (0, 0, -10) looking along
// +z, and ad groups of flat quads facing it, showing the sets built from server JSON.
#include "ZephylSDK/ingameads/impressions/ZephylInGameAdImpressionTracker.h"
#include "ZephylSDK/ingameads/surfaces/MeshUtils.h"
#include "ZephylSDK/ingameads/surfaces/ZephylInGameAdClickHandler.h"
#include "ZephylSDK/ingameads/surfaces/ZephylInGameAd.h"
#include "ZephylSDK/ingameads/surfaces/ZephylInGameAdGroup.h"
#include "ZephylSDK/ingameads/surfaces/ZephylTextureTransitionUtils.h"
#include "ZephylSDK/ingameads/textures/ZephylInGameAds.h"
#include "ZephylSDK/support/InGameAdsTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <string>

namespace zephyl_test {

// One creative per surface of a 128 x 64 texture; `assets` the JSON of each surface's list.
inline std::string AdTextureJson(const std::string& textureId, int surfaces, const std::string& assets) {
    std::string json = R"({"texture_id":")" + textureId + R"(","texture_width":128,"texture_height":64,"texture_surfaces":[)";
    for (int s = 0; s < surfaces; ++s)
        json += std::string(s ? "," : "") + R"({"surface_id":"sid)" + std::to_string(s) + R"(","surface_position_x":)" +
                std::to_string(s * 64) + R"(,"surface_position_y":0,"surface_width":64,"surface_height":64,"surface_assets":)" + assets + "}";
    return json + "]}";
}

struct AdScene {
    engine::Camera* camera = nullptr;
    std::shared_ptr<engine::Material> material;

    AdScene() {
        QuillfenZephylSDK::ZephylTextureTransitionUtils::RegisterShader();
        auto& c = engine::GameObject::Create("Camera");
        camera = &c.AddComponent<engine::Camera>();
        camera->orthographic = false;
        camera->fieldOfView = 60;
        c.transform().SetPosition({0, 0, -10});
        QuillfenZephylSDK::ZephylInGameAds::SetImpressionCamera(camera);
        material = std::make_shared<engine::Material>(QuillfenZephylSDK::ZephylTextureTransitionUtils::TextureTransitionShaderName);
        material->name = "AdMaterial";
    }
    ~AdScene() { QuillfenZephylSDK::ZephylInGameAds::SetImpressionCamera(nullptr); }

    // A flat quad of half sizes (ex, ey) facing -z at `position`, turned by `yawDegrees`.
    QuillfenZephylSDK::ZephylInGameAd& Surface(engine::Transform* parent, int surfaceIndex, glm::vec2 extents, glm::vec3 position = {0, 0, 0},
                                               float yawDegrees = 0) {
        auto& o = engine::GameObject::Create("Board" + std::to_string(surfaceIndex), parent);
        o.transform().SetPosition(position);
        o.transform().SetRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
        o.AddComponent<engine::MeshFilter>().mesh = QuillfenZephylSDK::MeshUtils::CreateQuadMesh(extents, {0, 0}, {1, 1});
        o.AddComponent<engine::MeshRenderer>();
        auto& ad = o.AddComponent<QuillfenZephylSDK::ZephylInGameAd>();
        ad.SurfaceIndex = surfaceIndex;
        return ad;
    }

    QuillfenZephylSDK::ZephylInGameAdGroup& Group(const std::string& textureId) {
        auto& o = engine::GameObject::Create("AdGroup_" + textureId);
        auto& group = o.AddComponent<QuillfenZephylSDK::ZephylInGameAdGroup>();
        group.TextureId = textureId;
        group.Material = material;
        group.ConfigureOnStart = false;
        return group;
    }
};

} // namespace zephyl_test
