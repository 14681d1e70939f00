#pragma once
// A camera looks along its object's +z (forward), with +y up the screen. Orthographic
// cameras show `orthographicSize` world units above and below the centre; perspective
// cameras a vertical `fieldOfView`, so moving one along z zooms it.
// Screen points are pixels from the lower-left corner; their z is the distance in front.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/render/Bounds.h"
#include "engine/render/Rect.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {

class RenderTexture;

enum class CameraClearFlags { SolidColor, Nothing };

class Camera final : public Behaviour {
public:
    bool orthographic = true;
    float orthographicSize = 5;
    float fieldOfView = 60;        // degrees, vertical
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Rect rect{0, 0, 1, 1};         // part of the target, normalised
    float depth = 0;               // cameras draw in increasing depth
    uint32_t cullingMask = 0xFFFFFFFFu;   // object layers drawn (bit per layer)
    std::shared_ptr<RenderTexture> targetTexture;

    // The first enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();
    // Enabled cameras on active objects, in drawing order.
    static std::vector<Camera*> allCameras();
    // Raised after each camera has drawn (also with no display).
    static Event<Camera&>& onPostRender();

    Rect pixelRect() const;
    float aspect() const;
    int pixelWidth() const { return int(pixelRect().width); }
    int pixelHeight() const { return int(pixelRect().height); }

    // World to clip space (x, y in -w..w, z in -w..w between the clip planes).
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }

    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 ScreenToViewportPoint(glm::vec3 screen) const;

    // Left, right, bottom, top, near, far; normals point inside.
    std::array<Plane, 6> CalculateFrustumPlanes() const;
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);

    // The target size when not drawing into a texture: the screen.
    glm::vec2 targetSize() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
