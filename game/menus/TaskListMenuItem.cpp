/*
 * Shows one task's progress as a fixed page row, a drop-in toast or a sliding end-screen row. The
 * three forms share got, target and barScale: the methods change these, and Update carries
 * barScale over to the fill, eased or directly as doLerp says. The page row and Animate read the
 * save through SavedCount, while the toast is handed its count and raised by Increment.
 */
#include "game/menus/TaskListMenuItem.h"

#include "engine/core/Time.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/util/Ulvo.h"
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

// Reads inPos, so the caller sets that first. An index outside the active page still places the
// row but returns before inited is set, and Update leaves the bar of such a new row alone.
void TaskListMenuItem::Init(int i) {
    if (auto* r = _rectTransform.lock()) r->anchoredPosition = inPos;
    const auto& page = EventsTaskList::activeList;
    if (!page || i < 0 || size_t(i) >= page->tasks.size()) return;
    const auto& task = page->tasks[size_t(i)];
    ShowTitle(task.nitroCharge, task.count);
    got = SavedCount(i);
    // A count of 3 against a target of 4 gives 0.75; a target of 0 gives a full bar instead of a
    // division by zero.
    barScale.x = target > 0 ? float(got) / float(target) : 1;
    // Written straight to the fill so that the bar starts at its value and does not ease towards
    // it from full width.
    if (auto* f = fillRect.lock()) f->transform().localScale = barScale;
    ShowProgress();
    inited = true;
    pause = false;
}

// The saved counts pair with the page's tasks; a count missing from the save is 0.
int TaskListMenuItem::SavedCount(int i) {
    auto* save = Save::SaveSystem::instance.lock();
    // The conditional yields a temporary optional, a copy when there is a save, and the const
    // reference keeps it alive until the return.
    const auto& saved = save ? save->saveData.taskPageProgress : std::optional<std::vector<int>>{};
    return saved && i >= 0 && size_t(i) < saved->size() ? (*saved)[size_t(i)] : 0;
}

void TaskListMenuItem::ShowTitle(NitroCharge kind, int taskTarget) {
    target = taskTarget;
    currentTask = kind;
    if (auto* t = title.lock()) t->text = StringHelpers::GetTaskString(kind, taskTarget);
}

void TaskListMenuItem::Init(NitroCharge kind, int count, int taskTarget) {
    if (auto* b = bg.lock()) b->SetEnabled(true);
    ShowTitle(kind, taskTarget);
    got = count;
    barScale.x = target > 0 ? float(got) / float(target) : 1;
    if (auto* f = fillRect.lock()) f->transform().localScale = barScale;
    ShowProgress();
    inited = true;
    pause = false;
    inAnimation = true;
    // IncrementSequence ramps barScale itself, so Update must copy it without easing it a second
    // time.
    doLerp = false;
    if (auto* r = _rectTransform.lock()) r->anchoredPosition = inPos;
    // IncrementSequence later moves the row back to inPos, so the toast leaves by the height it
    // came from.
    inPos.y = 350;
    StartRoutine(Ulvo::MoveRect(_rectTransform, {inPos.x, 350}, stayPos, 0.4f));
}

void TaskListMenuItem::Increment() {
    got += 1;
    ShowCount();
    // A new count cancels the running sequence, exit included, and starts its waits afresh, so
    // increments in quick succession keep the toast up.
    StopRoutine(incrementRoutine);
    incrementRoutine = StartRoutine(IncrementSequence());
}

engine::Routine TaskListMenuItem::IncrementSequence() {
    inAnimation = true;
    co_await engine::WaitForSecondsRealtime{0.5f};
    // The bar starts from wherever it stands now, even if an earlier ramp was cut short. Going
    // from 1 to 2 of 4, it moves from 0.25 to 0.5 in 0.1 s, half a second after the text changed.
    const float from = barScale.x, to = target > 0 ? float(got) / float(target) : 1;
    for (float t = 0; t < 0.1f; t += engine::Time::unscaledDeltaTime) {
        barScale.x = from + (to - from) * std::clamp(t / 0.1f, 0.0f, 1.0f);
        co_await engine::NextFrame{};
    }
    barScale.x = to;
    if (got == target)
        if (auto* c = checkBoxImage.lock()) c->sprite = checkedSprite;
    co_await engine::WaitForSecondsRealtime{1};
    inAnimation = false;
    co_await Ulvo::MoveRect(_rectTransform, stayPos, inPos, 0.4f);
}

// Does not set inited, so the bar follows only if an Init has succeeded before.
engine::Routine TaskListMenuItem::Animate(int i, bool slow) {
    const float d = slow ? 1.0f : 0.25f;
    co_await Ulvo::MoveRect(_rectTransform, inPos, stayPos, d);
    const auto& live = EventsTaskList::listProgress;
    // Must be read before got is overwritten, since got is the fallback when there is no live
    // entry.
    const int a = i >= 0 && size_t(i) < live.size() ? live[size_t(i)].count : got;
    got = SavedCount(i);
    if (EventsTaskList::activeList && i >= 0 && size_t(i) < EventsTaskList::activeList->tasks.size())
        target = EventsTaskList::activeList->tasks[size_t(i)].count;
    co_await engine::WaitForSecondsRealtime{d};
    while (pause) co_await engine::NextFrame{};
    // With 2 saved and 5 live, this takes three steps of 0.1 s; if the live count is not above the
    // saved one, it is skipped.
    while (got < a) {
        co_await engine::WaitForSecondsRealtime{0.1f};
        got += 1;
        barScale.x = target > 0 ? float(got) / float(target) : 1;
        ShowProgress();
    }
    if (got == target)
        if (auto* c = checkBoxImage.lock()) c->sprite = checkedSprite;
    co_await engine::WaitForSecondsRealtime{d};
    StartRoutine(Ulvo::MoveRect(_rectTransform, stayPos, outPos, d));
    co_await engine::WaitForSecondsRealtime{d};
    // Comes last, after a wait as long as the slide out, because it removes the row this routine
    // belongs to.
    engine::GameObject::Destroy(&gameObject());
}

void TaskListMenuItem::ShowCount() {
    if (auto* p = progressText.lock()) p->text = std::to_string(got) + "/" + std::to_string(target);
}

void TaskListMenuItem::ShowProgress() {
    ShowCount();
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
    // At 60 frames per second the factor is 0.5, so half the remaining gap closes per frame; the
    // clamp keeps frames longer than 1/30 s from overshooting.
    scale = doLerp ? scale + (barScale - scale) * std::clamp(engine::Time::unscaledDeltaTime * 30, 0.0f, 1.0f) : barScale;
}

} // namespace Korvella::Core
