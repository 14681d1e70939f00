#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Base of everything that lives in a scene (objects and their components).
// An Object is owned by the engine; code keeps raw pointers only for the moment and
// `Ref<T>` for anything kept across frames.
class Object {
public:
    struct Liveness {
        bool alive = true;
    };

    std::string name;

    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t GetInstanceID() const { return id_; }
    bool IsDestroyed() const { return !liveness_->alive; }
    const std::shared_ptr<Liveness>& liveness() const { return liveness_; }

protected:
    Object();

private:
    std::shared_ptr<Liveness> liveness_ = std::make_shared<Liveness>();
    uint64_t id_;
};

// A weak handle: reads as empty once its object or component has been destroyed.
//   if (auto car = target.lock()) car->Boost();
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object), liveness_(object ? object->liveness() : nullptr) {}
    template <class U> requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.lock()) {}

    T* lock() const { return liveness_ && liveness_->alive ? object_ : nullptr; }
    T* get() const { return lock(); }
    T* operator->() const { return lock(); }
    explicit operator bool() const { return lock() != nullptr; }
    bool operator==(const Ref& o) const { return lock() == o.lock(); }
    bool operator==(const T* o) const { return lock() == o; }
    void reset() { object_ = nullptr; liveness_.reset(); }

private:
    T* object_ = nullptr;
    std::shared_ptr<Object::Liveness> liveness_;
};

} // namespace engine
