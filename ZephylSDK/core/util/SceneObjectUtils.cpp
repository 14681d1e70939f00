/*
 * Helpers for live scene objects: they spell out an object's place in the hierarchy, switch a
 * group on or off, and press a button from code. Each one treats a destroyed object as absent.
 */
#include "ZephylSDK/core/util/SceneObjectUtils.h"

#include "engine/ui/PointerEvents.h"

namespace QuillfenZephylSDK {

std::string SceneObjectUtils::GetSceneObjectPath(const engine::GameObject* obj, const char* separator) {
    if (!separator) throw ZephylArgumentNullError("separator");
    if (!obj || obj->IsDestroyed()) return "";
    std::vector<const engine::GameObject*> chain;
    for (const engine::Transform* t = &obj->transform(); t; t = t->parent()) chain.push_back(&t->gameObject());
    std::string path;
    // The chain runs from the object up to its root, so it is read backwards. Testing before the
    // decrement keeps the unsigned index from wrapping: three entries give 2, 1, 0, with no
    // separator after 0.
    for (size_t i = chain.size(); i-- > 0;) {
        path += chain[i]->name;
        if (i > 0) path += separator;
    }
    return path;
}

void SceneObjectUtils::SetSceneObjectsActive(const std::vector<engine::GameObject*>* objects, bool active) {
    if (!objects) return;
    for (auto* o : *objects)
        if (o && !o->IsDestroyed()) o->SetActive(active);
}

void SceneObjectUtils::SimulateButtonPress(engine::GameObject* buttonObject) {
    if (!buttonObject) throw ZephylArgumentNullError("buttonObject");
    if (buttonObject->IsDestroyed() || !buttonObject->activeInHierarchy()) return;
    // The handlers as they stand now: a press may change the object's components.
    std::vector<engine::Ref<engine::Component>> handlers;
    for (auto& c : buttonObject->components()) {
        if (c->IsDestroyed() || !dynamic_cast<engine::ISubmitHandler*>(c.get())) continue;
        // A component that is not a behaviour has no enabled switch, so it stays in the list.
        if (auto* b = c->asBehaviour(); b && !b->enabled()) continue;
        handlers.emplace_back(c.get());
    }
    // Locking each handle just before its call skips a handler that an earlier one destroyed.
    for (auto& handler : handlers)
        if (auto* c = handler.lock()) dynamic_cast<engine::ISubmitHandler*>(c)->OnSubmit();
}

} // namespace QuillfenZephylSDK
