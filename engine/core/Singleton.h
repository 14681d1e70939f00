#pragma once
// The persistent-singleton rule of the managers: the first copy registers itself, leaves its
// parent and survives scene loads; any later copy destroys its own object.
//
//   void Awake() override { if (!engine::RegisterPersistent(instance, *this)) return; ... }
#include "engine/core/GameObject.h"

namespace engine {

template <class T> bool RegisterPersistent(Ref<T>& instance, T& self) {
    if (instance && instance.lock() != &self) {
        GameObject::Destroy(&self.gameObject());
        return false;
    }
    self.transform().SetParent(nullptr);
    instance = &self;
    GameObject::DontDestroyOnLoad(&self.gameObject());
    return true;
}

// Clears `instance` when it names `self` (for OnDestroy).
template <class T> void Unregister(Ref<T>& instance, const T& self) {
    if (instance.lock() == &self) instance.reset();
}

} // namespace engine
