/*
 * Builds the gift reveal's object tree and runs it as a small state machine fed from two sides.
 * Pointer events reach OnPress and OnRelease through GiftPresser, while events named in the box
 * animation call OnWait, OnReveal, OnEndIdle and NewCarTextWait. The state goes from Idle to
 * Pressed, perhaps to Wait, and then to Launch, where it stays. Build has to run before Start,
 * which hides the car, the text and the button through the references that Build fills in.
 */
#include "game/menus/GiftReveal.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/Assets.h"
#include "game/core/audio/MusicManager.h"
#include "game/core/GameManager.h"
#include "game/core/save/SaveSystem.h"
#include "game/menus/MenuWidgets.h"

#include <cctype>

namespace Korvella::Core {

namespace W = MenuWidgets;

namespace {

void Pulse() { GameManager::PlayHaptic(1, 0); }

void SetActive(engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.lock()) o->SetActive(active);
}

} // namespace

void GiftReveal::Build(engine::GameObject& root) {
    auto& rootRect = root.AddComponent<engine::RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    // Higher than the 150 of the menu director's touch blocker, so the reveal is drawn over the
    // menus.
    canvas.sortingOrder = 500;
    canvas.referenceResolution = {1080, 1920};
    rootRect.SetAnchors({0, 0}, {1, 1});
    W::Panel("Backdrop", root.transform(), {0, 0}, {0, 0}, {0.05f, 0.04f, 0.12f, 0.94f}).rectTransform().SetAnchors({0, 0}, {1, 1});
    auto& reveal = root.AddComponent<GiftReveal>();
    // The box: the animation scales and turns it and fades it out as it opens.
    auto& box = W::Rect("Box", root.transform(), {420, 420}, {0, 100});
    auto& boxImage = W::Panel("Box Image", box.transform(), {420, 420}, {0, 0}, {0.9f, 0.25f, 0.55f, 1});
    boxImage.sprite = W::SpriteOrNone("UI/gift");
    // White leaves the sprite's own colours unchanged; without a sprite the pink panel stands in
    // for the box.
    if (boxImage.sprite) boxImage.color = engine::Color::White();
    auto& animator = box.gameObject().AddComponent<engine::Animator>();
    // Unscaled time keeps the box moving at full rate even when the game is slowed.
    animator.updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    animator.SetController(engine::Assets::Load<engine::AnimatorController>("UI/GiftReveal"));
    reveal.animator = &animator;
    for (auto* source : {&reveal.drumRollSource, &reveal.audioSource, &reveal.waitSource}) {
        auto& s = root.AddComponent<engine::AudioSource>();
        s.playOnAwake = false;
        *source = &s;
    }
    auto& carObject = W::Rect("Car", root.transform(), {300, 300}, {0, 100}).gameObject();
    carObject.transform().localScale = glm::vec3(2.5f);
    auto& car = UICar::Create(carObject);
    car.shadowDistance = 12;
    reveal.uiCar = &car;
    reveal.newCarUnlocked = &W::Text("New Car", root.transform(), "NEW CAR UNLOCKED!", 72, {0, 640});
    reveal.carName = &W::Text("Car Name", root.transform(), "", 64, {0, -360});
    auto& press = W::Panel("Gift Press", root.transform(), {0, 0}, {0, 0}, {0, 0, 0, 0}, {0.5f, 0.5f}, true);
    press.rectTransform().SetAnchors({0, 0}, {1, 1});
    press.gameObject().AddComponent<GiftPresser>().giftReveal = &reveal;
    reveal.presser = &press.gameObject();
    auto& cont = W::TextButton("Gift Continue", root.transform(), "CONTINUE", {520, 150}, {0, -620}, {0.25f, 0.75f, 0.35f, 1});
    // The handler holds a Ref, not a raw pointer, so a click that arrives after the reveal is gone
    // does nothing.
    reveal.subscriptions_.push_back(cont.onClick.Add([r = engine::Ref<GiftReveal>(&reveal)] {
        if (auto* g = r.lock()) g->OnContinue();
    }));
    reveal.continueButton = &cont.gameObject();
    // A child of the press panel, so the hint goes away with it when OnRelease deactivates the
    // panel.
    W::Text("Hint", press.transform(), "HOLD THE BOX, THEN LET GO", 44, {0, -560});
}

void GiftReveal::Start() {
    // A second run would subscribe to the animation events again and each mark would then be
    // handled twice.
    if (started_) return;
    started_ = true;
    state = State::Idle;
    if (auto* car = uiCar.lock()) car->gameObject().SetActive(false);
    if (auto* music = MusicManager::instance.lock()) music->Pause();
    if (auto* text = newCarUnlocked.lock()) text->SetEnabled(false);
    SetActive(continueButton, false);
    open = true;
    Pulse();
    if (auto* a = animator.lock()) {
        subscriptions_.push_back(a->On("OnWait", [this](const engine::AnimationEventData&) { OnWait(); }));
        subscriptions_.push_back(a->On("OnReveal", [this](const engine::AnimationEventData&) { OnReveal(); }));
        subscriptions_.push_back(a->On("OnEndIdle", [this](const engine::AnimationEventData&) { OnEndIdle(); }));
        subscriptions_.push_back(a->On("NewCarTextWait", [this](const engine::AnimationEventData&) { StartRoutine(NewCarTextWait()); }));
    }
}

void GiftReveal::OnDestroy() {
    // The animator's handlers capture a raw this, so they must be dropped before this object goes
    // away.
    subscriptions_.clear();
    open = false;
    if (auto* music = MusicManager::instance.lock()) music->Resume();
}

// Has to be called before the box opens, because OnReveal reads the id then. The separate flag
// lets 0 be a real id.
void GiftReveal::SetCarID(int carID) {
    carId = carID;
    hasCarId = true;
}

void GiftReveal::OnPress() {
    if (state != State::Idle) return;
    state = State::Pressed;
    Pulse();
    if (auto* s = waitSource.lock()) s->Stop();
    if (auto* s = drumRollSource.lock()) s->Play();
    if (auto* a = animator.lock()) a->Play("uiPresentPull");
}

void GiftReveal::OnWait() {
    // A late mark after the release finds Launch and changes nothing.
    if (state == State::Pressed) state = State::Wait;
}

void GiftReveal::OnRelease() {
    // Letting go counts both before and after the OnWait mark, but not without a press that was
    // accepted first.
    if (state != State::Pressed && state != State::Wait) return;
    state = State::Launch;
    if (auto* s = audioSource.lock()) s->Play();
    if (auto* s = drumRollSource.lock()) s->Stop();
    if (auto* a = animator.lock()) a->Play("uiPresentLaunch");
    SetActive(presser, false);
    Pulse();
}

void GiftReveal::OnReveal() {
    Pulse();
    auto* save = Save::SaveSystem::instance.lock();
    if (!save) return;
    // Without a preset id the game data picks one, using the save's unlocked cars as its test, so
    // the pick has to come before UnlockCar.
    int id = hasCarId ? carId : save->gameData->GetNewCarID([save](int c) { return save->CarUnlocked(c); });
    save->UnlockCar(id);
    const CarBodyData* model = nullptr;
    if (!save->gameData->GetCar(id, model)) return;
    if (auto* car = uiCar.lock()) {
        car->gameObject().SetActive(true);
        car->SetBody(*model);
    }
    if (auto* name = carName.lock()) name->text = model->displayName;
}

void GiftReveal::OnEndIdle() {
    if (auto* a = animator.lock()) a->SetEnabled(false);
}

engine::Routine GiftReveal::NewCarTextWait() {
    // With the default musicDelay of 1.2 the text appears 1.2 s after the animation event and the
    // continue button at 3.2 s.
    co_await engine::WaitForSecondsRealtime{musicDelay};
    if (auto* text = newCarUnlocked.lock()) text->SetEnabled(true);
    co_await engine::WaitForSecondsRealtime{2};
    SetActive(continueButton, true);
}

void GiftReveal::OnContinue() { engine::GameObject::Destroy(&gameObject()); }

} // namespace Korvella::Core
