#pragma once
// A scene-object pool as a component. Set the template (and the parents, if they are not to
// be the component's own object) before the object is awoken, e.g. in the template that
// builds it.
#include "ZephylSDK/core/util/SceneObjectPool.h"
#include "engine/core/Component.h"

namespace QuillfenZephylSDK {

class ZephylSceneObjectPool : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _availableParent;   // optional: the component's own transform
    engine::Ref<engine::Transform> _inUseParent;       // optional: the component's own transform
    engine::Template _template;
    int _initialCapacity = 16;

    virtual engine::Ref<engine::GameObject> GetObject() { return _pool.GetObject(); }
    virtual void ReleaseObject(engine::Ref<engine::GameObject> obj) { _pool.ReleaseObject(std::move(obj)); }
    template <class T> T* GetObjectComponent() { return _pool.GetObjectComponent<T>(); }
    virtual void ReleaseObjectComponent(engine::Component* component) { _pool.ReleaseObjectComponent(component); }

    const SceneObjectPool& pool() const { return _pool; }

protected:
    void Awake() override {
        engine::Transform* available = _availableParent ? _availableParent.lock() : &transform();
        engine::Transform* inUse = _inUseParent ? _inUseParent.lock() : &transform();
        _pool.Init(available, inUse, _template, _initialCapacity);
    }

    SceneObjectPool _pool;
};

} // namespace QuillfenZephylSDK
