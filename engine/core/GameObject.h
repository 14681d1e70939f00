#pragma once
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class GameObject;

// A template is a function that builds an object tree under a new root; see Instantiate.
using Template = std::function<void(GameObject& root)>;

// An object in a scene: a name, an active flag, a layer, a Transform and components.
class GameObject final : public Object {
public:
    int layer = 0;
    std::string tag;

    // Creates an empty active object under `parent` (a root when null) in the current scene.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // Builds a copy of a template: a new object named `name` under `parent`, filled by the
    // template. Awake and OnEnable run once the whole tree is built, in tree order.
    static GameObject& Instantiate(const Template& build, Transform* parent = nullptr, std::string name = "");

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool persistent() const;   // survives scene loads (see Object::DontDestroyOnLoad)

    // Adds a component; it wakes at once when the object is active and not being built. When
    // its Awake destroys it (a duplicate manager), the component returned reads as destroyed
    // and stays in memory until the frame ends.
    template <class T, class... Args> T& AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Destroys at the end of this frame (at once when no frame is running).
    static void Destroy(Object* target);
    // Destroys now. For tools and tests; game code uses Destroy.
    static void DestroyImmediate(Object* target);
    // Keeps the object's root alive across scene loads.
    static void DontDestroyOnLoad(Object* target);

    ~GameObject() override;

private:
    friend class Runtime;
    friend class Transform;
    explicit GameObject(std::string name);
    Component& Attach(std::unique_ptr<Component> c);

    bool activeSelf_ = true;
    bool persistent_ = false;
    bool destroyQueued_ = false;
    bool constructing_ = false;   // built by a template or scene builder that has not finished
    bool destroying_ = false;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;

    // GetComponent's answers by asked type (null for none), so a frame that asks the same
    // objects the same questions (the UI's layout) does not cast every component each time.
    // Dropped whenever the component list changes; an answer since destroyed is asked again.
    struct Lookup {
        const std::type_info* type;
        void* found;               // the T*
        const Component* owner;    // the same component, for its destroyed flag
    };
    mutable std::vector<Lookup> lookups_;
    void ForgetLookups() { lookups_.clear(); }
};

template <class T, class... Args> T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T> T* GameObject::GetComponent() const {
    const std::type_info* type = &typeid(T);
    Lookup* known = nullptr;
    for (auto& l : lookups_)
        if (l.type == type) {
            if (!l.owner || !l.owner->IsDestroyed()) return static_cast<T*>(l.found);
            known = &l;
            break;
        }
    T* found = nullptr;
    const Component* owner = nullptr;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) {
            found = t;
            owner = c.get();
            break;
        }
    if (known) *known = {type, found, owner};
    else lookups_.push_back({type, found, owner});
    return found;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) found.push_back(t);
    return found;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : transform_->children())
        if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy()) return found;
    for (auto* t : GetComponents<T>()) found.push_back(t);
    for (auto* child : transform_->children())
        for (auto* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) found.push_back(t);
    return found;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

} // namespace engine
