#pragma once
// The combo display of a race: the running chain's panel with its score and multiplier, a
// floating text for each scoring event, and the total counted in when the chain closes. One
// per scene, rebuilt by the XP screen on every scene load.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/race/xp/XPChainText.h"
#include "game/race/xp/XPType.h"

#include <vector>

namespace Korvella::Core {

class Car;

class XPChainUI final : public engine::Behaviour {
public:
    static inline engine::Ref<XPChainUI> instance;

    engine::Ref<engine::GameObject> activeChainObject;
    engine::Ref<engine::RectTransform> activeChainRect;
    engine::Ref<engine::Label> chainScore;
    engine::Ref<engine::Transform> chainContainer;   // the floating texts' parent
    engine::Template chainDisplayTemplate;           // builds one floating text (an XPChainText)
    glm::vec2 chainTextPos{0, 0};                    // where the floating texts settle
    engine::Ref<engine::GameObject> scoreDisplayObject;
    engine::Ref<engine::Label> totalScoreText;
    engine::Ref<engine::RectTransform> totalScoreRect;
    bool chainOpen = false;
    engine::Ref<Car> car;
    int displayTotalScore = 0;
    engine::Ref<XPChainText> spawnedChainText;
    bool isActive = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Follows the player's car's combo chain.
    void SetCar(Car& player);
    // The player's car is gone: the display stops.
    void Close();
    void OnScoreAdded(XPType type, int points);
    void OnChainClose(int total);

private:
    engine::Routine GrowPanel();
    engine::Routine ShowTotal();

    std::vector<engine::Subscription> chain_;
    engine::RoutineHandle total_;
};

} // namespace Korvella::Core
