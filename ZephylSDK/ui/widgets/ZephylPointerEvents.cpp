/*
 * Passes each pointer callback to its listener list and tracks the held state that decides whether
 * the while-down lists run as well.
 */
#include "ZephylSDK/ui/widgets/ZephylPointerEvents.h"

namespace QuillfenZephylSDK {

void ZephylPointerEvents::Raise(const std::vector<std::shared_ptr<ZephylPointerEventDataEvent>>& events, engine::PointerEventData& e) {
    // The copied shared pointers also keep each event alive while it is invoked, even if a
    // listener drops it from the list.
    auto copy = events;   // listeners may change the lists
    for (auto& event : copy)
        if (event) event->Invoke(e);
}

void ZephylPointerEvents::OnPointerDown(engine::PointerEventData& e) {
    // Set before raising, so listeners already see the new state in pointerDown().
    _pointerDown = true;
    Raise(_onPointerDown, e);
}

void ZephylPointerEvents::OnPointerUp(engine::PointerEventData& e) {
    _pointerDown = false;
    Raise(_onPointerUp, e);
}

void ZephylPointerEvents::OnPointerEnter(engine::PointerEventData& e) {
    Raise(_onPointerEnter, e);
    if (_pointerDown) Raise(_onPointerEnterWhileDown, e);
}

void ZephylPointerEvents::OnPointerExit(engine::PointerEventData& e) {
    Raise(_onPointerExit, e);
    if (_pointerDown) Raise(_onPointerExitWhileDown, e);
}

} // namespace QuillfenZephylSDK
