/*
 * Lays out the catalogue as a grid. ShowCarData removes what it spawned last time, sorts the
 * models into groups by buy option, then asks the two template functions for a label per row and
 * an entry per model. Each spawned object is recorded, which is how the next call finds what to
 * remove.
 */
#include "game/race/editor/CarManager.h"

#include "engine/platform/Culture.h"
#include "game/core/data/GameData.h"
#include "game/race/editor/CarManagerCar.h"
#include "game/race/editor/WorldText.h"

#include <string>

namespace Korvella::Core {
namespace {

const char* NameOf(BuyOption option) {
    switch (option) {
        case BuyOption::Coins: return "Coins";
        case BuyOption::Gems: return "Gems";
        case BuyOption::Ad: return "Ad";
        case BuyOption::Progression: return "Progression";
    }
    return "Unknown";
}

} // namespace

void CarManager::ShowCarData() {
    // 1. The last board goes at once.
    for (auto& spawned : spawnedObjects)
        if (auto* object = spawned.lock()) engine::GameObject::DestroyImmediate(object);
    // Cleared before the checks below, so a call with missing data or templates still leaves an
    // empty board and no stale references.
    spawnedObjects.clear();
    if (!gameData || !carTemplate || !categoryText) return;

    // 2. Groups by how a model is obtained, in order of first appearance.
    std::vector<std::pair<BuyOption, std::vector<const CarBodyData*>>> groups;
    for (auto& ref : gameData->allCars) {
        const CarBodyData& model = ref.Get();
        auto group = groups.begin();
        while (group != groups.end() && group->first != model.buyOption) ++group;
        // `insert` may move the vector's storage, so the iterator it returns replaces the old one
        // before use.
        if (group == groups.end()) group = groups.insert(groups.end(), {model.buyOption, {}});
        group->second.push_back(&model);
    }

    // 3. A row each: its label, then its models left to right.
    for (size_t r = 0; r < groups.size(); ++r) {
        // Rows go down 2.5 units each and cars right 1.5: the third car of the second row stands
        // at (3, -2.5).
        const float y = -2.5f * float(r);
        WorldText& label = categoryText(&transform());
        label.gameObject().SetActive(true);
        label.transform().localPosition = {-0.5f, y, 0};
        label.text = engine::Culture::ToUpper(NameOf(groups[r].first));
        spawnedObjects.push_back(&label.gameObject());
        for (size_t c = 0; c < groups[r].second.size(); ++c) {
            CarManagerCar& entry = carTemplate(&transform());
            entry.gameObject().SetActive(true);
            entry.transform().localPosition = {1.5f * float(c), y, 0};
            entry.Init(*groups[r].second[c]);
            spawnedObjects.push_back(&entry.gameObject());
        }
    }
}

} // namespace Korvella::Core
