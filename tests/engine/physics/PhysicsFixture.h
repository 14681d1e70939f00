/*
 * Sets up physics scenes for tests and logs the contacts they produce. A test class inherits
 * PhysicsWorldTest, places objects with Ball and Wall, adds a Recorder to the object it watches
 * and calls Steps to move the world on. The engine's collision and trigger callbacks then append
 * to the Recorder's list, which the test reads back through Count and First.
 */
#pragma once
// Small helpers for the physics tests: a headless world stepped one fixed step per frame,
// bodies made in one line, and a behaviour that records what touched it.
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/World.h"

#include <functional>
#include <string>
#include <vector>

namespace physics_test {

// Holds copies of the name and numbers, so a record can still be read after the other object is
// gone. Trigger records fill in only the first two fields and leave the rest at zero.
struct Record {
    std::string kind;    // "enter", "stay", "exit", "trigger enter", ...
    std::string other;   // the other collider's object
    glm::vec2 relativeVelocity{0, 0};
    int contacts = 0;
    glm::vec2 normal{0, 0};
};

class Recorder : public engine::Behaviour {
public:
    std::vector<Record> touches;
    std::function<void(const std::string& kind, engine::Collider2D* other)> onTouch;

    int Count(const std::string& kind) const {
        int n = 0;
        for (auto& t : touches) n += t.kind == kind;
        return n;
    }
    // The pointer leads into touches, so a later callback that grows the vector can leave it
    // dangling. Null means that no such touch was recorded.
    const Record* First(const std::string& kind) const {
        for (auto& t : touches) if (t.kind == kind) return &t;
        return nullptr;
    }

    void OnCollisionEnter2D(const engine::Collision2D& c) override { Add("enter", c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { Add("stay", c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Add("exit", c); }
    void OnTriggerEnter2D(engine::Collider2D& o) override { AddTrigger("trigger enter", o); }
    void OnTriggerStay2D(engine::Collider2D& o) override { AddTrigger("trigger stay", o); }
    void OnTriggerExit2D(engine::Collider2D& o) override { AddTrigger("trigger exit", o); }

private:
    void Add(const std::string& kind, const engine::Collision2D& c) {
        // The normal comes from the first contact only. A collision that reports no contacts gets
        // a zero normal, because GetContact(0) would have nothing to return.
        Record t{kind, c.gameObject().name, c.relativeVelocity, c.contactCount(), c.contactCount() ? c.GetContact(0).normal : glm::vec2(0)};
        touches.push_back(t);
        // Runs after the push, so a hook that calls Count or First already sees this touch.
        if (onTouch) onTouch(kind, c.collider);
    }
    void AddTrigger(const std::string& kind, engine::Collider2D& o) {
        touches.push_back({kind, o.gameObject().name});
        if (onTouch) onTouch(kind, &o);
    }
};

class PhysicsWorldTest {
public:
    engine::testing::World world;

    void Steps(int n) { for (int i = 0; i < n; ++i) world.Frame(engine::Time::fixedDeltaTime); }

    static engine::GameObject& Ball(const std::string& name, glm::vec2 at, float radius = 0.5f, glm::vec2 velocity = {0, 0},
                                   engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic) {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetPosition2D(at);
        go.AddComponent<engine::CircleCollider2D>().SetRadius(radius);
        auto& rb = go.AddComponent<engine::Rigidbody2D>();
        rb.SetBodyType(type);
        rb.SetVelocity(velocity);
        return go;
    }
    // Adds no Rigidbody2D, unlike Ball, which is what makes the wall a static collider.
    static engine::GameObject& Wall(const std::string& name, glm::vec2 at, glm::vec2 size, bool trigger = false) {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetPosition2D(at);
        auto& box = go.AddComponent<engine::BoxCollider2D>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return go;
    }
};

} // namespace physics_test
