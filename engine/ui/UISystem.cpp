/*
 * Lays out, draws and hit-tests the canvases. Layout goes down from each root canvas and places
 * parents before children; drawing and hit-testing then read the placed rectangles. Drawing visits
 * canvases and children in order, and raycasts go through them in reverse, so the first hit is
 * what was drawn last. BeginFrame handles input against a current layout, and Draw runs later as
 * an overlay of the render system.
 */
#include "engine/ui/UISystem.h"

#include "engine/app/Display.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/layout/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/layout/SafeArea.h"

#include <optional>

namespace engine {
namespace {

template <class T> T* Enabled(GameObject& o) {
    auto* c = o.GetComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

// `parent`: the parent's rectangle, placed already by this pass; null at the pass's top.
void LayoutTree(RectTransform& r, const Rect* parent) {
    GameObject& o = r.gameObject();
    if (!o.activeSelf()) return;
    // These steps come before the placement below, so that it uses the fields they leave behind.
    if (auto* c = o.GetComponent<Canvas>()) c->ApplyRoot();
    if (auto* s = Enabled<SafeArea>(o)) s->ApplySafeArea();
    if (auto* f = Enabled<ContentSizeFitter>(o)) f->Fit();
    if (auto* f = Enabled<AspectRatioFitter>(o)) f->Fit();
    if (parent) r.ApplyWithin(*parent);
    else r.Apply();
    // Arranged before the descent, so that the children are placed from the values the group gives
    // them.
    if (auto* g = o.GetComponent<LayoutGroup>(); g && g->enabled()) g->Arrange();
    auto& children = r.transform().children();
    if (children.empty()) return;
    // Taken once the object's own steps are done, and shared by its children to save each of them
    // the walk up through Apply.
    const Rect mine = r.rect();
    // A child without a RectTransform ends the descent there, so nothing below it is laid out by
    // this pass.
    for (auto* t : children)
        if (auto* child = t->gameObject().GetComponent<RectTransform>()) LayoutTree(*child, &mine);
}

bool IsCanvasRoot(GameObject& o, const Canvas& canvas) { return &o == &canvas.gameObject(); }

void DrawTree(Transform& t, const Canvas& canvas, Painter& painter, std::optional<Rect> clip, Geometry& g, std::vector<ScreenVertex>& sv) {
    GameObject& o = t.gameObject();
    if (!o.activeSelf()) return;
    if (!IsCanvasRoot(o, canvas) && o.GetComponent<Canvas>()) return;   // nested canvases draw on their own
    for (auto* graphic : o.GetComponents<Graphic>()) {
        if (!graphic->enabled()) continue;
        g.Clear();
        graphic->Build(g);
        if (g.indices.empty()) continue;
        sv.resize(g.vertices.size());
        for (size_t i = 0; i < g.vertices.size(); ++i)
            sv[i] = {glm::vec2(g.vertices[i].position), Color32::From(g.vertices[i].color), g.vertices[i].uv};
        painter.Draw(g.texture, sv.data(), int(sv.size()), g.indices.data(), int(g.indices.size()));
        ++painter.stats.renderers;
    }
    std::optional<Rect> inner = clip;
    // Set after the object's own graphics are drawn, so the mask cuts the children and not those
    // graphics. Nested masks intersect.
    if (Enabled<RectMask>(o)) {
        if (auto* r = o.GetComponent<RectTransform>()) {
            Rect mine = r->worldRect();
            inner = clip ? clip->Intersect(mine) : mine;
            painter.SetClip(&*inner);
        }
    }
    for (auto* child : t.children()) DrawTree(*child, canvas, painter, inner, g, sv);
    // Gives the caller's clip back, or the siblings drawn next would be cut by this mask.
    if (inner != clip) painter.SetClip(clip ? &*clip : nullptr);
}

GameObject* HitTree(Transform& t, const Canvas& canvas, glm::vec2 p) {
    GameObject& o = t.gameObject();
    if (!o.activeSelf()) return nullptr;
    if (!IsCanvasRoot(o, canvas) && o.GetComponent<Canvas>()) return nullptr;
    // A point outside the mask rules out the whole subtree, the object itself included.
    if (Enabled<RectMask>(o))
        if (auto* r = o.GetComponent<RectTransform>(); r && !r->ContainsScreenPoint(p)) return nullptr;
    auto& kids = t.children();
    // Children are drawn after their parent and in order, so the last child is tried first and the
    // object's own graphics come last.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (GameObject* hit = HitTree(**it, canvas, p)) return hit;
    for (auto* graphic : o.GetComponents<Graphic>())
        if (graphic->enabled() && graphic->raycastTarget && graphic->rectTransform().ContainsScreenPoint(p)) return &o;
    return nullptr;
}

} // namespace

UISystem::UISystem() {
    if (auto* r = RenderSystem::Find(); r || Runtime::exists()) {
        RenderSystem& rs = r ? *r : RenderSystem::Ensure();
        // The callback captures this, so it must not run once the system is gone.
        rs.AddOverlay([this](Painter& p) { Draw(p); });
    }
}

UISystem& UISystem::Ensure() {
    Runtime& rt = Runtime::current();
    if (auto* u = rt.GetSystem<UISystem>()) return *u;
    // Comes before construction, so that the constructor finds the render system to add its
    // overlay to.
    RenderSystem::Ensure();
    return rt.AddSystem(std::make_unique<UISystem>());
}

void UISystem::Layout() {
    // Raycast compares this stamp with the current frame to avoid a second layout for later
    // raycasts in the same frame.
    laidOutFrame_ = Time::frameCount;
    stale_ = false;
    // Nested canvases get no pass of their own here; the descent from their root reaches them.
    for (auto* c : Canvas::Sorted())
        if (c->isRootCanvas()) LayoutTree(c->rectTransform(), nullptr);
}

// With no parent rectangle given, the root is placed through Apply, which places its ancestors
// first. Their own fitters and layout groups are not run.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) { LayoutTree(root, nullptr); }

GameObject* UISystem::Raycast(glm::vec2 screen) {
    if (laidOutFrame_ != Time::frameCount) Layout();
    auto canvases = Canvas::Sorted();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* c = *it;
        if (!c->shown()) continue;
        if (GameObject* hit = HitTree(c->transform(), *c, screen)) return hit;
    }
    return nullptr;
}

void UISystem::BeginFrame() {
    // With no display nothing else reads the input; the window's display does it otherwise.
    if (!Runtime::current().GetSystem<Display>()) Input::BeginFrame();
    // Laid out for the touches to find their targets and for canvases new to the frame;
    // else the first raycast of the frame lays it out, and so does the drawing.
    if (stale_ || Input::touchCount() > 0) Layout();
    // Comes after the layout above, so that touches are matched against current rectangles.
    events_.Process();
}

void UISystem::Draw(Painter& painter) {
    // A frame not drawn builds nothing; the next frame lays the UI out before it takes input.
    if (auto* render = RenderSystem::Find(); render && !render->buildingGeometry()) return;
    // Runs whatever the frame stamp says, so changes made since the last layout are drawn too.
    Layout();
    // Both buffers are reused for all the canvases, which saves allocating them again for each
    // graphic.
    Geometry g;
    std::vector<ScreenVertex> sv;
    for (auto* c : Canvas::Sorted())
        if (c->shown()) DrawTree(c->transform(), *c, painter, std::nullopt, g, sv);
}

} // namespace engine
