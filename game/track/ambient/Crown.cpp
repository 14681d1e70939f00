/*
 * Shows a blinking sprite over whichever car race control reports as the new leader. The event
 * handler stores the car and restarts Blink, which only switches the renderer, while Update moves
 * the object every frame whether or not the sprite is visible. Both parts run independently and
 * share just the stored car and renderer.
 */
#include "game/track/ambient/Crown.h"

#include "game/core/GameVars.h"
#include "game/race/Car.h"
#include "game/race/TrackManager.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvella::Core {

void Crown::OnEnable() {
    if (firstPlace_) return;   // attached once, at the first enable that finds race control
    if (auto* manager = TrackManager::instance.lock())
        firstPlace_ = manager->OnFirstPlaceChanged.Add([this](Car* leader) { OnFirstPlaceChanged(leader); });
}

void Crown::OnFirstPlaceChanged(Car* leader) {
    if (GameVars::tutorialLevel >= 0 || GameVars::inMenu || !leader) return;
    car = leader;
    gotCar = true;
    // A change of leader during a blink would otherwise leave two routines toggling the same
    // renderer.
    StopRoutine(routine);
    routine = StartRoutine(Blink());
}

engine::Routine Crown::Blink() {
    if (auto* r = spriteRenderer.lock()) r->SetEnabled(true);
    for (int i = 0; i < blinkSwitches; ++i) {
        co_await engine::WaitForSeconds{blinkStep};
        if (auto* r = spriteRenderer.lock()) r->SetEnabled(!r->enabled());
    }
    // Ten switches, an even number, bring the sprite back to visible after one second, so it has
    // to be hidden explicitly.
    if (auto* r = spriteRenderer.lock()) r->SetEnabled(false);
}

void Crown::Update() {
    if (!gotCar) return;
    auto* leader = car.lock();
    if (!leader) return;
    engine::Transform* own = _transform.lock();
    (own ? *own : transform()).SetPosition(leader->transform().position() + offset);
}

void Crown::Build(engine::GameObject& root) {
    auto& child = engine::GameObject::Create("Crown Sprite", &root.transform());
    auto& sprite = child.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = engine::Sprite::Find("Track/crown");
    sprite.sortingLayerName = "Foreground";
    sprite.SetEnabled(false);
    auto& crown = root.AddComponent<Crown>();
    crown._child = &child.transform();
    crown.spriteRenderer = &sprite;
}

} // namespace Korvella::Core
