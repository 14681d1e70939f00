/*
 * Owns the game objects, runs their callbacks and drives the frame. Frame advances the clocks,
 * then runs posted work, pending Starts, fixed steps, Update, routines, LateUpdate, rendering and
 * end-of-frame routines, and after those the queued destruction and a queued scene load. Objects
 * made inside Build stay asleep until the outermost build ends, then wake from the top of each
 * tree down. What is destroyed while a callback is running is marked dead at once, but its memory
 * is kept until ReleaseDead finds nothing on the stack that could still use it.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace engine {
namespace {
Runtime* g_current = nullptr;
std::map<std::string, std::function<void()>>& SceneRegistry() {
    // Built on first use, so a RegisterScene call made during static initialisation finds the map
    // ready.
    static std::map<std::string, std::function<void()>> registry;
    return registry;
}
// Parents come before their children, so DestroyNow can walk the list backwards to release
// children first.
void PreOrder(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (auto* child : o.transform().children()) PreOrder(child->gameObject(), out);
}
} // namespace

// These values are static and would otherwise carry over from an earlier Runtime in the same
// process.
void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0;
    timeScale = 1;
    time = unscaledTime = realtimeSinceStartup = fixedTime = audioTime = 0;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    frameCount = 0;
    inFixedTimeStep = false;
    targetFrameRate = 60;
}

Runtime::Runtime() {
    if (g_current) throw std::logic_error("only one engine::Runtime may exist at a time");
    g_current = this;
    Time::Reset();
    MainThread::MarkCurrentThreadAsMain();
}

Runtime::~Runtime() {
    // Walks a copy, since DestroyNow takes each root out of rootOrder_. A callback may destroy
    // other roots too, and the lookup in objects_ skips those before their pointers are used.
    for (auto* root : std::vector<GameObject*>(rootOrder_))
        if (objects_.contains(root)) DestroyNow(*root);
    for (auto& r : std::vector(routines_)) if (!r->finished) FinishEntry(*r);
    routines_.clear();
    ReleaseDead();
    // Systems go after the objects and routines, and g_current is cleared last, so code run by the
    // teardown above can still reach both.
    systems_.clear();
    g_current = nullptr;
}

Runtime& Runtime::current() {
    if (!g_current) throw std::logic_error("no engine::Runtime is running");
    return *g_current;
}
bool Runtime::exists() { return g_current != nullptr; }

// ---- scenes ------------------------------------------------------------------------------

void Runtime::RegisterScene(const std::string& name, std::function<void()> build) { SceneRegistry()[name] = std::move(build); }
bool Runtime::SceneExists(const std::string& name) { return SceneRegistry().contains(name); }
std::vector<std::string> Runtime::SceneNames() {
    std::vector<std::string> names;
    for (auto& [name, build] : SceneRegistry()) names.push_back(name);
    return names;
}

void Runtime::LoadScene(const std::string& name) {
    if (!SceneExists(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return;
    }
    // Unloading in mid-frame would pull objects from under the running passes, so the load waits
    // for the end of Frame. A second request in the same frame replaces the first.
    if (inFrame_) pendingScene_ = name;
    else DoLoadScene(name);
}

void Runtime::DoLoadScene(const std::string& name) {
    for (auto& s : systems_) s->OnSceneUnloading();
    for (auto* root : std::vector<GameObject*>(rootOrder_))
        if (objects_.contains(root) && !root->persistent_) DestroyNow(*root);
    activeScene_ = name;
    // A copy, so the function stays intact even if it registers its own scene name again while it
    // runs.
    auto build = SceneRegistry().at(name);
    Build(build);
    Log::Engine("Loaded scene " + name + " (" + std::to_string(objects_.size()) + " objects)");
}

// ---- objects -----------------------------------------------------------------------------

GameObject& Runtime::CreateObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject& object = *owned;
    objects_[&object] = std::move(owned);
    // The mark makes OnAttached, OnActiveChanged and OnEnabledChanged hold back callbacks for this
    // object until WakeBuilt clears it.
    object.constructing_ = building_ > 0;
    if (object.constructing_) constructing_.emplace_back(&object);
    object.transform_ = &static_cast<Transform&>(object.Attach(std::make_unique<Transform>()));
    if (parent) {
        object.transform_->parent_ = parent;
        parent->children_.push_back(object.transform_);
    } else {
        rootOrder_.push_back(&object);
    }
    return object;
}

// Called outside any build, this returns after an active object's Awake and OnEnable have run.
// Called inside another build, it returns an object that is still asleep, because only the
// outermost build wakes.
GameObject& Runtime::Instantiate(const Template& build, Transform* parent, std::string name) {
    // Gathered so the build's closure holds one pointer and std::function keeps it without
    // an allocation: the track makes a hundred of these in its first frame.
    struct Job {
        Runtime& runtime;
        const Template& build;
        Transform* parent;
        std::string& name;
        Ref<GameObject> root;
    } job{*this, build, parent, name, {}};
    Build([&job] {
        GameObject& r = job.runtime.CreateObject(std::move(job.name), job.parent);
        job.root = &r;
        job.build(r);
    });
    // The build function or the callbacks of the wake may have destroyed the object. The Ref then
    // reads empty and there is no object left to return.
    if (auto* r = job.root.lock()) return *r;
    throw std::logic_error("an instantiated object destroyed itself while it was built");
}

void Runtime::Build(const std::function<void()>& build) {
    // Counts nesting: a build inside a build takes the count through 1, 2, 1, 0, and only the step
    // to 0 wakes objects.
    ++building_;
    try {
        build();
    } catch (...) {
        // Objects made before the throw still exist, so they are woken as usual and don't stay
        // marked as constructing.
        if (--building_ == 0) WakeBuilt();
        ReleaseDead();
        throw;
    }
    if (--building_ == 0) WakeBuilt();   // the outermost build wakes everything
    ReleaseDead();
}

void Runtime::ReleaseDead() {
    // Code further up the stack may hold a reference to something already dead, so nothing is
    // freed until both counts are back to zero.
    if (dispatching_ > 0 || building_ > 0) return;
    // Their destructors may destroy more; those are freed at once, nothing being on the stack.
    auto components = std::move(deadComponents_);
    auto objects = std::move(deadObjects_);
    deadComponents_.clear();
    deadObjects_.clear();
    components.clear();
    objects.clear();
}

void Runtime::WakeBuilt() {
    // Taken out first, because the callbacks run below may start builds of their own, which fill
    // constructing_ again.
    auto built = std::move(constructing_);
    constructing_.clear();
    // The tops of the built trees, in creation order: those whose parent was not built with
    // them. An object still marked constructing is one of this build's (only the outermost
    // build wakes, and it takes every mark), so the mark answers without a set.
    std::vector<Ref<GameObject>> tops;
    for (auto& ref : built) {
        GameObject* o = ref.lock();
        if (!o) continue;
        Transform* p = o->transform_->parent_;
        if (!p || !p->gameObject().constructing_) tops.push_back(ref);
    }
    // All marks go before the first wake. An Awake in one tree may add components to another or
    // activate it, and those calls would be ignored if the mark were still set there.
    for (auto& ref : built)
        if (GameObject* o = ref.lock()) o->constructing_ = false;
    // Activate goes down to the children itself, so calling it for the tops is enough.
    for (auto& ref : tops)
        if (auto* top = ref.lock(); top && top->activeInHierarchy()) Activate(*top);
}

void Runtime::Destroy(Object* target, bool immediate) {
    if (!target || target->IsDestroyed()) return;
    // During a frame the target is only queued and stays usable until the frame's passes are over.
    // The queue holds Refs, so an entry destroyed sooner by other means is skipped when its turn
    // comes.
    if (!immediate && inFrame_) {
        if (auto* go = dynamic_cast<GameObject*>(target)) {
            if (go->destroyQueued_) return;
            go->destroyQueued_ = true;
        }
        pendingDestroy_.emplace_back(target);
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(target)) DestroyNow(*go);
    else if (auto* c = dynamic_cast<Component*>(target)) DestroyComponentNow(*c);
}

void Runtime::DestroyComponentNow(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error("A Transform can't be destroyed on its own; destroy its GameObject");
        return;
    }
    GameObject& object = *component.gameObject_;
    if (object.destroying_) return;   // it goes with its object
    if (auto* b = component.asBehaviour()) {
        // The component still reads as alive through OnDisable, the end of its routines and
        // OnDestroy, in that order. One that never had Awake gets no OnDestroy.
        if (b->onEnableCalled_) Disable(*b);
        StopRoutinesOf(b);
        if (b->awoken_) { Dispatch d(*this); b->OnDestroy(); }
    }
    // The callbacks above may already have destroyed this component or its object, and going on
    // would remove it twice.
    if (component.IsDestroyed() || object.destroying_) return;
    component.liveness()->alive = false;
    auto& list = object.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &component; });
    if (it == list.end()) return;
    // Freed when this function returns, unless a running callback makes it wait in
    // deadComponents_.
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
    object.ForgetLookups();
    if (dispatching_ > 0) deadComponents_.push_back(std::move(owned));   // a callback up the stack may still read it
}

void Runtime::DestroyNow(GameObject& object) {
    if (object.IsDestroyed() || object.destroying_) return;
    std::vector<GameObject*> tree;
    PreOrder(object, tree);
    // Marked before any callback runs, so a callback that destroys an object or component of this
    // tree again returns early instead of starting a second teardown.
    for (auto* o : tree) o->destroying_ = true;
    // OnDisable goes through the whole active tree before the loop below starts sending OnDestroy.
    if (object.activeInHierarchy()) Deactivate(object);
    for (auto* o : tree) {
        // Walks by index and reads the size each time, since a callback may add a component and so
        // invalidate an iterator.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            auto* b = o->components_[i]->asBehaviour();
            if (!b) continue;
            if (b->onEnableCalled_) Disable(*b);   // enabled again by a callback
            StopRoutinesOf(b);
            if (b->awoken_) { Dispatch d(*this); b->OnDestroy(); }
        }
    }
    // Refs into the tree still resolve during the callbacks above; from here on they read empty.
    for (auto* o : tree) {
        o->liveness()->alive = false;
        for (auto& c : o->components_) c->liveness()->alive = false;
    }
    // Only the top needs unlinking, as the links inside the tree go away with it.
    Forget(object);
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        // extract takes the object out of the map in either case. With no callback running, node
        // frees it at the end of this iteration.
        auto node = objects_.extract(*it);
        // Destroyed from inside a callback: the engine code that called it may still read it.
        if (dispatching_ > 0 && node) deadObjects_.push_back(std::move(node.mapped()));
    }
}

void Runtime::Forget(GameObject& object) {
    Transform& t = *object.transform_;
    if (t.parent_) std::erase(t.parent_->children_, &t);
    else std::erase(rootOrder_, &object);
    t.parent_ = nullptr;
}

void Runtime::DontDestroyOnLoad(Object* target) {
    GameObject* go = dynamic_cast<GameObject*>(target);
    if (!go) if (auto* c = dynamic_cast<Component*>(target)) go = &c->gameObject();
    if (!go) return;
    // DoLoadScene looks at roots alone, so the flag goes on the root, and marking a child keeps
    // its whole tree.
    go->transform().root()->gameObject().persistent_ = true;
}

std::vector<GameObject*> Runtime::roots() const { return rootOrder_; }

// ---- lifecycle ---------------------------------------------------------------------------

void Runtime::OnAttached(GameObject& object, Component& component) {
    auto* b = component.asBehaviour();
    // A component added to an object that is asleep or inactive gets its Awake later, from
    // Activate.
    if (!b || object.constructing_ || !object.activeInHierarchy()) return;
    // Awake may destroy the component or its object; both stay in memory until ReleaseDead.
    Ref<GameObject> alive(&object);
    Ref<Behaviour> self(b);
    // Set before the call, so nothing that Awake sets off can run it a second time.
    b->awoken_ = true;
    { Dispatch d(*this); b->Awake(); }
    // Everything is read again because Awake may have changed it. If Awake switched enabled off
    // and on, OnEnabledChanged has already called Enable, and onEnableCalled_ prevents a second
    // OnEnable.
    if (self && alive && b->enabled_ && !b->onEnableCalled_ && object.activeInHierarchy() && !object.destroying_) Enable(*b);
}

void Runtime::OnActiveChanged(GameObject& object) {
    if (object.constructing_ || object.destroying_) return;
    if (object.activeInHierarchy()) Activate(object);
    else Deactivate(object);
}

void Runtime::OnEnabledChanged(Behaviour& b) {
    GameObject& o = b.gameObject();
    // Before Awake a change of enabled_ brings no callback; Activate reads the flag when the
    // object wakes.
    if (o.constructing_ || !b.awoken_) return;
    if (b.enabled_ && !b.onEnableCalled_ && o.activeInHierarchy() && !o.destroying_) Enable(b);
    else if (!b.enabled_ && b.onEnableCalled_) Disable(b);
}

std::vector<Ref<Behaviour>> Runtime::BehavioursOf(const GameObject& object) {
    std::vector<Ref<Behaviour>> list;
    for (auto& c : object.components_)
        if (auto* b = c->asBehaviour()) list.emplace_back(b);
    return list;
}

void Runtime::Activate(GameObject& object) {
    Ref<GameObject> alive(&object);
    // A callback may destroy a component (its own or another) and so shift the list.
    for (auto& self : BehavioursOf(object)) {
        // A callback may have destroyed or deactivated the object, in which case the remaining
        // behaviours get neither Awake nor OnEnable here.
        if (!alive || !object.activeInHierarchy()) return;
        Behaviour* b = self.lock();
        if (!b) continue;
        // A behaviour gets Awake and then OnEnable before the next one's Awake, and the object's
        // own behaviours come before its children. On later activations only OnEnable runs.
        if (!b->awoken_) { b->awoken_ = true; Dispatch d(*this); b->Awake(); }
        if (self && alive && b->enabled_ && !b->onEnableCalled_ && object.activeInHierarchy() && !object.destroying_) Enable(*b);
    }
    if (!alive) return;
    std::vector<Ref<GameObject>> children;
    for (auto* c : object.transform_->children_) children.emplace_back(&c->gameObject());
    for (auto& c : children)
        if (auto* child = c.lock(); child && child->activeSelf_ && child->activeInHierarchy()) Activate(*child);
}

void Runtime::Deactivate(GameObject& object) {
    Ref<GameObject> alive(&object);
    for (auto& self : BehavioursOf(object)) {
        Behaviour* b = self.lock();
        if (!b) continue;
        // Done for disabled behaviours too: disabling one doesn't end its routines, so it may
        // still own some.
        StopRoutinesOf(b);
        if (b->onEnableCalled_) Disable(*b);
        if (!alive) return;
    }
    std::vector<Ref<GameObject>> children;
    for (auto* c : object.transform_->children_) children.emplace_back(&c->gameObject());
    // A child switched off by its own flag was inactive already, so the walk doesn't enter its
    // subtree.
    for (auto& c : children)
        if (auto* child = c.lock(); child && child->activeSelf_) Deactivate(*child);
}

void Runtime::Enable(Behaviour& b) {
    b.onEnableCalled_ = true;
    if (b.frameCallbacks_) {
        // The slot is both the index in behaviours_ and the bit number in passBits_. Appending
        // makes the passes visit behaviours in the order they were enabled.
        b.slot_ = int(behaviours_.size());
        behaviours_.push_back(&b);
        SetPasses(size_t(b.slot_), PassesOf(b));
        // Until FlushStarts has called Start, started_ keeps the behaviour out of the passes even
        // though its bits are set.
        if (!b.started_) pendingStart_.emplace_back(&b);
    }
    Dispatch d(*this);
    b.OnEnable();
}

void Runtime::Disable(Behaviour& b) {
    b.onEnableCalled_ = false;
    if (b.slot_ >= 0) {
        // The entry is emptied, not erased: a pass may be walking the list by index, and erasing
        // would shift behaviours it hasn't reached. CompactBehaviours closes the gaps at the end
        // of the frame.
        behaviours_[size_t(b.slot_)] = nullptr;
        SetPasses(size_t(b.slot_), 0);
        ++removedBehaviours_;
        b.slot_ = -1;
    }
    Dispatch d(*this);
    b.OnDisable();
}

void Runtime::CompactBehaviours() {
    if (removedBehaviours_ == 0) return;
    // The entries before the first one removed keep their places and slots: only the ones
    // after it are moved and told their new slots.
    size_t kept = size_t(std::find(behaviours_.begin(), behaviours_.end(), nullptr) - behaviours_.begin());
    // Order is kept. With [A, null, B, null, C], kept starts at 1, B moves to slot 1 and C to slot
    // 2, and the list shrinks to 3. A's slot is never touched.
    for (size_t i = kept; i < behaviours_.size(); ++i) {
        const std::uint8_t passes = PassesAt(i);
        SetPasses(i, 0);
        if (!behaviours_[i]) continue;
        behaviours_[kept] = behaviours_[i];
        SetPasses(kept, passes);
        behaviours_[kept]->slot_ = int(kept);
        ++kept;
    }
    behaviours_.resize(kept);
    // Rounds up to whole words: 64 behaviours need one word, 65 need two.
    for (auto& bits : passBits_) bits.resize((kept + 63) / 64);
    removedBehaviours_ = 0;
}

// Bit k of passes is stored in passBits_[k] at the slot's position. Slot 70 with passes 5 means
// bit 6 of word 1: set in sets 0 and 2, cleared in set 1. The sets grow as needed.
void Runtime::SetPasses(size_t slot, std::uint8_t passes) {
    const size_t word = slot / 64;
    const std::uint64_t bit = std::uint64_t(1) << (slot % 64);
    for (int k = 0; k < 3; ++k) {
        auto& bits = passBits_[k];
        if (word >= bits.size()) bits.resize(word + 1, 0);
        if (passes & (1u << k)) bits[word] |= bit;
        else bits[word] &= ~bit;
    }
}

// The inverse of SetPasses; a slot beyond the stored words reads as taking part in no pass.
std::uint8_t Runtime::PassesAt(size_t slot) const {
    std::uint8_t passes = 0;
    for (int k = 0; k < 3; ++k)
        if (slot / 64 < passBits_[k].size() && (passBits_[k][slot / 64] >> (slot % 64) & 1)) passes = std::uint8_t(passes | (1u << k));
    return passes;
}

void Runtime::FlushStarts() {
    if (pendingStart_.empty()) return;
    // Behaviours enabled by a Start in this batch collect in the emptied list and wait for the
    // next flush.
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& ref : batch) {
        Behaviour* b = ref.lock();
        // One enabled, disabled and enabled again before its Start is listed twice, and started_
        // drops the second entry.
        if (!b || b->started_ || !b->onEnableCalled_) continue;   // disabled ones start when enabled again
        b->started_ = true;
        Dispatch d(*this);
        b->Start();
    }
}

template <class F> void Runtime::ForEachBehaviour(F&& f) {
    const size_t n = behaviours_.size();   // ones enabled during the pass wait for the next
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_) f(*b);
    }
}

// The per-step passes read only the pass's bits, sixty-four behaviours to a word, and go
// straight to the next one that takes part. The bits are read afresh after each callback, as
// a callback may switch others in or out of the pass.
template <class F> void Runtime::ForEachInPass(std::uint8_t pass, F&& f) {
    const size_t n = behaviours_.size();   // ones enabled during the pass wait for the next
    // pass is a mask with one bit set, and the position of that bit selects the set: mask 4 gives
    // index 2.
    const auto& bits = passBits_[std::countr_zero(unsigned(pass))];
    for (size_t w = 0; w * 64 < n; ++w) {
        for (std::uint64_t word = bits[w]; word;) {
            const size_t i = w * 64 + size_t(std::countr_zero(word));
            if (i >= n) return;
            Behaviour* b = behaviours_[i];
            if (b && b->started_) f(*b);
            // For i % 64 = 5 the mask is (2 << 5) - 1 = 63, which removes bits 0 to 5 and leaves 6
            // and up. At 63 the shift gives 0, the mask becomes all ones and the word is done.
            word = bits[w] & ~((std::uint64_t(2) << (i % 64)) - 1);   // the ones after it, as they are now
        }
    }
}

void Runtime::SkipPass(Behaviour& b, std::uint8_t pass) {
    b.skippedPasses_ |= pass;
    RefreshPasses(b);
}

// The low three bits stand for the passes, and one stays set if it is neither skipped nor resting:
// skipped 1 and resting 4 give ~5 & 7 = 2.
std::uint8_t Runtime::PassesOf(const Behaviour& b) { return std::uint8_t(~(b.skippedPasses_ | b.restingPasses_) & 7); }

void Runtime::RefreshPasses(Behaviour& b) {
    // Without a slot there are no bits to change; Enable works them out when it assigns one.
    if (b.slot_ >= 0) SetPasses(size_t(b.slot_), PassesOf(b));
}

void Runtime::SetApplicationPaused(bool paused) { ForEachBehaviour([&](Behaviour& b) { b.OnApplicationPause(paused); }); }
void Runtime::SetApplicationFocused(bool focused) { ForEachBehaviour([&](Behaviour& b) { b.OnApplicationFocus(focused); }); }

// ---- routines ----------------------------------------------------------------------------

static Routine::Handle Deepest(Routine::Handle h) {
    while (h.promise().wait.kind == WaitKind::Child && h.promise().child) h = h.promise().child->handle();
    // The innermost nested routine holds the wait that counts and is the one to resume, as its
    // ancestors merely wait for a child.
    return h;
}

RoutineHandle Runtime::StartRoutine(Routine routine, Behaviour* owner) {
    if (!routine.valid()) return {};
    if (owner && !owner->gameObject().activeInHierarchy()) {
        Log::Error("Routine couldn't be started because the object '" + owner->gameObject().name + "' is inactive");
        return {};
    }
    auto state = std::make_shared<RoutineHandle::State>();
    state->root = routine.Release();
    state->owner = owner;
    if (owner) ++owner->routineCount_;
    // Listed before its first step, because that step may deactivate or destroy the owner, and
    // StopRoutinesOf finds routines through this list.
    routines_.push_back(state);
    Advance(*state);
    return RoutineHandle(state);
}

void Runtime::Advance(RoutineHandle::State& e) {
    // A coroutine must not be destroyed or resumed while it executes. With this set, StopRoutine
    // only leaves a request and ResumeRoutines passes the entry by.
    e.running = true;
    Routine::Handle h = Deepest(e.root);
    h.promise().wait = {};
    h.resume();
    bool ended = false;
    // A finished nested routine lets its parent go on within the same step. If A waits for B and B
    // for C, the end of C resumes B, and if B then ends too, A. The loop stops at the first one
    // that waits again.
    while (h.done()) {
        // Whichever level threw, the whole routine ends: FinishEntry destroys the root, and with
        // it the nested routines owned through the promises.
        if (auto ex = h.promise().exception) {
            try { std::rethrow_exception(ex); }
            catch (const std::exception& err) { Log::Exception(std::string("Routine failed: ") + err.what()); }
            catch (...) { Log::Exception("Routine failed with an unknown error"); }
            ended = true;
            break;
        }
        if (h == e.root) { ended = true; break; }
        // Read before the reset below, which destroys the coroutine frame that h's promise lives
        // in.
        Routine::Handle parent = h.promise().parent;
        parent.promise().child.reset();   // the finished nested routine goes
        parent.promise().wait = {};
        h = parent;
        h.resume();
    }
    e.running = false;
    if (ended || e.stopRequested) FinishEntry(e);
}

void Runtime::FinishEntry(RoutineHandle::State& e) {
    if (e.finished) return;
    // Set before the destruction below, since destructors of the routine's locals may try to stop
    // this same entry again.
    e.finished = true;
    if (e.root) { e.root.destroy(); e.root = nullptr; }
    if (e.owner) { --e.owner->routineCount_; e.owner = nullptr; }
}

void Runtime::StopRoutine(RoutineHandle::State& e) {
    if (e.finished) return;
    if (e.running) e.stopRequested = true;   // ends when it next waits
    else FinishEntry(e);
}

void Runtime::StopRoutinesOf(const Behaviour* owner) {
    if (!owner || owner->routineCount_ == 0) return;
    // Walks a copy, since ending a routine runs the destructors of its locals, and those may start
    // others and change routines_.
    for (auto& r : std::vector(routines_))
        if (r->owner == owner) StopRoutine(*r);
}

size_t Runtime::runningRoutineCount() const {
    return size_t(std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->finished; }));
}

bool Runtime::Ready(const Routine::WaitState& w, Pass pass) const {
    switch (w.kind) {
    // ResumeRoutines raises passSerial before it asks. A wait begun during pass 12 has w.pass 12
    // and isn't ended by that pass, but a later pass of the right kind ends it.
    case WaitKind::EndOfFrame: return pass == Pass::EndOfFrame && w.pass < Routine::passSerial;
    case WaitKind::FixedStep: return pass == Pass::FixedStep && w.pass < Routine::passSerial;
    case WaitKind::None:
    case WaitKind::Child: return false;
    default: break;
    }
    // The remaining waits end in the Update pass, in a later frame than the one they began in. A
    // WaitForSeconds of 0 therefore still lasts until the next frame.
    if (pass != Pass::Update || Time::frameCount <= w.frame) return false;
    switch (w.kind) {
    case WaitKind::NextFrame: return true;
    case WaitKind::GameTime: return Time::time >= w.until;
    case WaitKind::RealTime: return Time::unscaledTime >= w.until;
    case WaitKind::Until: return w.predicate();
    case WaitKind::While: return !w.predicate();
    default: return false;
    }
}

void Runtime::ResumeRoutines(Pass pass) {
    ++Routine::passSerial;
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        // Routines started during the pass join the end of the list and none leaves it before
        // the pass ends, so the list keeps each entry alive without a count of its own here.
        RoutineHandle::State* e = routines_[i].get();
        if (e->finished || e->running) continue;
        bool ready;
        // Ready may call the routine's own predicate. If that throws a std::exception, this
        // routine ends and the pass goes on with the others.
        try {
            ready = Ready(Deepest(e->root).promise().wait, pass);
        } catch (const std::exception& err) {
            Log::Exception(std::string("Routine wait failed: ") + err.what());
            FinishEntry(*e);
            continue;
        }
        if (ready) Advance(*e);
    }
    // Finished entries left by the other passes stay until here and are skipped meanwhile by the
    // check at the top of the loop.
    if (pass == Pass::Update) std::erase_if(routines_, [](auto& r) { return r->finished; });
}

// ---- the frame ---------------------------------------------------------------------------

void Runtime::Frame(float realDt) {
    ReleaseDead();
    inFrame_ = true;
    ++Time::frameCount;
    Time::unscaledDeltaTime = realDt;
    Time::unscaledTime += realDt;
    Time::realtimeSinceStartup += realDt;
    Time::audioTime += realDt;
    // The cap and the scale apply to game time alone. With the defaults but timeScale 0.5, a
    // realDt of 2 gives dt = 1/3 * 0.5, about 0.167, while the unscaled clocks move by 2.
    float dt = std::min(realDt, Time::maximumDeltaTime) * Time::timeScale;
    Time::deltaTime = dt;
    Time::time += dt;

    for (auto& s : systems_) s->BeginFrame();
    MainThread::RunPending();
    // Flushed before the fixed steps, so behaviours enabled since the last frame can take part in
    // them.
    FlushStarts();

    fixedAccumulator_ += dt;
    const float frameDelta = Time::deltaTime;
    const double frameTime = Time::time;
    // With a step of 0.02 and nothing carried over, dt = 0.05 runs two steps and leaves 0.01 for
    // the next frame. The 1e-7 keeps rounding from delaying a step that is due. A fixedDeltaTime
    // of 0 runs no steps, where subtracting it would loop forever.
    while (Time::fixedDeltaTime > 0 && fixedAccumulator_ + 1e-7 >= Time::fixedDeltaTime) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        Time::inFixedTimeStep = true;
        // During a step, deltaTime and time show the fixed clock; the frame's own values are put
        // back after the loop.
        Time::deltaTime = Time::fixedDeltaTime;
        Time::time = Time::fixedTime;
        ForEachInPass(Behaviour::kFixedUpdatePass, [](Behaviour& b) { b.FixedUpdate(); });
        for (auto& s : systems_) s->FixedStep();
        ResumeRoutines(Pass::FixedStep);
        Time::inFixedTimeStep = false;
    }
    Time::deltaTime = frameDelta;
    Time::time = frameTime;

    // Flushed again for behaviours that the fixed steps enabled, so their Start comes before their
    // first Update.
    FlushStarts();
    ForEachInPass(Behaviour::kUpdatePass, [](Behaviour& b) { b.Update(); });
    ResumeRoutines(Pass::Update);
    ForEachInPass(Behaviour::kLateUpdatePass, [](Behaviour& b) { b.LateUpdate(); });
    for (auto& s : systems_) s->Render();
    ResumeRoutines(Pass::EndOfFrame);
    for (auto& s : systems_) s->EndFrame();

    while (!pendingDestroy_.empty()) {
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        inFrame_ = false;   // destruction callbacks that destroy more do it at once
        for (auto& ref : batch)
            if (auto* o = ref.lock()) Destroy(o, true);
        inFrame_ = true;
    }
    // No pass is walking behaviours_ at this point, so entries can move and take new slots.
    CompactBehaviours();
    inFrame_ = false;
    // Runs with inFrame_ cleared, so a Destroy called while the scene is built acts at once
    // instead of waiting for another frame.
    if (!pendingScene_.empty()) DoLoadScene(std::exchange(pendingScene_, std::string()));
    ReleaseDead();
}

} // namespace engine
