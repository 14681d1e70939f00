#pragma once
// The runtime holds every object of the running program and runs the frame.
//
// One frame (`Frame(realDt)`):
//   1. clocks advance (game time by min(realDt, maximumDeltaTime) x timeScale)
//   2. systems' BeginFrame (input), then work posted to the main thread
//   3. pending Start calls
//   4. fixed steps: as many 0.02 s steps as the game time owes; each runs FixedUpdate,
//      the systems' FixedStep (physics and its contacts), then WaitForFixedUpdate routines
//   5. pending Start calls (objects created in fixed steps)
//   6. Update
//   7. the routine pass (every other wait)
//   8. LateUpdate
//   9. the systems' Render
//  10. WaitForEndOfFrame routines
//  11. objects destroyed with Destroy go, then a scene load asked for this frame happens
//
// Order: Update, LateUpdate and FixedUpdate visit behaviours in the order they were last
// enabled; building a tree enables it depth-first, components in the order they were added.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// An engine service driven by the frame (physics, rendering, audio, input backends).
class System {
public:
    virtual ~System() = default;
    virtual void BeginFrame() {}
    virtual void FixedStep() {}
    virtual void Render() {}
    virtual void EndFrame() {}
    virtual void OnSceneUnloading() {}
};

struct RoutineHandle::State {
    Routine::Handle root;
    Behaviour* owner = nullptr;
    bool finished = false;
    bool running = false;
    bool stopRequested = false;
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;

    static Runtime& current();
    static bool exists();

    // Frames.
    void Frame(float realDeltaTime);
    bool inFrame() const { return inFrame_; }

    // Scenes: builders registered by name; a load during a frame happens at its end.
    static void RegisterScene(const std::string& name, std::function<void()> build);
    static bool SceneExists(const std::string& name);
    static std::vector<std::string> SceneNames();   // sorted
    void LoadScene(const std::string& name);
    const std::string& activeScene() const { return activeScene_; }

    // Objects.
    GameObject& CreateObject(std::string name, Transform* parent);
    GameObject& Instantiate(const Template& build, Transform* parent, std::string name);
    void Destroy(Object* target, bool immediate);
    void DontDestroyOnLoad(Object* target);
    std::vector<GameObject*> roots() const;
    size_t objectCount() const { return objects_.size(); }
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Systems.
    template <class T> T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T> T* GetSystem() const {
        for (auto& s : systems_) if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Application events, passed to every active behaviour.
    void SetApplicationPaused(bool paused);
    void SetApplicationFocused(bool focused);

    // Routines (Behaviour::StartRoutine and Routines::Start come here).
    RoutineHandle StartRoutine(Routine routine, Behaviour* owner);
    void StopRoutine(RoutineHandle::State& state);
    void StopRoutinesOf(const Behaviour* owner);
    size_t runningRoutineCount() const;

    // Lifecycle plumbing used by GameObject and Behaviour.
    void OnAttached(GameObject& object, Component& component);
    void OnActiveChanged(GameObject& object);
    void OnEnabledChanged(Behaviour& behaviour);

private:
    friend class Transform;
    friend class Behaviour;
    enum class Pass { Update, FixedStep, EndOfFrame };

    static std::vector<Ref<Behaviour>> BehavioursOf(const GameObject& object);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void Enable(Behaviour& b);
    void Disable(Behaviour& b);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Forget(GameObject& object);
    void FlushStarts();
    void ResumeRoutines(Pass pass);
    bool Ready(const Routine::WaitState& wait, Pass pass) const;
    void Advance(RoutineHandle::State& entry);
    void FinishEntry(RoutineHandle::State& entry);
    void CompactBehaviours();
    template <class F> void ForEachBehaviour(F&& f);
    template <class F> void ForEachInPass(std::uint8_t pass, F&& f);
    void SkipPass(Behaviour& b, std::uint8_t pass);
    void RefreshPasses(Behaviour& b);
    void SetPasses(size_t slot, std::uint8_t passes);
    std::uint8_t PassesAt(size_t slot) const;
    static std::uint8_t PassesOf(const Behaviour& b);
    void DoLoadScene(const std::string& name);
    void Build(const std::function<void()>& build);
    void WakeBuilt();
    void ReleaseDead();

    // Marks a lifecycle callback (Awake, OnEnable, Start, OnDisable, OnDestroy) as running:
    // what it destroys is only freed once nothing up the stack can still read it.
    struct Dispatch {
        explicit Dispatch(Runtime& r) : runtime(r) { ++runtime.dispatching_; }
        ~Dispatch() { --runtime.dispatching_; }
        Dispatch(const Dispatch&) = delete;
        Runtime& runtime;
    };

    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> rootOrder_;
    std::vector<Behaviour*> behaviours_;            // enabled and active; null where removed
    // For each of the three per-step passes, one bit for each entry of behaviours_ (by its
    // index): set while that behaviour still takes part in the pass.
    std::vector<std::uint64_t> passBits_[3];
    size_t removedBehaviours_ = 0;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<GameObject>> constructing_;    // built by the running template or scene builder
    std::vector<std::shared_ptr<RoutineHandle::State>> routines_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<std::unique_ptr<System>> systems_;
    // Destroyed while a callback ran: dead (Ref reads empty) but kept in memory until
    // ReleaseDead, at the next frame boundary or the end of the outermost build.
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::vector<std::unique_ptr<GameObject>> deadObjects_;
    int dispatching_ = 0;
    std::string activeScene_;
    std::string pendingScene_;
    bool inFrame_ = false;
    int building_ = 0;
    double fixedAccumulator_ = 0;
};

template <class T> T* Runtime::FindObjectOfType(bool includeInactive) const {
    for (auto* root : rootOrder_)
        if (auto* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (auto* root : rootOrder_)
        for (auto* t : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(t);
    return found;
}

// Scene loading for game code: `Scenes::Load("MapScreen")`.
class Scenes {
public:
    static void Register(const std::string& name, std::function<void()> build) { Runtime::RegisterScene(name, std::move(build)); }
    static void Load(const std::string& name) { Runtime::current().LoadScene(name); }
    static const std::string& Active() { return Runtime::current().activeScene(); }
};

} // namespace engine
