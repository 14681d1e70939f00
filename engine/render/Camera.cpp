/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * A world point passes through the view matrix, then the projection, and pixelRect() turns the
 * 0..1 result into pixels; the way back undoes the same steps. Matrices and aspect are worked out
 * anew on each call from the current fields, transform and target. The culling planes come from
 * the same combined matrix, so they match what the projection shows.
 */
#include "engine/render/Camera.h"

#include "engine/core/Input.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {
namespace {
// Holds raw pointers in the order of enabling, so OnDisable must run before a camera is destroyed.
std::vector<Camera*>& Registry() { static std::vector<Camera*> r; return r; }
} // namespace

Event<Camera&>& Camera::onPostRender() { static Event<Camera&> e; return e; }

void Camera::OnEnable() { Registry().push_back(this); }
void Camera::OnDisable() { std::erase(Registry(), this); }

Camera* Camera::main() {
    auto cams = allCameras();
    // The list is already sorted by depth, so among several tagged cameras the one with the lowest
    // depth wins.
    for (auto* c : cams) if (c->gameObject().tag == "MainCamera") return c;
    return cams.empty() ? nullptr : cams.front();
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cams = Registry();
    // Stable, so cameras of equal depth stay in the order they were enabled. Sorting a copy leaves
    // the registry untouched while a caller iterates.
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cams;
}

glm::vec2 Camera::targetSize() const {
    if (targetTexture) return {float(targetTexture->width()), float(targetTexture->height())};
    return {float(Screen::width), float(Screen::height)};
}

Rect Camera::pixelRect() const {
    glm::vec2 s = targetSize();
    return {rect.x * s.x, rect.y * s.y, rect.width * s.x, rect.height * s.y};
}

float Camera::aspect() const {
    Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Scale is left out, so view z stays a distance in world units even on a scaled object.
    glm::mat4 pose = glm::translate(glm::mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
    const float n = nearClipPlane, f = farClipPlane;
    glm::mat4 p(0.0f);
    if (orthographic) {
        float h = std::max(orthographicSize, 1e-6f);
        p[0][0] = 1.0f / (h * aspect());
        p[1][1] = 1.0f / h;
        // Maps z = n to -1 and z = f to 1. With size 5, p[1][1] is 0.2, so a point 5 units up
        // lands on the top edge.
        p[2][2] = 2.0f / (f - n);
        p[3][2] = -(f + n) / (f - n);
        p[3][3] = 1;
    } else {
        float k = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        p[0][0] = k / aspect();
        p[1][1] = k;
        // At z = n the row gives -n and at z = f it gives f; divided by w = z these become -1 and
        // 1.
        p[2][2] = (f + n) / (f - n);
        p[3][2] = -2.0f * f * n / (f - n);
        p[2][3] = 1;   // w = depth in front of the camera
    }
    return p;
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1);
    glm::vec4 clip = projectionMatrix() * view;
    // In perspective, w is 0 for a point level with the camera; behind it w is negative and x and
    // y come out mirrored, so callers should check z.
    float w = clip.w != 0 ? clip.w : 1e-6f;
    return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(glm::vec3 viewport) const {
    float depth = viewport.z;
    glm::vec2 ndc{viewport.x * 2 - 1, viewport.y * 2 - 1};
    glm::mat4 p = projectionMatrix();
    glm::vec3 view;
    if (orthographic) view = {ndc.x / p[0][0], ndc.y / p[1][1], depth};
    else view = {ndc.x * depth / p[0][0], ndc.y * depth / p[1][1], depth};
    return glm::vec3(glm::inverse(worldToCameraMatrix()) * glm::vec4(view, 1));
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screen) const {
    Rect p = pixelRect();
    return {p.width > 0 ? (screen.x - p.x) / p.width : 0, p.height > 0 ? (screen.y - p.y) / p.height : 0, screen.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

std::array<Plane, 6> Camera::CalculateFrustumPlanes() const {
    glm::mat4 m = viewProjection();
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is inside when -w <= x <= w, so r3 + r0 is the left plane and r3 - r0 the right; y
    // and z follow alike.
    glm::vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::array<Plane, 6> planes;
    for (int i = 0; i < 6; ++i) {
        glm::vec3 n(raw[i]);
        float len = glm::length(n);
        planes[size_t(i)] = {n / len, raw[i].w / len};
    }
    return planes;
}

bool Camera::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& b) {
    for (auto& p : planes) {
        // The box's reach along the normal. With normal (1, 0, 0) and extents.x 2, a centre 3
        // behind the plane is rejected and one 1 behind is kept.
        float r = b.extents.x * std::fabs(p.normal.x) + b.extents.y * std::fabs(p.normal.y) + b.extents.z * std::fabs(p.normal.z);
        if (p.GetDistanceToPoint(b.center) < -r) return false;
    }
    return true;
}

} // namespace engine
