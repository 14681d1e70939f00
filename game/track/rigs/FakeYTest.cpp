/*
 * Runs one routine, started at the first enabling only, that puts the object back at x 0, y 0,
 * drives the body up at the current speed, rests a second and takes the next speed, going back to
 * the first after the last.
 */
#include "game/track/rigs/FakeYTest.h"

#include "engine/core/GameObject.h"

namespace Korvella::Core {

void FakeYTest::OnEnable() {
    if (started_) return;
    started_ = true;
    StartRoutine(Run());
}

engine::Routine FakeYTest::Run() {
    co_await engine::WaitForSeconds{1};
    for (size_t entry = 0; !speedTests.empty(); entry = (entry + 1) % speedTests.size()) {
        auto* object = testObject.lock();
        auto* body = testRB.lock();
        if (!object || !body) co_return;
        object->localPosition = {0, 0, object->localPosition.z};
        body->SetPosition(glm::vec2(object->position()));
        while (object->localPosition.y < to) {
            body->SetVelocity({0, speedTests[entry]});
            co_await engine::WaitForFixedUpdate{};
            // Either object may have gone during the wait, so both are looked up again before the
            // raw pointers are used.
            if (!testObject.lock() || !testRB.lock()) co_return;
        }
        body->SetVelocity({0, 0});
        co_await engine::WaitForSeconds{1};
    }
}

} // namespace Korvella::Core
