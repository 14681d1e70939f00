#pragma once
// Routes touches and the mouse to the UI. Each frame, every pointer is raycast through the
// shown canvases, topmost first (highest sorting order; within a canvas, what is drawn last);
// the first graphic with `raycastTarget` under it is hit, and the events go from there:
// enter and exit, down, up, click (up over the object that took the down), drag.
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvents.h"

#include <map>
#include <vector>

namespace engine {

class Graphic;

class EventSystem {
public:
    // The running UI's event system (installs the UI when needed).
    static EventSystem& current();

    // Whether a pointer (a touch id, or -1 for the primary pointer) is over a UI graphic.
    bool IsPointerOverGameObject(int pointerId = -1);
    // The topmost graphic's object at a screen point, or null.
    GameObject* Raycast(glm::vec2 screen);
    // Sends a submit (a simulated press) to the object or the first parent that handles one.
    bool Submit(GameObject& target);

    GameObject* selected() const { return selected_.lock(); }
    void SetSelectedGameObject(GameObject* object) { selected_ = object; }

    float dragThreshold = 10;   // pixels

    // Runs one frame of pointer routing (the UI system calls it after input has been read).
    void Process();

    template <class H> static H* FindHandler(GameObject* from);
    // Gives an event to every enabled handler on the object FindHandler settles on, so that
    // several components of one control (a button and its sounds) all hear it. False when
    // nothing handles it.
    template <class H, class F> static bool Execute(GameObject* from, F&& call);

private:
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> enter, press, click, drag;
    };
    void Handle(int id, glm::vec2 position, bool began, bool ended);

    std::map<int, Pointer> pointers_;
    Ref<GameObject> selected_;
};

template <class H> H* EventSystem::FindHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
        if (!o->activeInHierarchy()) continue;
        for (auto& c : o->components()) {
            if (c->IsDestroyed()) continue;
            auto* h = dynamic_cast<H*>(c.get());
            if (!h) continue;
            if (auto* b = c->asBehaviour(); b && !b->enabled()) continue;
            return h;
        }
    }
    return nullptr;
}

template <class H, class F> bool EventSystem::Execute(GameObject* from, F&& call) {
    H* first = FindHandler<H>(from);
    if (!first) return false;
    auto* component = dynamic_cast<Component*>(first);
    if (!component) {
        call(*first);
        return true;
    }
    std::vector<Ref<Component>> handlers;   // a handler may change the object's components
    for (auto& c : component->gameObject().components()) {
        if (c->IsDestroyed() || !dynamic_cast<H*>(c.get())) continue;
        if (auto* b = c->asBehaviour(); b && !b->enabled()) continue;
        handlers.emplace_back(c.get());
    }
    for (auto& ref : handlers)
        if (auto* c = ref.lock()) call(*dynamic_cast<H*>(c));
    return true;
}

} // namespace engine
