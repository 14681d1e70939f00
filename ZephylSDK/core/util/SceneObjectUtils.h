#pragma once
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace QuillfenZephylSDK {

class SceneObjectUtils {
public:
    static constexpr const char* DefaultSceneObjectPathSeparator = "/";

    // Names from the root down to `obj`, joined by the separator ("Canvas/Popup/Button").
    // A null or destroyed object gives ""; a null separator raises (even for a null object).
    static std::string GetSceneObjectPath(const engine::GameObject* obj,
                                          const char* separator = DefaultSceneObjectPathSeparator);

    // Sends the UI's submit event to the object, as a key press on a selected button would:
    // its submit handlers (a button's press) run at once. Null raises, naming "buttonObject".
    static void SimulateButtonPress(engine::GameObject* buttonObject);

    // Activates or deactivates every live object of the sequence; a null sequence does nothing.
    static void SetSceneObjectsActive(const std::vector<engine::GameObject*>* objects, bool active);

    // The object's component of type T, added when it has none.
    template <class T> static T& EnsureComponent(engine::GameObject& obj) {
        if (auto* c = obj.GetComponent<T>()) return *c;
        return obj.AddComponent<T>();
    }
    // Fills the caller's slot when it is empty (or its component destroyed), then returns it.
    template <class T> static T& EnsureComponent(engine::GameObject* obj, engine::Ref<T>& store) {
        if (!obj) throw ZephylArgumentNullError("obj");
        if (!store) store = engine::Ref<T>(&EnsureComponent<T>(*obj));
        return *store.lock();
    }
};

} // namespace QuillfenZephylSDK
