/*
 * Turns three path points into a spoken bend call with an icon, and an obstacle's placement into a
 * caution call with blinking warnings. DoWarning grades the bend by the angle between its two
 * legs, then sets voice and icon; routines hide the images later. Both kinds of call share one
 * voice source, so a new call replaces the clip of the last.
 */
#include "game/race/codriver/CoDriver.h"

#include "game/core/GameVars.h"
#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/core/util/Ulvo.h"

#include <cmath>

namespace Korvella::Core {
namespace {

glm::vec2 Direction(glm::vec2 from, glm::vec2 to) {
    glm::vec2 d = to - from;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Coinciding points give a zero vector instead of a division by zero.
    return length > 0 ? d / length : glm::vec2(0, 0);
}

void Show(const engine::Ref<engine::Image>& image, bool show) {
    if (auto* i = image.lock()) i->SetEnabled(show);
}

} // namespace

void CoDriver::Start() {
    instance = this;
    // The group is copied here, so `mixer` must be set before Start runs.
    if (auto* voice = audioSource.lock()) voice->outputAudioMixerGroup = mixer;
}

void CoDriver::OnDestroy() {
    // A newer co-driver may have taken over `instance`; destroying the older one must not clear
    // it.
    if (instance.lock() == this) instance.reset();
}

// The dot is the cosine of the turn, so it falls as the bend tightens and the limits must descend.
// With the defaults a 30 degree bend gives about 0.87, which is Medium.
CoDriver::TurnType CoDriver::GetTurnType(float dot) const {
    if (dot > straightDot) return TurnType::Straight;
    if (dot > easyDot) return TurnType::Easy;
    if (dot > mediumDot) return TurnType::Medium;
    return TurnType::Hard;
}

engine::AudioClipRef CoDriver::GetClip(TurnType turnType, int direction) const {
    const bool right = direction == 1;
    switch (turnType) {
        case TurnType::Straight: return nullptr;
        case TurnType::Easy: return Ulvo::GetRandomItem(right ? rightClips : leftClips);
        case TurnType::Medium: return Ulvo::GetRandomItem(right ? rightMediumClips : leftMediumClips);
        case TurnType::Hard: return Ulvo::GetRandomItem(right ? rightHardClips : leftHardClips);
    }
    throw ArgumentOutOfRangeError("turnType");
}

void CoDriver::DoWarning(glm::vec2 p1, glm::vec2 p2, glm::vec2 p3) {
    // 1. No calls in the demo race behind the menus.
    if (GameVars::isDemoScene) return;
    // 2-3. How far the path turns at p2.
    glm::vec2 a = Direction(p1, p2), b = Direction(p2, p3);
    float dot = a.x * b.x + a.y * b.y;
    if (dot > straightDot) return;
    // 4. The side: a clockwise turn is a right bend.
    float angle = Ulvo::AngleOf(b) - Ulvo::AngleOf(a);
    while (angle > 180) angle -= 360;
    while (angle < -180) angle += 360;
    // Headings of 170 and then -170 differ by -340, which wraps to 20: a left bend, so -1.
    // Unwrapped, it would be called as a right.
    int direction = angle < 0 ? 1 : -1;
    // 5-6. The call and the icon.
    TurnType type = GetTurnType(dot);
    if (auto* voice = audioSource.lock()) {
        voice->clip = GetClip(type, direction);
        voice->Play();
    }
    if (auto* image = turningImage.lock()) {
        // Straight has already returned above, so what remains is Hard.
        image->sprite = type == TurnType::Easy ? easyTurn : type == TurnType::Medium ? mediumTurn : hardTurn;
        image->SetEnabled(true);
    }
    // Mirrors the icon for a right bend and leaves it as drawn for a left one.
    if (auto* t = turningTransform.lock()) t->localScale = {float(-direction), 1, 1};
    StartRoutine(HideTurnLater());
}

engine::Routine CoDriver::HideTurnLater() {
    co_await engine::WaitForSeconds{0.75f};   // game time
    Show(turningImage, false);
}

void CoDriver::EnableWarningImages(bool show, bool doLeft, bool doRight) {
    // A side that is not asked for keeps its present state.
    if (doLeft) Show(warningLeftImage, show);
    if (doRight) Show(warningRightImage, show);
}

void CoDriver::ShowObstacle(TrackPlacement placement) {
    // Ends the earlier blinking, so two routines do not toggle the same images against each other.
    obstacleRoutine.Stop();
    bool doLeft = placement == TrackPlacement::Center || placement == TrackPlacement::Left;
    bool doRight = placement == TrackPlacement::Center || placement == TrackPlacement::Right;
    obstacleRoutine = StartRoutine(Caution(doLeft, doRight));
}

engine::Routine CoDriver::Caution(bool doLeft, bool doRight) {
    EnableWarningImages(true, doLeft, doRight);
    if (auto* voice = audioSource.lock(); voice && !cautionClips.empty()) {
        voice->clip = Ulvo::GetRandomItem(cautionClips);
        voice->Play();
    }
    // Blinks every tenth of a second of game time, then holds for half a second.
    for (bool show : {false, true, false, true}) {
        co_await engine::WaitForSeconds{0.1f};
        EnableWarningImages(show, doLeft, doRight);
    }
    // The blinks take 0.4 s, so the warnings go out 0.9 s after the call began.
    co_await engine::WaitForSeconds{0.5f};
    EnableWarningImages(false, doLeft, doRight);
}

} // namespace Korvella::Core
