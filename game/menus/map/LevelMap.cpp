/*
 * Builds the home page in code and connects it to the game's singletons. Create lays out the
 * widgets and stores references to them in the component; Start later finds the buttons by object
 * name and subscribes their handlers, so those names must match in both places. Arrow presses go
 * to GameManager, play and settings to MenuUI, and sharing to the platform's share sheet. The
 * island's name and state are read afresh from the save at start, after an arrow press and on
 * GameManager's display event.
 */
#include "game/menus/map/LevelMap.h"

#include "engine/platform/Culture.h"
#include "engine/platform/Platform.h"
#include "game/core/GameManager.h"
#include "game/core/GameVars.h"
#include "game/core/ads/AdManager.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/util/EasingFunction.h"
#include "game/bridge/ZephylPrizeCorner.h"
#include "game/menus/MenuUI.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/PlayerStats.h"

namespace Korvella::Core {

namespace W = MenuWidgets;

namespace {
constexpr engine::Color kButtonFace{0.2f, 0.23f, 0.32f, 1};
constexpr glm::vec2 kTop{0.5f, 1};
} // namespace

LevelMap& LevelMap::Create(engine::GameObject& layer) {
    PlayerStats::Create(layer.transform(), {0, -420});
    // Added before most of the widgets because the details and garage panels below take their
    // parked positions from its fields.
    auto& home = layer.AddComponent<LevelMap>();
    W::TextButton("Settings", layer.transform(), "SETTINGS", {300, 110}, {-360, -120}, kButtonFace, kTop);
    auto& nav = W::Rect("Island Navigation", layer.transform(), {1080, 300}, {0, -290}, kTop);
    home.islandNavigationMap = &nav.gameObject();
    home.islandNameText = &W::Text("Island Name", nav.transform(), "", 72, {0, 40}, {760, 90});
    home.islandSubtitleText = &W::Text("Island Subtitle", nav.transform(), "", 34, {0, -30}, {760, 50});
    W::TextButton("Island Left", nav.transform(), "<", {120, 120}, {-450, 20}, kButtonFace);
    W::TextButton("Island Right", nav.transform(), ">", {120, 120}, {450, 20}, kButtonFace);
    W::Text("Refresh Title", nav.transform(), "NEW ISLANDS IN", 28, {0, -85}, {600, 40});
    auto& counter = W::Text("Refresh Counter", nav.transform(), "", 40, {0, -125}, {400, 50});
    home.mapRefreshCounter = &counter.gameObject().AddComponent<MapRefreshCounter>();
    home.mapRefreshCounter->timeText = &counter;
    W::TextButton("Play", layer.transform(), "PLAY", {520, 150}, {0, -230}, {0.13f, 0.62f, 0.29f, 1});
    W::TextButton("Share", layer.transform(), "SHARE", {170, 110}, {400, -230}, kButtonFace);
    // Starts at x = 2000, off the page, and stays there until ShowDetails slides it in. The garage
    // card below is parked the same way.
    auto& details = W::Panel("Level Details", layer.transform(), {600, 420}, home.detailsOffScreen, {0.09f, 0.11f, 0.16f, 0.95f}, kTop);
    home.detailsRect = &details.rectTransform();
    auto& card = details.gameObject().AddComponent<LevelDetails>();
    card.titleText = &W::Text("Title", details.transform(), "", 44, {0, 150}, {560, 56});
    card.subTitleText = &W::Text("SubTitle", details.transform(), "", 28, {0, 100}, {560, 40});
    card.weatherIcon = &W::Panel("Weather Icon", details.transform(), {60, 60}, {-200, 30}, engine::Color::White());
    card.weatherText = &W::Text("Weather", details.transform(), "", 28, {40, 30}, {400, 40});
    card.areaIcon = &W::Panel("Area Icon", details.transform(), {60, 60}, {-200, -40}, engine::Color::White());
    card.areaText = &W::Text("Area", details.transform(), "", 28, {40, -40}, {400, 40});
    card.racersIcon = &W::Panel("Racers Icon", details.transform(), {60, 60}, {-200, -110}, engine::Color::White());
    card.racersText = &W::Text("Racers", details.transform(), "", 28, {40, -110}, {400, 40});
    card.statsText = &W::Text("Goal", details.transform(), "", 26, {0, -170}, {560, 40});
    home.levelDetails = &card;
    auto& garage = W::Panel("Garage Card", layer.transform(), {600, 200}, home.garageOffScreen, {0.09f, 0.11f, 0.16f, 0.95f}, kTop);
    home.garageRect = &garage.rectTransform();
    ZephylPrizeCorner::Create(layer);
    return home;
}

void LevelMap::Start() {
    // Looks under the page first and then under the navigation panel, which holds the arrows. A
    // name found in neither, or an object without a Button, binds nothing and reports nothing, so
    // renaming a widget in Create alone leaves it dead. The subscriptions are kept in buttons_ for
    // the life of the page.
    auto bind = [this](const char* name, std::function<void()> press) {
        engine::Transform* t = transform().Find(name);
        if (!t)
            if (auto* nav = islandNavigationMap.lock()) t = nav->transform().Find(name);
        if (t)
            if (auto* b = t->gameObject().GetComponent<engine::Button>()) buttons_.push_back(b->onClick.Add(std::move(press)));
    };
    bind("Settings", [] {
        if (auto* menu = MenuUI::instance.lock()) menu->OpenSettings();
    });
    bind("Island Left", [this] { OnNavigateMap(-1); });
    bind("Island Right", [this] { OnNavigateMap(1); });
    bind("Play", [this] { OpenLevel(); });
    bind("Share", [this] { OnShare(); });
    Init();
    // The panel is the parent of the name, subtitle, arrows and countdown, so this one switch
    // hides them together.
    if (auto* nav = islandNavigationMap.lock()) nav->SetActive(GameVars::usingIslandMaps);
    IslandNameDisplay();
    if (auto* manager = GameManager::instance.lock())
        displayIsland_ = manager->OnDisplayIsland.Add([this](int island) { OnDisplayIsland(island); });
}

void LevelMap::Init() {
    if (auto* counter = mapRefreshCounter.lock()) counter->Init();
}

void LevelMap::OpenScreen() {
    isOpen = true;
    if (auto* ads = AdManager::instance.lock()) ads->ShowBanner(true);
}

void LevelMap::CloseScreen(engine::Canvas&) { StartRoutine(Closing()); }

engine::Routine LevelMap::Closing() {
    isOpen = false;
    if (auto* counter = mapRefreshCounter.lock()) counter->Close();
    co_await engine::WaitForSecondsRealtime{0.1f};
}

void LevelMap::IslandNameDisplay() {
    auto* save = Save::SaveSystem::instance.lock();
    // Without an active island there is nothing to name, so the labels keep their earlier text.
    if (!save || !save->saveData.activeIslands || save->saveData.activeIslands->empty()) return;
    const int island = save->saveData.selectedIsland;
    if (auto* name = islandNameText.lock()) name->text = engine::Culture::ToUpper(save->GetSelectedIsland().mapData->displayName);
    // Island 0 reads as unlocked even before the save says so: on a first visit the map's welcome
    // sequence unlocks it only after its banner is dismissed.
    if (auto* subtitle = islandSubtitleText.lock())
        subtitle->text = island == 0 || save->IslandUnlocked(island) ? "UNLOCKED" : "GET 3 STARS IN BOSS LEVEL TO UNLOCK";
}

// The island passed in is ignored and the save's selection is shown instead, so selectedIsland
// must be set before the event is raised.
void LevelMap::OnDisplayIsland(int) { IslandNameDisplay(); }

void LevelMap::OnNavigateMap(int direction) {
    // Refused while an island is moving and while Map::UpdateCache holds canNavigateIslands down
    // to play its reveals and unlocks.
    if (GameVars::movingIsland || !GameVars::canNavigateIslands) return;
    auto* save = Save::SaveSystem::instance.lock();
    if (!save) return;
    // The old index belongs to the island being left. It is reset before NavigateMap so that the
    // next island starts from its first level.
    save->saveData.selectedLevel = 0;
    if (auto* manager = GameManager::instance.lock()) manager->NavigateMap(direction);
    IslandNameDisplay();
}

void LevelMap::OpenLevel() {
    if (inStartAnimation) return;
    // This is the page's own selectedLevel field, not the save's selectedLevel that the map
    // changes.
    if (auto* menu = MenuUI::instance.lock()) menu->OpenLevel(selectedLevel);
}

std::string LevelMap::ShareLink() const {
    const HomeShareSettings& links = shareSettings.Get();
    return engine::Platform::device().platform == "Android" ? links.StoreLink() : links.BetaLink();
}

void LevelMap::OnShare() {
    engine::ShareRequest request;
    request.subject = "LET'S PLAY KORVELLA!";
    request.text = "KORVELLA - INSANE SPEED";
    request.url = ShareLink();
    // The result is ignored: a cancelled or failed share leaves the page as it was.
    engine::Platform::shareSheet().Share(request, [](bool, std::string) {});
}

void LevelMap::ShowDetails() {
    // Filled before the move starts, so the card does not slide in with another level's text.
    if (auto* card = levelDetails.lock()) card->SetUp(selectedLevel);
    StartRoutine(W::EasedMove(detailsRect, detailsOffScreen, detailsOnScreen, 0.2f, EasingFunction::EaseOutQuad));
    StartRoutine(W::EasedMove(garageRect, garageOffScreen, garageOnScreen, 0.2f, EasingFunction::EaseOutQuad));
}

// Mirrors ShowDetails with the end points swapped. The ease-in curve starts slowly and leaves
// fast, where the ease-out of the entry arrives gently.
void LevelMap::HideDetails() {
    StartRoutine(W::EasedMove(detailsRect, detailsOnScreen, detailsOffScreen, 0.2f, EasingFunction::EaseInQuad));
    StartRoutine(W::EasedMove(garageRect, garageOnScreen, garageOffScreen, 0.2f, EasingFunction::EaseInQuad));
}

void LevelMap::Back() {
    if (auto* menu = MenuUI::instance.lock()) menu->BackFromLevelMap();
}

} // namespace Korvella::Core
