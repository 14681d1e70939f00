/*
 * Derives nesting, visibility, scale and drawing order from the transform tree on each call, so
 * reparenting leaves nothing stale. The one piece of shared state is a static list of canvases,
 * which Awake adds to and OnDestroy removes from. Sorted filters and orders that list, while
 * ApplyRoot uses scaleFactor to fit a root canvas to the screen.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Input.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::vector<Canvas*>& Registry() { static std::vector<Canvas*> r; return r; }

// Starts at the parent object, so a canvas cannot find itself.
Canvas* EnclosingCanvas(const Canvas& c) {
    Transform* p = c.transform().parent();
    return p ? p->gameObject().GetComponentInParent<Canvas>() : nullptr;
}

// Sibling indices from the root down, led by the root's place among the roots: the second child of
// the first child of the third root gives {2, 0, 1}.
std::vector<int> TreePath(const Transform& t, const std::vector<GameObject*>& roots) {
    std::vector<int> path;
    const Transform* at = &t;
    for (; at->parent(); at = at->parent()) path.push_back(at->GetSiblingIndex());
    auto it = std::find(roots.begin(), roots.end(), &at->gameObject());
    path.push_back(int(it - roots.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}
} // namespace

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
    UISystem::Ensure();
    // Keeps a single entry per canvas even if Awake runs again, so Sorted lists it once.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void Canvas::OnEnable() { UISystem::Ensure().CanvasShown(); }

void Canvas::OnDestroy() { std::erase(Registry(), this); }

RectTransform& Canvas::rectTransform() {
    if (auto* r = GetComponent<RectTransform>()) return *r;
    return gameObject().AddComponent<RectTransform>();
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) return EnclosingCanvas(*this)->scaleFactor();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blending logarithms treats doubling and halving evenly: ratios 4 and 1 at match 0.5 give (2
    // + 0) / 2 = 1, so a scale of 2.
    float w = std::log2(float(Screen::width) / referenceResolution.x), h = std::log2(float(Screen::height) / referenceResolution.y);
    return std::pow(2.0f, Mathf::LerpUnclamped(w, h, Mathf::Clamp01(matchWidthOrHeight)));
}

bool Canvas::isRootCanvas() const { return EnclosingCanvas(*this) == nullptr; }

Canvas* Canvas::rootCanvas() {
    Canvas* c = this;
    while (Canvas* up = EnclosingCanvas(*c)) c = up;
    return c;
}

bool Canvas::shown() const {
    if (IsDestroyed() || !isActiveAndEnabled()) return false;
    for (Canvas* up = EnclosingCanvas(*this); up; up = EnclosingCanvas(*up))
        if (!up->enabled()) return false;
    return true;
}

void Canvas::ApplyRoot() {
    if (!isRootCanvas() || rectTransform().parentRect()) return;
    float k = scaleFactor();
    RectTransform& r = rectTransform();
    r.pivot = {0.5f, 0.5f};
    // In canvas units: 1920 pixels at k = 2 make 960 units, which localScale stretches back to
    // 1920.
    r.rootSize = glm::vec2(float(Screen::width), float(Screen::height)) / k;
    transform().localPosition = {Screen::width * 0.5f, Screen::height * 0.5f, 0};
    transform().localScale = {k, k, 1};
    transform().localRotation = glm::quat(1, 0, 0, 0);
}

std::vector<Canvas*> Canvas::Sorted() {
    std::vector<Canvas*> list;
    for (auto* c : Registry()) if (!c->IsDestroyed() && c->gameObject().activeInHierarchy()) list.push_back(c);
    auto roots = Runtime::current().roots();
    std::vector<std::pair<Canvas*, std::vector<int>>> keyed;
    for (auto* c : list) keyed.push_back({c, TreePath(c->transform(), roots)});
    std::stable_sort(keyed.begin(), keyed.end(), [](auto& a, auto& b) {
        if (a.first->sortingOrder != b.first->sortingOrder) return a.first->sortingOrder < b.first->sortingOrder;
        // Paths compare element by element and a prefix sorts first, so a canvas comes before
        // those nested in it.
        return a.second < b.second;
    });
    list.clear();
    for (auto& k : keyed) list.push_back(k.first);
    return list;
}

} // namespace engine
