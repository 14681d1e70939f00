/*
 * Fills a container with one entry per saved event and later pops the entries in one by one. Start
 * clones the template and records each clone's rect in eventList, the list that DoScalePops walks.
 */
#include "game/menus/start/EventScrollList.h"

#include "engine/platform/Random.h"
#include "game/core/MasterManager.h"
#include "game/core/audio/AudioController.h"
#include "game/core/save/SaveSystem.h"
#include "game/menus/MenuWidgets.h"

namespace Korvella::Core {

void EventScrollList::Start() {
    auto* save = Save::SaveSystem::instance.lock();
    auto* parent = container.lock();
    // Nothing fills the save's event list in play; without one the list stays empty.
    if (save && save->saveData.events && parent && eventButtonTemplate) {
        for (size_t i = 0; i < save->saveData.events->size(); ++i) {
            auto& object = engine::GameObject::Instantiate(eventButtonTemplate, parent, "Event " + std::to_string(i + 1));
            if (auto* entry = object.GetComponent<EventButton>()) {
                entry->Init(int(i));
                eventList.push_back(entry->rect);
            }
        }
    }
    if (auto* t = eventButtonTemplateObject.lock()) t->SetActive(false);
}

void EventScrollList::DoScalePops() { StartRoutine(ScalePops()); }

engine::Routine EventScrollList::ScalePops() {
    // The loop holds its place in eventList across each wait, so the list must not change while
    // the pops run. Entry n starts after about n times 0.05 s, and as a pop lasts 0.3 s, several
    // overlap.
    for (auto& rect : eventList) {
        co_await engine::WaitForSecondsRealtime{0.05f};
        AudioController::PlayClip(MasterManager::AudioReferences().buttonUp, engine::Random::Range(0.9f, 1.1f));
        StartRoutine(MenuWidgets::CurvePop(rect, scalePopCurve, 0.3f));
    }
}

} // namespace Korvella::Core
