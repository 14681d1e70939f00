#pragma once
// The island map's controller: builds one marker per level of the shown island, answers which
// open level a tap lands on, switches the picture between day and night, and runs the
// progression pass that turns a race's new stars into reveals, the boss level, flying stars
// and the next island.
#include "game/menus/Island.h"
#include "game/menus/map/MapLevelButton.h"

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <vector>

namespace Korvella::Core {

class MapScroller;
class MapScreenEventDetails;
class FogOfWar;

class Map final : public engine::Behaviour {
public:
    static inline engine::Ref<Map> instance;

    engine::Ref<engine::Transform> _transform, _buttonContainer;
    engine::Ref<engine::SpriteRenderer> mapRenderer, mapRendererDark;
    engine::Ref<MapScroller> mapScroller;
    engine::Ref<MapScreenEventDetails> mapScreenEventDetails;
    engine::Ref<FogOfWar> fogOfWar;
    engine::Template mapLevelButtonTemplate;
    engine::Ref<engine::Camera> _camera;
    float tapDistance = 1.0f;
    const Island* islandData = nullptr;
    engine::Event<const MapLevelLocation&> onLevelSelect;
    std::vector<engine::Ref<MapLevelButton>> levelButtons;
    bool inDarkLevel = false;

    static void OnLaunch() { instance.reset(); }
    // Linear between two colours: exactly `a` at t 0 and exactly `b` at t 1.
    static engine::Color LerpColor(engine::Color a, engine::Color b, float t) {
        const float u = 1 - t;
        return {a.r * u + b.r * t, a.g * u + b.g * t, a.b * u + b.b * t, a.a * u + b.a * t};
    }

    void Init(const Island& island);
    // The nearest unlocked, revealed marker within `tapDistance`; selects it in the save.
    MapLevelButton* GetClosestLevel(glm::vec2 world);
    void SelectLevel(int index);
    void SelectLevel(MapLevelButton& marker);
    void OnLevelSelect(const MapLevelLocation& location);
    void UnlockFirstIsland();
    void SetCameraBG(engine::Color colour);
    engine::Color cameraColor() const;
    MapLevelButton* Marker(int index) const;

    // The progression pass, the island unlock and the welcome sequences.
    engine::Routine UpdateCache();
    engine::Routine UnlockIsland(int island);
    engine::Routine FirstIslandSequence();
    engine::Routine NewDaySequence();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine DarkTransition(bool toDark);
    void InitMarker(int level);
    void ShowDetails(int level);
    void AimBelowFirstLevel();
    engine::Subscription levelSelect_, islandUnlocked_, levelUnlocked_, levelRevealed_;
    engine::RoutineHandle dark_;
};

} // namespace Korvella::Core
