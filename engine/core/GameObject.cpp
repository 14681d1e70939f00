/*
 * Keeps the object tree: parent links, flags and local poses live in the objects, while creation,
 * destruction and routines go straight to the current Runtime. Whether an object is active or
 * persistent is worked out on demand by walking up the parents, and the Runtime hears of an active
 * flag only when the effective state flips. World matrices are cached per transform and validated
 * by stamps when read, so moving a parent needs no message to its children.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"

#include <atomic>
#include <cstring>
#include <glm/gtx/matrix_decompose.hpp>

namespace engine {

namespace {
// Counting starts at 1, so no object is given id 0; being atomic, it hands distinct ids to objects
// built on different threads.
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : id_(g_nextId++) {}
Object::~Object() { liveness_->alive = false; }

// ---- GameObject --------------------------------------------------------------------------

GameObject::GameObject(std::string n) { name = std::move(n); }
GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name, Transform* parent) { return Runtime::current().CreateObject(std::move(name), parent); }

GameObject& GameObject::Instantiate(const Template& build, Transform* parent, std::string name) {
    return Runtime::current().Instantiate(build, parent, std::move(name));
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent_)
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

// Under an inactive parent only the flag changes, as the object was and stays inactive; the
// runtime is told once the whole chain gives a different answer.
void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = value;
    if (wasActive != activeInHierarchy()) Runtime::current().OnActiveChanged(*this);
}

// Only the root's flag counts; one set on a child has no effect while it has a parent.
bool GameObject::persistent() const {
    const Transform* t = transform_;
    while (t->parent_) t = t->parent_;
    return t->gameObject().persistent_;
}

Component& GameObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.gameObject_ = this;
    // A component added to an object that is already destroyed (its own Awake may have done
    // it, a moment ago) arrives dead and is never woken.
    if (IsDestroyed() || destroying_) ref.liveness()->alive = false;
    // The component is stored and the cached lookups dropped before the runtime hears of it, so
    // callbacks run from there can already find it, even where an earlier lookup cached null.
    // `ref` stays valid if those callbacks add components, since the vector moves only the owning
    // pointers.
    components_.push_back(std::move(c));
    ForgetLookups();
    if (transform_ && !ref.IsDestroyed()) Runtime::current().OnAttached(*this, ref);
    return ref;
}

void GameObject::Destroy(Object* target) { Runtime::current().Destroy(target, false); }
void GameObject::DestroyImmediate(Object* target) { Runtime::current().Destroy(target, true); }
void GameObject::DontDestroyOnLoad(Object* target) { Runtime::current().DontDestroyOnLoad(target); }

// ---- Component and Behaviour -------------------------------------------------------------

Transform& Component::transform() const { return gameObject_->transform(); }

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Runtime::current().OnEnabledChanged(*this);
}

void Behaviour::SkipPass(PassBit pass) { Runtime::current().SkipPass(*this, pass); }
void Behaviour::RestInUpdate(bool resting) {
    if (bool(restingPasses_ & kUpdatePass) == resting) return;
    restingPasses_ = resting ? std::uint8_t(restingPasses_ | kUpdatePass) : std::uint8_t(restingPasses_ & ~kUpdatePass);
    // With slot_ at -1 the behaviour is not in the runtime's list, so recording the bit is enough.
    if (slot_ >= 0) Runtime::current().RefreshPasses(*this);
}

// Needs no walk up the parents, because onEnableCalled_ already reflects them. enabled_ is tested
// too, since SetEnabled clears it before the runtime is told.
bool Behaviour::isActiveAndEnabled() const { return enabled_ && onEnableCalled_; }

RoutineHandle Behaviour::StartRoutine(Routine routine) { return Runtime::current().StartRoutine(std::move(routine), this); }
void Behaviour::StopAllRoutines() { Runtime::current().StopRoutinesOf(this); }

// ---- Transform ---------------------------------------------------------------------------

Transform* Transform::Find(const std::string& childName) const {
    // Looks at direct children only; with duplicate names the first in sibling order wins.
    for (auto* c : children_) if (c->gameObject().name == childName) return c;
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i) if (parent_->children_[i] == this) return int(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    // Removing first means the index counts the other siblings. For A, B, C, moving A to 2 leaves
    // B, C, clamps to 0..2 and gives B, C, A.
    std::erase(list, this);
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) return;   // never under its own subtree
    GameObject& object = gameObject();
    bool wasActive = object.activeInHierarchy();
    // The world matrix and active state must be read while the old parent is still linked;
    // afterwards they would describe the new place.
    glm::mat4 world = localToWorldMatrix();
    Runtime& runtime = Runtime::current();

    runtime.Forget(object);
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    else runtime.rootOrder_.push_back(&object);

    if (worldPositionStays) {
        // Solves parent * local = world for local: under an unrotated, unscaled parent at x = 10,
        // an object at world x = 12 gets local x = 2. Skew and perspective are dropped, so a
        // rotated object under an unevenly scaled parent may not keep its exact shape.
        glm::mat4 local = newParent ? newParent->worldToLocalMatrix() * world : world;
        glm::vec3 skew;
        glm::vec4 perspective;
        glm::decompose(local, localScale, localRotation, localPosition, skew, perspective);
    }
    if (wasActive != object.activeInHierarchy()) runtime.OnActiveChanged(object);
}

namespace {
// Comparing bits lets a NaN pose match itself instead of rebuilding at every read; 0 and -0
// differ, which costs only a needless rebuild.
template <class T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
// Shared by all transforms, so no two builds carry the same stamp; 0 is left to mean never built.
std::uint64_t g_worldStamp = 0;
} // namespace

// Refreshes the ancestors by recursion, then reuses the cache if pose, parent and parent stamp
// match the last build. If a moved root goes from stamp 4 to 9, a child remembering 4 rebuilds and
// takes 10, and its own children then see that change. The returned reference points into the
// cache, so a later rebuild changes what it shows.
const glm::mat4& Transform::WorldMatrix() const {
    // Every read walks up the chain to see that nothing above has changed, so the check is
    // kept small and the working out is out of its way.
    const std::uint64_t parentStamp = parent_ ? (parent_->WorldMatrix(), parent_->world_.stamp) : 0;
    WorldCache& c = world_;
    const bool samePose = c.stamp != 0 && SameBits(c.position, localPosition) && SameBits(c.rotation, localRotation) &&
                          SameBits(c.scale, localScale);
    if (samePose && c.parent == parent_ && c.parentStamp == parentStamp) [[likely]]
        return c.world;
    auto rebuild = [this, &c](bool newPose, std::uint64_t stamp) __attribute__((noinline)) -> const glm::mat4& {
        // When only something above has moved, the local matrix is still right and just the
        // product below is redone.
        if (newPose) {
            c.local = glm::translate(glm::mat4(1), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1), localScale);
            c.position = localPosition;
            c.rotation = localRotation;
            c.scale = localScale;
        }
        c.world = parent_ ? parent_->world_.world * c.local : c.local;
        c.parent = parent_;
        c.parentStamp = stamp;
        c.stamp = ++g_worldStamp;
        return c.world;
    };
    return rebuild(!samePose, parentStamp);
}

const glm::mat4& Transform::WorldInverse() const {
    const glm::mat4& world = WorldMatrix();
    WorldCache& c = world_;
    // The inverse is worked out only when asked for, at most once per stamp; WorldMatrix has to
    // run first, as it may renew the stamp.
    if (c.inverseStamp != c.stamp) {
        c.inverse = glm::inverse(world);
        c.inverseStamp = c.stamp;
    }
    return c.inverse;
}

glm::mat4 Transform::localToWorldMatrix() const { return WorldMatrix(); }

glm::vec3 Transform::position() const {
    return parent_ ? glm::vec3(parent_->WorldMatrix() * glm::vec4(localPosition, 1)) : localPosition;
}

void Transform::SetPosition(glm::vec3 world) { localPosition = parent_ ? parent_->InverseTransformPoint(world) : world; }

void Transform::SetPosition2D(glm::vec2 p) { SetPosition({p.x, p.y, position().z}); }

glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation : localRotation; }

void Transform::SetRotation(glm::quat world) { localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world; }

// Multiplies scales axis by axis and ignores rotation. A child turned 90 degrees under a parent
// scaled (2, 1, 1) reports x = 2, though its x axis lies along the parent's unscaled y.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale : localScale; }

static float ZAngle(const glm::quat& q) {
    glm::vec3 x = q * glm::vec3(1, 0, 0);
    float degrees = std::atan2(x.y, x.x) * Mathf::Rad2Deg;
    // atan2 gives -180 to 180, so a turn of -90 is reported as 270.
    return degrees < 0 ? degrees + 360.0f : degrees;
}

float Transform::angle() const { return ZAngle(rotation()); }
void Transform::SetAngle(float degrees) { SetRotation(AngleToRotation(degrees)); }
float Transform::localAngle() const { return ZAngle(localRotation); }
void Transform::SetLocalAngle(float degrees) { localRotation = AngleToRotation(degrees); }
// Multiplying on the right applies the extra turn in the transform's own axes, before the rotation
// it already has.
void Transform::Rotate(float degrees) { localRotation = localRotation * AngleToRotation(degrees); }

} // namespace engine
