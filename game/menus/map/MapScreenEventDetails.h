#pragma once
// The floating card over the selected level's marker: the race's title and subtitle and the
// stars the level had when the map opened. New stars fly from it to the star counter.
#include "game/menus/map/MapLevelButton.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace Korvella::Core {

class MapScreenEventDetails final : public engine::Behaviour {
public:
    static constexpr float kStarFlightTime = 0.6f;   // real seconds from the card to the counter

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::GameObject> inside;
    engine::Ref<engine::RectTransform> _rectTransform, _container;
    engine::Ref<engine::Label> title, subTitle;
    engine::Ref<engine::Image> star1, star2, star3;
    std::shared_ptr<engine::Sprite> starSprite;        // the flying star's picture
    engine::Color incompleteStarColor{0, 0, 0, 0.5f};
    bool display = false;
    bool gotLocation = false;
    engine::Ref<MapLevelButton> selectedButton;
    int displayStars = 0;

    void SetLevel(MapLevelButton& marker);
    void TurnOn(bool on, bool force);
    // Flies the stars the shown level gained since the card showed it; `raced` names a level
    // whose gain flies too when the selection has moved off it (-1: none).
    void CheckNewStars(int raced = -1, int racedShown = -1);
    // Flights under way.
    int starsInFlight() const { return inFlight_; }

    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Fly(engine::Ref<engine::Image> from);
    engine::Routine Flight(engine::Ref<engine::RectTransform> star, glm::vec3 from);
    int inFlight_ = 0;
};

} // namespace Korvella::Core
