#include "game/menus/TaskListMenuItem.h"

#include "engine/core/Time.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/util/StringHelpers.h"
#include "game/menus/EventsTaskList.h"
#include "game/menus/MenuWidgets.h"

#include <algorithm>

namespace Korvella::Core {

namespace W = MenuWidgets;

void TaskListMenuItem::Build(engine::GameObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.sizeDelta = {900, 150};
    auto& image = root.AddComponent<engine::Image>();
    image.color = {1, 1, 1, 0.1f};
    image.raycastTarget = false;
    auto& item = root.AddComponent<TaskListMenuItem>();
    item._rectTransform = &rect;
    item.bg = &image;
    item.title = &W::Text("Title", root.transform(), "", 44, {-60, 30}, {720, 60}, engine::TextAnchor::MiddleLeft);
    item.progressText = &W::Text("Progress", root.transform(), "", 40, {300, 30}, {200, 60}, engine::TextAnchor::MiddleRight);
    auto& back = W::Panel("Bar", root.transform(), {720, 24}, {-60, -35}, {0, 0, 0, 0.4f});
    auto& fill = W::Panel("Fill", back.transform(), {720, 24}, {0, 0}, {1, 0.78f, 0.16f, 1}, {0, 0.5f});
    fill.rectTransform().pivot = {0, 0.5f};
    item.fillRect = &fill.rectTransform();
    item.checkBoxImage = &W::Panel("Check", root.transform(), {80, 80}, {390, -20}, item.uncheckedColour);
    item.uncheckedSprite = W::SpriteOrNone("UI/check_box");
    item.checkedSprite = W::SpriteOrNone("UI/tick");
}

void TaskListMenuItem::Init(int i) {
    if (auto* r = _rectTransform.lock()) r->anchoredPosition = inPos;
    const auto& page = EventsTaskList::activeList;
    if (!page || i < 0 || size_t(i) >= page->tasks.size()) return;
    const auto& task = page->tasks[size_t(i)];
    target = task.count;
    currentTask = task.nitroCharge;
    if (auto* t = title.lock()) t->text = StringHelpers::GetTaskString(task.nitroCharge, task.count);
    // The saved counts pair with the page's tasks; a count missing from the save is 0.
    auto* save = Save::SaveSystem::instance.lock();
    const auto& saved = save ? save->saveData.taskPageProgress : std::optional<std::vector<int>>{};
    got = saved && size_t(i) < saved->size() ? (*saved)[size_t(i)] : 0;
    barScale.x = target > 0 ? float(got) / float(target) : 1;
    if (auto* f = fillRect.lock()) f->transform().localScale = barScale;
    ShowProgress();
    inited = true;
    pause = false;
}

void TaskListMenuItem::ShowProgress() {
    if (auto* p = progressText.lock()) p->text = std::to_string(got) + "/" + std::to_string(target);
    if (auto* c = checkBoxImage.lock()) {
        c->sprite = got < target ? uncheckedSprite : checkedSprite;
        c->color = got < target ? uncheckedColour : checkedColour;
    }
}

void TaskListMenuItem::Update() {
    if (!inited) return;
    auto* f = fillRect.lock();
    if (!f) return;
    glm::vec3& scale = f->transform().localScale;
    scale = doLerp ? scale + (barScale - scale) * std::clamp(engine::Time::unscaledDeltaTime * 30, 0.0f, 1.0f) : barScale;
}

} // namespace Korvella::Core
