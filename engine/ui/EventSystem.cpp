/*
 * Turns each frame's touches into handler calls, keeping one Pointer record per finger id between
 * frames. Process feeds every touch to Handle, which raycasts, then sends enter and exit, press or
 * drag, and finally the release events. Objects are held as weak references and locked again
 * before use, because a handler may destroy them.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Input.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
// Finds which object would receive the event without sending it, so press and release targets can
// be compared.
template <class H> GameObject* HandlerObject(GameObject* from) {
    H* h = EventSystem::FindHandler<H>(from);
    if (!h) return nullptr;
    auto* c = dynamic_cast<Component*>(h);
    return c ? &c->gameObject() : nullptr;
}
} // namespace

EventSystem& EventSystem::current() { return UISystem::Ensure().eventSystem(); }

GameObject* EventSystem::Raycast(glm::vec2 screen) { return UISystem::Ensure().Raycast(screen); }

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    // A negative id means the first touch if there is one, otherwise the mouse.
    if (pointerId < 0) {
        if (Input::touchCount() > 0) return Raycast(Input::GetTouch(0).position) != nullptr;
        return Raycast(Input::mousePosition()) != nullptr;
    }
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).fingerId == pointerId) return Raycast(Input::GetTouch(i).position) != nullptr;
    return false;
}

bool EventSystem::Submit(GameObject& target) {
    if (auto* h = FindHandler<ISubmitHandler>(&target)) { h->OnSubmit(); return true; }
    return false;
}

void EventSystem::Process() {
    std::map<int, bool> seen;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        seen[t.fingerId] = true;
        Handle(t.fingerId, t.position, t.phase == TouchPhase::Began,
               t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled);
    }
    // Forgets fingers that were not reported this frame; erase returns the next iterator, so the
    // loop advances only in the other branch.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (!seen.contains(it->first)) it = pointers_.erase(it);
        else ++it;
    }
}

void EventSystem::Handle(int id, glm::vec2 position, bool began, bool ended) {
    Pointer& p = pointers_[id];
    PointerEventData& e = p.data;
    e.pointerId = id;
    // A new record starts at position (0, 0), so without this a first touch at (500, 300) would
    // report a jump of that size.
    e.delta = began ? glm::vec2(0) : position - e.position;
    e.position = position;
    GameObject* hit = Raycast(position);

    // Enter and exit.
    GameObject* oldEnter = p.enter.lock();
    if (hit != oldEnter) {
        // Sent before pointerEnter changes, so exit handlers still see the previous object there.
        Execute<IPointerExitHandler>(oldEnter, [&](auto& h) { h.OnPointerExit(e); });
        p.enter = hit;
        e.pointerEnter = hit;
        Execute<IPointerEnterHandler>(hit, [&](auto& h) { h.OnPointerEnter(e); });
    }

    if (began) {
        e.pressPosition = position;
        e.dragging = false;
        GameObject* down = HandlerObject<IPointerDownHandler>(hit);
        Execute<IPointerDownHandler>(hit, [&](auto& h) { h.OnPointerDown(e); });
        p.click = HandlerObject<IPointerClickHandler>(hit);
        // With no down handler, the click handler's object counts as pressed.
        p.press = down ? down : p.click.lock();
        p.drag = HandlerObject<IDragHandler>(hit);
        e.pointerPress = p.press.lock();
        e.pointerDrag = p.drag.lock();
        if (hit) selected_ = hit;
    } else if (GameObject* drag = p.drag.lock()) {
        // Measured from the press point, so slow movement adds up: with a threshold of 10, a move
        // of (6, 8) has length 10 and starts the drag.
        if (!e.dragging && glm::length(position - e.pressPosition) >= dragThreshold) {
            e.dragging = true;
            Execute<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(e); });
        }
        if (e.dragging && e.delta != glm::vec2(0))
            Execute<IDragHandler>(drag, [&](auto& h) { h.OnDrag(e); });
    }

    if (ended) {
        if (GameObject* press = p.press.lock())
            Execute<IPointerUpHandler>(press, [&](auto& h) { h.OnPointerUp(e); });
        GameObject* click = p.click.lock();
        // Comparing handler objects, not hit objects, lets a press on a button's text and a
        // release on its background still click. A drag cancels the click.
        if (click && HandlerObject<IPointerClickHandler>(hit) == click && !e.dragging)
            Execute<IPointerClickHandler>(click, [&](auto& h) { h.OnPointerClick(e); });
        if (e.dragging)
            if (GameObject* drag = p.drag.lock())
                Execute<IEndDragHandler>(drag, [&](auto& h) { h.OnEndDrag(e); });
        if (GameObject* enter = p.enter.lock())
            Execute<IPointerExitHandler>(enter, [&](auto& h) { h.OnPointerExit(e); });
        // Cleared so that a reused finger id gets a fresh enter event even over the same object.
        p.enter.reset();
        p.press.reset();
        p.click.reset();
        p.drag.reset();
        e.dragging = false;
        e.pointerPress = e.pointerDrag = e.pointerEnter = nullptr;
    }
}

} // namespace engine
