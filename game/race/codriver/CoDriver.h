#pragma once
// The co-driver: calls the bend ahead of the player (a voice clip by severity and side, and an
// icon that shows for three quarters of a second), and a caution call with blinking side
// warnings. The player's car asks for a call as it closes in on each point of the centre path.
#include "game/track/TrackPlacement.h"

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

#include <memory>
#include <vector>

namespace Korvella::Core {

class CoDriver final : public engine::Behaviour {
public:
    enum class TurnType { Straight = 0, Easy = 1, Medium = 2, Hard = 3 };
    using Clips = std::vector<engine::AudioClipRef>;

    static inline engine::Ref<CoDriver> instance;   // the last one started

    engine::Ref<engine::AudioSource> audioSource;   // the voice
    engine::Ref<engine::Image> turningImage, cautionImage;   // cautionImage: not used
    engine::Ref<engine::Transform> turningTransform, cautionTransform;   // cautionTransform: not used
    engine::AudioMixerGroup* mixer = nullptr;
    Clips leftClips, leftMediumClips, leftHardClips, rightClips, rightMediumClips, rightHardClips, cautionClips;
    std::shared_ptr<engine::Sprite> cautionSprite, easyTurn, mediumTurn, hardTurn;   // cautionSprite: not used
    float straightDot = 0.97f, easyDot = 0.9f, mediumDot = 0.8f;
    engine::Ref<engine::Image> warningLeftImage, warningRightImage;
    engine::RoutineHandle obstacleRoutine;

    // The bend at p2, coming from p1 and leaving towards p3.
    void DoWarning(glm::vec2 p1, glm::vec2 p2, glm::vec2 p3);
    TurnType GetTurnType(float dot) const;
    // A clip for a bend; direction 1 is right, -1 left; none for a straight.
    engine::AudioClipRef GetClip(TurnType turnType, int direction) const;
    void ShowObstacle(TrackPlacement placement);
    void EnableWarningImages(bool show, bool doLeft, bool doRight);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine HideTurnLater();
    engine::Routine Caution(bool doLeft, bool doRight);
};

} // namespace Korvella::Core
