/*
 * Records the shown UI as a flat list of entries and answers searches on it. Take lays the UI out,
 * then a Walker lists each shown canvas depth-first and notes what each object draws inside its
 * clip. Once the whole list exists, Link fills in the parents and works out visibility from what
 * is drawn later. The Find methods and ToJson then read the entries alone, so they describe the
 * moment of Take and not later changes.
 */
#include "engine/ui/UISnapshot.h"

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Culture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {
namespace {

// Collects the names from the object up to its root, then joins them in reverse so that the root
// comes first.
std::string PathOf(const Transform& t) {
    std::vector<const std::string*> names;
    for (const Transform* at = &t; at; at = at->parent()) names.push_back(&at->gameObject().name);
    std::string path;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += **it;
    }
    return path;
}

// One enabled Selectable that is not interactable rules the whole object out, even if another
// component handles taps. Disabled behaviours are skipped, so they neither add a handler nor rule
// it out.
bool TakesTaps(GameObject& o) {
    bool handler = false;
    for (auto& c : o.components()) {
        Behaviour* b = c->IsDestroyed() ? nullptr : c->asBehaviour();
        if (!b || !b->enabled()) continue;
        if (auto* s = dynamic_cast<Selectable*>(b); s && !s->IsInteractable()) return false;
        if (dynamic_cast<IPointerDownHandler*>(b) || dynamic_cast<IPointerClickHandler*>(b)) handler = true;
    }
    return handler;
}

// What the object's own graphics put on the screen inside `clip` (the box around it), and
// how much a plain colour of it dims what was drawn before under it (0 none, 1 hides it).
struct Drawn {
    std::optional<Rect> seen;
    float cover = 0;
};

constexpr float kSeenThrough = 0.5f;   // less than half showing through fades and covers: hidden

Drawn DrawnBy(GameObject& o, const Rect& clip, Geometry& g) {
    Drawn d;
    for (auto* graphic : o.GetComponents<Graphic>()) {
        if (!graphic->enabled() || graphic->drawColor().a <= 0.001f) continue;
        g.Clear();
        graphic->Build(g);
        // Without indices no triangle is drawn, and the read of the first vertex below relies on
        // there being geometry.
        if (g.indices.empty()) continue;
        glm::vec2 lo(g.vertices[0].position), hi = lo;
        for (auto& v : g.vertices) {
            lo = glm::min(lo, glm::vec2(v.position));
            hi = glm::max(hi, glm::vec2(v.position));
        }
        // The vertices are used as screen positions without a transform. A box wholly outside the
        // clip ends with no area and is skipped.
        Rect seen = Rect::MinMax(lo, hi).Intersect(clip);
        if (seen.width <= 0 || seen.height <= 0) continue;
        // Grows the box to hold all the object's graphics, so it may include gaps between them.
        if (d.seen) seen = Rect::MinMax(glm::min(seen.min(), d.seen->min()), glm::max(seen.max(), d.seen->max()));
        d.seen = seen;
        auto* image = dynamic_cast<Image*>(graphic);
        // Only a simple image without a sprite is a plain colour that hides evenly. The strongest
        // one counts: alphas of 0.3 and 0.4 on one object give 0.4.
        if (image && !image->sprite && image->type == ImageType::Simple) d.cover = std::max(d.cover, std::min(graphic->drawColor().a, 1.0f));
    }
    return d;
}

// Shared edges count as covered, so a full-screen fade covers a full-screen panel.
bool Covers(const Rect& over, const Rect& under) {
    return over.x <= under.x && over.y <= under.y && over.xMax() >= under.xMax() && over.yMax() >= under.yMax();
}

struct Walker {
    UISnapshot& out;
    Geometry geometry;
    std::unordered_map<const GameObject*, int> index;
    // Runs parallel to out.entries: drawn[i] belongs to entries[i], so Walk must push to both
    // exactly once for each object.
    std::vector<Drawn> drawn;

    void Walk(Transform& t, const Canvas& canvas, Rect clip) {
        GameObject& o = t.gameObject();
        if (!o.activeSelf()) return;
        if (&o != &canvas.gameObject() && o.GetComponent<Canvas>()) return;   // listed in its own turn
        UISnapshot::Entry e;
        e.object = &o;
        e.name = o.name;
        e.path = PathOf(t);
        if (auto* r = o.GetComponent<RectTransform>()) e.rect = r->worldRect();
        // Uses the clip before this object's own mask narrows it, as DrawTree in UISystem.cpp
        // does: a mask cuts the children, not the graphics beside it.
        drawn.push_back(DrawnBy(o, clip, geometry));
        e.interactable = TakesTaps(o);
        if (auto* label = o.GetComponent<Label>()) e.text = label->plainText();
        if (auto* image = o.GetComponent<Image>()) {
            e.sprite = image->sprite ? image->sprite->name : std::string();
            e.fill = image->fillAmount;
        }
        // Taken before the push, so the size is the index the entry is about to get.
        index[&o] = int(out.entries.size());
        out.entries.push_back(std::move(e));
        if (auto* mask = o.GetComponent<RectMask>(); mask && mask->enabled())
            if (auto* r = o.GetComponent<RectTransform>()) clip = clip.Intersect(r->worldRect());
        // The clip is passed by value, so a mask narrows it for this subtree and leaves the
        // siblings alone.
        for (auto* child : t.children()) Walk(*child, canvas, clip);
    }

    // Parents; what is drawn and not mostly hidden under plain colours drawn later over all of
    // it is visible, and so is what holds it.
    void Link() {
        const int n = int(out.entries.size());
        for (int i = 0; i < n; ++i) {
            auto& e = out.entries[size_t(i)];
            // Searched after all canvases are listed, so a parent is found wherever it stands in
            // the list. Ancestors without an entry are passed over, and -1 stays when none has
            // one.
            for (Transform* p = e.object->transform().parent(); p; p = p->parent())
                if (auto it = index.find(&p->gameObject()); it != index.end()) { e.parent = it->second; break; }
        }
        std::vector<int> covers;
        for (int j = 0; j < n; ++j)
            if (drawn[size_t(j)].cover > 0) covers.push_back(j);
        for (int i = 0; i < n; ++i) {
            if (!drawn[size_t(i)].seen) continue;
            float through = 1;
            // Later covers multiply: two of 0.4 leave 0.6 * 0.6 = 0.36 showing, which is hidden,
            // while one leaves 0.6. A single cover of exactly 0.5 still counts as visible.
            for (int j : covers)
                if (j > i && Covers(*drawn[size_t(j)].seen, *drawn[size_t(i)].seen)) through *= 1 - drawn[size_t(j)].cover;
            if (through < kSeenThrough) continue;
            // Can stop at the first visible ancestor, because whatever marked that one also marked
            // the chain above it.
            for (int p = i; p >= 0 && !out.entries[size_t(p)].visible; p = out.entries[size_t(p)].parent)
                out.entries[size_t(p)].visible = true;
        }
    }
};

bool SameText(const std::string& a, const std::string& upperB) { return Culture::ToUpper(a) == upperB; }

// Widened to double before rounding to two decimals, so that the JSON shows 0.1 and not the longer
// digits of the nearest float.
double Rounded(float v) { return std::round(double(v) * 100) / 100; }

} // namespace

UISnapshot UISnapshot::Take() {
    UISnapshot snap;
    snap.screenWidth = Screen::width;
    snap.screenHeight = Screen::height;
    // Without a runtime the snapshot holds the screen size and no entries.
    if (!Runtime::exists()) return snap;
    snap.scene = Runtime::current().activeScene();
    // Must come before the walk, which reads rectangles and builds geometry from the placed
    // transforms.
    if (auto* ui = Runtime::current().GetSystem<UISystem>()) ui->Layout();
    Walker walker{snap, {}, {}, {}};
    const Rect screen{0, 0, float(Screen::width), float(Screen::height)};
    for (auto* canvas : Canvas::Sorted()) {
        if (!canvas->shown()) continue;
        Rect clip = screen;
        // A nested canvas is cut by the masks it lies under.
        for (Transform* p = canvas->transform().parent(); p; p = p->parent())
            if (auto* mask = p->gameObject().GetComponent<RectMask>(); mask && mask->enabled())
                if (auto* r = p->gameObject().GetComponent<RectTransform>()) clip = clip.Intersect(r->worldRect());
        walker.Walk(canvas->transform(), *canvas, clip);
    }
    walker.Link();
    return snap;
}

bool UISnapshot::Within(int inner, int outer) const {
    for (int i = inner; i >= 0; i = entries[size_t(i)].parent)
        if (i == outer) return true;
    return false;
}

const UISnapshot::Entry* UISnapshot::FindTappable(const std::string& name) const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->name == name && it->visible && it->interactable) return &*it;
    return nullptr;
}

const UISnapshot::Entry* UISnapshot::FindTappableByText(const std::string& text) const {
    const std::string upper = Culture::ToUpper(text);
    for (int i = int(entries.size()) - 1; i >= 0; --i) {
        const Entry& label = entries[size_t(i)];
        if (!label.text || !label.visible || !SameText(*label.text, upper)) continue;
        // Climbs from the label to what holds it: a "Play" label inside a button is usually not
        // tappable itself, so the button is returned. If nothing up the chain fits, the search
        // goes on with earlier labels.
        for (int at = i; at >= 0; at = entries[size_t(at)].parent)
            if (entries[size_t(at)].interactable && entries[size_t(at)].visible) return &entries[size_t(at)];
    }
    return nullptr;
}

const UISnapshot::Entry* UISnapshot::FindVisible(const std::string& name) const {
    for (auto& e : entries)
        if (e.name == name && e.visible) return &e;
    return nullptr;
}

const UISnapshot::Entry* UISnapshot::FindVisibleText(const std::string& text) const {
    const std::string upper = Culture::ToUpper(text);
    for (auto& e : entries)
        if (e.text && e.visible && SameText(*e.text, upper)) return &e;
    return nullptr;
}

std::string UISnapshot::NameList(const std::vector<const Entry*>& list) const {
    if (list.empty()) return "none";
    std::string names;
    for (const Entry* e : list) {
        // Checked before a name is added, so the text can pass 300 characters by one name, and the
        // ellipsis appears only when names are left out.
        if (names.size() > 300) return names + ", ...";
        if (!names.empty()) names += ", ";
        names += '"' + e->name + '"';
    }
    return names;
}

std::string UISnapshot::ToJson() const {
    using json = nlohmann::ordered_json;
    // Writes on one line, and replaces invalid UTF-8 where the default handler would throw.
    const auto dump = [](const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); };
    // The outer object is put together by hand so that each entry gets a line of its own.
    std::string out = "{\n  \"scene\": " + dump(scene) + ",\n  \"screen\": " +
                      dump(json{{"width", screenWidth}, {"height", screenHeight}}) + ",\n  \"objects\": [";
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        json o;   // keys in the order a person reads them
        o["name"] = e.name;
        o["path"] = e.path;
        o["rect"] = {{"x", Rounded(e.rect.x)}, {"y", Rounded(e.rect.y)}, {"width", Rounded(e.rect.width)}, {"height", Rounded(e.rect.height)}};
        o["visible"] = e.visible;
        o["interactable"] = e.interactable;
        if (e.text) o["text"] = *e.text;
        // A null sprite means an image without one; with no image the key is left out.
        if (e.sprite) o["sprite"] = e.sprite->empty() ? json(nullptr) : json(*e.sprite);
        if (e.fill) o["fill"] = Rounded(*e.fill);
        out += (i ? ",\n    " : "\n    ") + dump(o);
    }
    out += entries.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

} // namespace engine
