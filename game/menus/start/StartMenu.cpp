/*
 * Builds and animates a start screen whose start button gives way to a list of events and a row of
 * page buttons. Create makes the widgets, Awake hides the list and records where it rests, and
 * Start connects the buttons. OpenEvents then runs several routines side by side, and the list's
 * routine ends by popping its entries. Reset puts the list and buttons back for another opening.
 */
#include "game/menus/start/StartMenu.h"

#include "engine/core/Time.h"
#include "game/core/util/EasingFunction.h"
#include "game/core/util/Ulvo.h"
#include "game/menus/MenuWidgets.h"

#include <algorithm>

namespace Korvella::Core {

namespace W = MenuWidgets;

namespace {
constexpr engine::Color kFace{0.2f, 0.23f, 0.32f, 1};
// Both hidden positions lie below the resting place at (0, 0), so these parts leave and enter over
// the bottom edge.
constexpr glm::vec2 kSelectButtonsHidden{0, -300};
constexpr glm::vec2 kStartButtonHidden{0, -700};
} // namespace

// Builds the widget tree and stores references to the parts that move or switch. The names Cars
// and Events matter, because Start finds those two buttons by name.
StartMenu& StartMenu::Create(engine::GameObject& layer) {
    auto& menu = layer.AddComponent<StartMenu>();
    auto& page = W::Fill("Screens", layer.transform());
    menu.screenContainer = &page;
    menu.fadeImage = &W::Panel("Dimmer", page.transform(), {0, 0}, {0, 0}, {0, 0, 0, 0});
    menu.fadeImage->rectTransform().SetAnchors({0, 0}, {1, 1});
    auto& title = W::Rect("Title", page.transform(), {900, 200}, {50, 400}, {0.5f, 1});
    W::Text("Label", title.transform(), "KORVELLA", 120, {0, 0}, {900, 200});
    menu.menuTitleRect = &title;
    auto& start = W::Rect("Start", page.transform(), {600, 200}, {0, 0});
    menu.menuStartButtonRect = &start;
    auto& startButton = W::TextButton("Start Button", start.transform(), "START", {520, 160}, {0, 0}, {0.13f, 0.62f, 0.29f, 1});
    menu.startButtonGO = &startButton.gameObject();
    auto& minimal = W::TextButton("Minimal Start", start.transform(), "PLAY", {520, 160}, {0, 0}, {0.13f, 0.62f, 0.29f, 1});
    menu.minimalButtons = &minimal.gameObject();
    auto& list = W::Rect("Events List", page.transform(), {1000, 1100}, {0, -60});
    menu.eventsListRect = &list;
    menu.eventsListGO = &list.gameObject();
    auto& scroll = list.gameObject().AddComponent<EventScrollList>();
    scroll.container = &list.transform();
    scroll.eventButtonTemplate = EventButton::Build;
    menu.eventScrollList = &scroll;
    auto& select = W::Rect("Screen Select", page.transform(), {1000, 200}, kSelectButtonsHidden, {0.5f, 0});
    menu.screenSelectButtonRect = &select;
    menu.screenSelectButtonGO = &select.gameObject();
    W::TextButton("Cars", select.transform(), "CARS", {300, 120}, {-200, 120}, kFace);
    W::TextButton("Events", select.transform(), "EVENTS", {300, 120}, {200, 120}, kFace);
    return menu;
}

// SlideListIn uses these offsets as its goal, so they must be read while the list stands at its
// resting place and not during a slide.
void StartMenu::StoreRestingOffsets() {
    if (auto* rect = eventsListRect.lock()) {
        eventsListRectOffsetMin = rect->offsetMin();
        eventsListRectOffsetMax = rect->offsetMax();
    }
}

void StartMenu::Awake() {
    if (auto* list = eventsListGO.lock()) list->SetActive(false);
    StoreRestingOffsets();
    // Exactly one of the two start buttons shows, chosen by minimalVersion; both lead to
    // OpenEvents.
    if (auto* b = minimalButtons.lock()) b->SetActive(minimalVersion);
    if (auto* b = startButtonGO.lock()) b->SetActive(!minimalVersion);
}

void StartMenu::Start() {
    // A missing object or one without a button is skipped. The subscriptions are kept in buttons_,
    // so the handlers that capture this menu are held by the menu itself.
    auto bind = [this](engine::GameObject* object, std::function<void()> press) {
        if (!object) return;
        if (auto* b = object->GetComponent<engine::Button>()) buttons_.push_back(b->onClick.Add(std::move(press)));
    };
    bind(startButtonGO.lock(), [this] { OpenEvents(); });
    bind(minimalButtons.lock(), [this] { OpenEvents(); });
    if (auto* select = screenSelectButtonGO.lock()) {
        if (auto* cars = select->transform().Find("Cars")) bind(&cars->gameObject(), [this] { OpenCarSelect(); });
        if (auto* events = select->transform().Find("Events")) bind(&events->gameObject(), [this] { OpenEventsFromCarSelect(); });
    }
}

void StartMenu::OpenScreen() {
    StartRoutine(Ulvo::MoveRect(menuTitleRect, {50, 400}, {50, -100}, 0.3f));
    StartRoutine(Ulvo::MoveRect(menuStartButtonRect, {0, -700}, {0, 0}, 0.3f));
}

void StartMenu::OpenEvents() {
    // The four routines start together: the button, the list and the page row take 0.25 s each
    // while the dimmer takes 0.5 s, so the fade is still running when the entries begin to pop.
    StartRoutine(Ulvo::MoveRect(menuStartButtonRect, {0, 0}, kStartButtonHidden, 0.25f));
    StartRoutine(SlideListIn());
    StartRoutine(W::EasedMove(screenSelectButtonRect, kSelectButtonsHidden, {0, 0}, 0.25f, EasingFunction::EaseOutQuad));
    StartRoutine(FadeIn());
}

// The list drops in from far above its resting place (quadratic ease-out, real time), then its
// entries pop.
engine::Routine StartMenu::SlideListIn() {
    // Awake and Reset leave the list inactive, so it has to be switched on before it can be seen
    // sliding.
    if (auto* list = eventsListGO.lock()) list->SetActive(true);
    const glm::vec2 min = eventsListRectOffsetMin, max = eventsListRectOffsetMax;
    // Both vertical offsets start at 1500, so the top and bottom edges begin level and spread
    // apart to the list's full height as it falls.
    const glm::vec2 minFrom{min.x, 1500}, maxFrom{max.x, 1500};
    float elapsed = 0;
    while (elapsed < 0.25f) {
        float a = EasingFunction::EaseOutQuad(0, 1, elapsed / 0.25f);
        if (auto* rect = eventsListRect.lock()) {
            rect->SetOffsetMin(minFrom + (min - minFrom) * a);
            rect->SetOffsetMax(maxFrom + (max - maxFrom) * a);
        }
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime;
    }
    // The last frame may step past 0.25 s without drawing the end of the curve, so the exact
    // resting offsets are written once more.
    if (auto* rect = eventsListRect.lock()) {
        rect->SetOffsetMin(min);
        rect->SetOffsetMax(max);
    }
    if (auto* scroll = eventScrollList.lock()) scroll->DoScalePops();
}

engine::Routine StartMenu::FadeIn() {
    float elapsed = 0;
    while (elapsed < 0.5f) {
        if (auto* dim = fadeImage.lock()) dim->color = {0, 0, 0, EasingFunction::EaseInOutSine(0, 0.55f, elapsed / 0.5f)};
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime;
    }
    if (auto* dim = fadeImage.lock()) dim->color = {0, 0, 0, 0.55f};
}

void StartMenu::Reset() {
    // The list is hidden and its offsets are recorded again, so the next OpenEvents slides to
    // wherever the list stands now.
    if (auto* list = eventsListGO.lock()) list->SetActive(false);
    StoreRestingOffsets();
    if (auto* r = menuStartButtonRect.lock()) r->anchoredPosition = {0, 0};
    if (auto* r = screenSelectButtonRect.lock()) r->anchoredPosition = kSelectButtonsHidden;
}

// The two page moves mirror each other, from 0 to -1 and back from -1 to 0, so each expects the
// container to stand where the other left it.
void StartMenu::OpenCarSelect() { StartRoutine(Ulvo::MoveCanvasLeftRight(screenContainer, 0.5f, 0, -1)); }

void StartMenu::OpenEventsFromCarSelect() { StartRoutine(Ulvo::MoveCanvasLeftRight(screenContainer, 0.5f, -1, 0)); }

} // namespace Korvella::Core
