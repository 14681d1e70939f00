#pragma once
// A pool of scene objects built from a template: ready ones wait inactive under one parent,
// handed-out ones are active under another. Objects are held by weak handles: one destroyed
// with its parent reads as empty and is not touched again.
#include "ZephylSDK/core/util/ObjectPool.h"
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/ZephylClassName.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace QuillfenZephylSDK {

class SceneObjectPool : public ObjectPool<engine::Ref<engine::GameObject>> {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    void Init(engine::Transform* availableParent, engine::Transform* inUseParent, engine::Template templateObject,
              int initialCapacity) {
        _availableParent = availableParent;
        _inUseParent = inUseParent;
        _template = std::move(templateObject);
        ObjectPool::Init(initialCapacity);
    }
    using ObjectPool::Init;

    // The component T of a handed-out object; null (with an error line, the object released
    // again) when the object has none.
    template <class T> T* GetObjectComponent() {
        ObjectRef obj = GetObject();
        T* component = obj ? obj->GetComponent<T>() : nullptr;
        if (!component) {
            engine::Log::Error("Object does not have component " + ZephylClassNameOf(typeid(T)) + ".");
            ReleaseObject(obj);
            return nullptr;
        }
        return component;
    }

    void ReleaseObjectComponent(engine::Component* component) {
        if (!component || component->IsDestroyed()) throw ZephylArgumentNullError("component");
        ReleaseObject(ObjectRef(&component->gameObject()));
    }

protected:
    ObjectRef CreateObject() override {
        auto& obj = engine::GameObject::Instantiate(_template, _availableParent.lock());
        obj.SetActive(false);
        return ObjectRef(&obj);
    }
    void OnGetObject(ObjectRef& obj) override {
        if (auto* o = obj.lock()) {
            o->transform().SetParent(_inUseParent.lock(), true);
            o->SetActive(true);
        }
    }
    void OnReleaseObject(ObjectRef& obj) override {
        if (auto* o = obj.lock()) {
            o->transform().SetParent(_availableParent.lock(), true);
            o->SetActive(false);
        }
    }

    engine::Ref<engine::Transform> _availableParent;
    engine::Ref<engine::Transform> _inUseParent;
    engine::Template _template;
};

} // namespace QuillfenZephylSDK
