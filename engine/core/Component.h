#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

// A part of a GameObject. Plain components (Transform, renderers' data) have no callbacks;
// game code derives from Behaviour.
class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    // This component as a Behaviour, or null for a plain one; cheaper than a dynamic_cast
    // where every component of many objects is visited (contact callbacks).
    Behaviour* asBehaviour();

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Runtime;
    friend class Behaviour;
    GameObject* gameObject_ = nullptr;
    bool isBehaviour_ = false;
};

// A component driven by the frame. The callbacks, in the order they come:
//   Awake      once, when the component and its object are first active (for an object built
//              inactive: at its first activation), even when the Behaviour is disabled
//   OnEnable   after Awake, and whenever it becomes enabled and active again
//   Start      once, before its first FixedUpdate or Update, at the start of the next frame pass
//   FixedUpdate, Update, LateUpdate   every fixed step / frame while enabled and active
//   OnDisable  when disabled, deactivated or about to be destroyed
//   OnDestroy  once, when destroyed (only if it was awoken)
//   OnApplicationPause(bool), OnApplicationFocus(bool)   when the app is paused or loses focus
//   OnCollisionEnter2D/Stay2D/Exit2D, OnTriggerEnter2D/Stay2D/Exit2D   after a fixed step, for
//              the colliders of this object (or of the body it belongs to); see engine/physics
class Behaviour : public Component {
public:
    Behaviour() { isBehaviour_ = true; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this component (see Routine.h). Refused with an error when the
    // object is inactive, as there would be nothing to run it.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle) { handle.Stop(); }
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

protected:
    // A behaviour whose Update has nothing to do until something outside it happens (a particle
    // system with nothing playing) rests: the frame passes over its Update until it wakes. It
    // keeps its place in the order, and one woken during the pass before its turn still runs.
    void RestInUpdate(bool resting);

    // Engine components that only follow enable/disable (colliders, audio sources) clear this
    // in their constructor: they then get no Start, FixedUpdate, Update, LateUpdate or
    // application callbacks, and cost the frame nothing.
    bool frameCallbacks_ = true;

private:
    friend class Runtime;
    friend class GameObject;

    // The per-step callbacks. An override runs at every step or frame. Where a class has none,
    // this empty default runs once and tells the runtime to pass over the behaviour in that pass
    // from then on. They are private so that no override can call them on as a base step.
    enum PassBit : std::uint8_t { kFixedUpdatePass = 1, kUpdatePass = 2, kLateUpdatePass = 4 };
    virtual void FixedUpdate() { SkipPass(kFixedUpdatePass); }
    virtual void Update() { SkipPass(kUpdatePass); }
    virtual void LateUpdate() { SkipPass(kLateUpdatePass); }
    void SkipPass(PassBit pass);

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;   // between OnEnable and OnDisable
    int slot_ = -1;                 // index in the runtime's list of enabled behaviours
    int routineCount_ = 0;          // routines this behaviour owns that are still running
    std::uint8_t skippedPasses_ = 0;   // PassBits whose empty default has run
    std::uint8_t restingPasses_ = 0;   // PassBits passed over until woken
};

inline Behaviour* Component::asBehaviour() { return isBehaviour_ ? static_cast<Behaviour*>(this) : nullptr; }

} // namespace engine
