/*
 * Builds the analytics events and hands them to the service, and writes log lines for a developer.
 * Level events take most of their values from the static `data` record and the save, not from the
 * caller, so the record must be up to date before they are sent. OnEnable fills in the days played
 * and the car, and then follows car changes through GameManager. Some calls, such as Upgrade and
 * ChangeCar, only log. The optional overlay shows the same record on screen.
 */
#include "game/core/ads/Analytics.h"

#include "engine/app/DebugGui.h"
#include "engine/core/Singleton.h"
#include "engine/core/Log.h"
#include "engine/platform/AnalyticsService.h"
#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/core/data/DailyEvent.h"
#include "game/core/data/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/GameVars.h"
#include "game/core/MasterManager.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/util/StringHelpers.h"

#include <cstdlib>

namespace Korvella::Core {
namespace {

using Params = std::vector<std::pair<std::string, engine::AnalyticsEvent::Value>>;

int SplitGroup() {
    auto* save = Save::SaveSystem::instance.lock();
    // -1 marks events sent while there is no save system to supply a group.
    return save ? save->saveData.splitGroup : -1;
}

void Send(std::string name, Params params) { engine::AnalyticsService::current().Send({std::move(name), std::move(params)}); }

// "startLevel"'s parameters, which "finishLevel" repeats.
Params LevelParams() {
    auto* save = Save::SaveSystem::instance.lock();
    // The record is static, so it can be read here without a live Analytics instance.
    const AnalyticData& d = Analytics::data;
    return {{"daysPlayed", d.daysPlayed},
            {"selectedIsland", d.selectedIsland},
            {"selectedLevel", d.selectedLevel},
            {"selectedLevelAttempts", d.selectedLevelAttempts},
            {"selectedCar", d.selectedCar},
            {"abGroup", SplitGroup()},
            {"abCampaignName", std::string("test")},
            {"total_attempts", save ? save->saveData.totalRaceAttempts : 0},
            {"app_version", std::string(Analytics::appVersion)}};
}

// The shared form of the three advert events. Banners and interstitials have no placement of their
// own and pass their type again as the placement name.
void AdWatched(const std::string& type, const std::string& placement) {
    Send("adWatched", {{"adType", type},
                       {"placementName", placement},
                       {"abGroup", SplitGroup()},
                       {"abCampaignName", std::string("test")},
                       {"app_version", std::string(Analytics::appVersion)}});
}

std::string Pad(const std::string& name) {
    std::string s = name + ":";
    // "daysPlayed:" has 11 characters and gets 16 spaces. The test also guards the subtraction,
    // which is unsigned and would wrap to a huge count for a name over 27; such a name is kept
    // whole.
    if (s.size() < 27) s.append(27 - s.size(), ' ');
    return s;
}

} // namespace

std::string AnalyticData::Log() const {
    std::string out;
    auto line = [&](const char* name, const std::string& value) { out += Pad(name) + value + "\n"; };
    line("daysPlayed", std::to_string(daysPlayed));
    line("selectedCar", selectedCar);
    line("selectedIsland", std::to_string(selectedIsland));
    line("selectedLevel", std::to_string(selectedLevel));
    line("selectedLevelAttempts", std::to_string(selectedLevelAttempts));
    line("abGroup", std::to_string(abGroup));
    line("abGroupName", abGroupName);
    line("scene", scene);
    return out;
}

void Analytics::Awake() {
    if (!engine::RegisterPersistent(instance, *this)) return;
    // Comes after the registration check, since the record is static: a rejected duplicate would
    // otherwise wipe what the live instance has gathered.
    data = AnalyticData{};
    overlay_ = engine::DebugGui::AddPanel([this] { DrawOverlay(); });
}

void Analytics::DrawOverlay() const {
    if (!showGUI) return;
    const glm::vec2 box{500, 300};
    const std::string text = data.Log();
    engine::DebugGui::Box({10, 10}, box, {0, 0, 0, 0.3f});
    engine::DebugGui::Label(text, {10, 10}, box, 40, engine::Color::White());
    // Drawn second and 2 units lower, the black copy covers most of the white one and leaves a
    // light edge, which keeps the text readable on dark and light scenes.
    engine::DebugGui::Label(text, {10, 12}, box, 40, engine::Color::Black());
}

void Analytics::OnDestroy() {
    engine::Unregister(instance, *this);
}

void Analytics::OnEnable() {
    // Lets only the registered instance through, and only once, so that switching the object off
    // and on neither subscribes again nor reloads the record.
    if (enabledOnce_ || instance.lock() != this) return;
    enabledOnce_ = true;
    auto* save = Save::SaveSystem::instance.lock();
    if (save) data.daysPlayed = save->saveData.daysPlayed;
    if (auto* manager = GameManager::instance.lock())
        carChange_ = manager->OnSelectedCarChange.Add([this](int id) { OnSelectedCarChange(id); });
    // The current car is entered by hand, as the subscription alone would leave the name empty
    // until the player changes cars.
    if (save) OnSelectedCarChange(save->saveData.selectedCar);
}

void Analytics::OnSelectedCarChange(int carId) {
    const CarBodyData* car = nullptr;
    // An id that finds no car leaves the previous name in the record.
    if (MasterManager::GameData().GetCar(carId, car) && car) data.selectedCar = car->displayName;
}

void Analytics::LogFTUEStep(int step) {
    Log("FTUE " + std::to_string(step));
    Send("ftue", {{"ftueStep", step},
                  {"ftueName", StringHelpers::GetFTUEStepName(step)},
                  {"abGroup", SplitGroup()},
                  {"abCampaignName", std::string("test")},
                  {"app_version", std::string(appVersion)}});
}

// The level passed in reaches only the log line. The event carries data.selectedLevel, so the
// caller has to set the record first.
void Analytics::StartLevel(int level) {
    Log("Start Level " + std::to_string(level));
    Send("startLevel", LevelParams());
}

void Analytics::LevelCompleted(int level, const std::string& result, int stars) {
    Log("Complete Level " + std::to_string(level));
    Params params{{"result", result}};
    // The start event's parameters are rebuilt from the record as it stands now, so a field
    // changed during the race differs from what "startLevel" sent.
    for (auto& p : LevelParams()) params.push_back(p);
    std::string goals;
    // Without a selected event the goals are sent as an empty text, so the parameter is present
    // either way.
    if (GameVars::eventData) goals = GameVars::eventData->data.GetGoalText();
    params.emplace_back("goals", goals);
    params.emplace_back("stars", stars);
    Send("finishLevel", std::move(params));
}

void Analytics::IncrementCoins(int amount, const std::string& location, const std::string& product) {
    // The sign chooses the activity and is then dropped: -250 is sent as "purchase" with amount
    // 250, and 250 as "received". Zero counts as "received".
    Send("transactions", {{"activity", std::string(amount < 0 ? "purchase" : "received")},
                          {"amount", std::abs(amount)},
                          {"location", location},
                          {"scene", data.scene},
                          {"levelN", GameVars::selectedEvent},
                          {"itemType", std::string("coins")},
                          {"category", std::string("virtual_currency")},
                          {"productID", product},
                          {"abGroup", SplitGroup()},
                          {"abCampaignName", std::string("test")}});
}

void Analytics::WatchedRewardedVideo(const std::string& placement) { AdWatched("rewarded", placement); }
void Analytics::SeenBanner() { AdWatched("banner", "banner"); }
void Analytics::SeenInterstitial() { AdWatched("interstitial", "interstitial"); }

// The parameter's type is written in full because the method has the enum's name. `Upgrade::` in
// the cases still finds the enum, as a name before `::` is looked up among types and namespaces
// only. The cost is accepted but not used.
void Analytics::Upgrade(Korvella::Core::Upgrade upgrade, int, int level) {
    const char* name = nullptr;
    switch (upgrade) {
    case Upgrade::Speed: name = "Speed"; break;
    case Upgrade::Acceleration: name = "Acceleration"; break;
    case Upgrade::Nitro: name = "Nitro"; break;
    // Throws before anything is logged, so a value outside the three upgrades leaves no line.
    default: throw ArgumentOutOfRangeError("upgrade", "not an upgrade");
    }
    Log(std::string("Upgrade ") + name + " to " + std::to_string(level));
}

void Analytics::ChangeCar() { Log("Change Car"); }
void Analytics::LevelFailed(int level) { Log("Level Fail " + std::to_string(level)); }
void Analytics::CollectCoinsEndOfLevel(int level, int amount, bool usedAd) {
    Log("Collect Coins " + std::to_string(level) + " | " + std::to_string(amount) + " | " + (usedAd ? "True" : "False"));
}
void Analytics::Log(const std::string& text) {
    // doLog silences the log lines only; events go to the service either way.
    if (doLog) engine::Log::Info(text);
}

} // namespace Korvella::Core
