/*
 * Shows the selected car large, with its name and, where needed, its class. Create builds the
 * widgets, Start subscribes to the selection event, and each event then redraws the picture, lock
 * tint and texts together and replays the drop-in. The lock state is looked up by the event's ID,
 * while the model comes from the save's selected car.
 */
#include "game/menus/UICarRenderArea.h"

#include "engine/platform/Culture.h"
#include "game/core/GameManager.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/util/StringHelpers.h"
#include "game/menus/MenuWidgets.h"

namespace Korvella::Core {

namespace W = MenuWidgets;

UICarRenderArea& UICarRenderArea::Create(engine::Transform& parent, glm::vec2 position) {
    auto& area = W::Rect("Selected Car", parent, {900, 600}, position);
    auto& display = area.gameObject().AddComponent<UICarRenderArea>();
    auto& carObject = W::Rect("Car", area.transform(), {300, 300}, {0, 60}).gameObject();
    carObject.transform().localScale = glm::vec3(2);
    auto& car = UICar::Create(carObject);
    car.shadowDistance = 12;
    display.car = &car;
    display.carName = &W::Text("Car Name", area.transform(), "", 64, {0, -230});
    display.classTitle = &W::Text("Class", area.transform(), "", 40, {0, -290});
    return display;
}

void UICarRenderArea::Start() {
    if (auto* gm = GameManager::instance.lock()) changed_ = gm->OnSelectedCarChange.Add([this](int id) { OnSelectedCarChange(id); });
    // Hidden until a selection arrives whose model overrides its page.
    if (auto* c = classTitle.lock()) c->SetEnabled(false);
}

void UICarRenderArea::OnSelectedCarChange(int id) {
    auto* save = Save::SaveSystem::instance.lock();
    // Without a save neither model nor lock state is known, so the display keeps what it shows.
    if (!save) return;
    bool unlocked = save->CarUnlocked(id);
    const CarBodyData& model = save->gameData->GetSelectedCar(save->saveData.selectedCar);
    if (auto* c = car.lock()) {
        c->SetBody(model);
        c->SetLocked(!unlocked);
        c->DoDropIn();
    }
    if (auto* name = carName.lock()) name->text = unlocked ? engine::Culture::ToUpper(model.displayName) : "????";
    if (auto* c = classTitle.lock()) {
        // The text is set even when the label is disabled, so it is already right whenever the
        // label is shown.
        c->SetEnabled(model.overrideCarPage);
        c->text = "(" + StringHelpers::GetCarClassString(model.carClass) + ")";
    }
}

} // namespace Korvella::Core
