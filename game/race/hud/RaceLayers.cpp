/*
 * Builds the race screen in code: BuildRaceLayers makes four canvases under one root and fills the
 * matching slots and pointers of MenuUI. The helpers nest: Layer makes a full-size canvas, Rect
 * places an object, Panel adds an image to it and Icon adds a sprite to a Panel. In the gameplay
 * layer the screen component comes first, because later pieces read their start positions from it
 * and are stored back in it. Widgets that appear on demand are kept as lambdas, which run after
 * the building is done and so capture a weak reference or nothing.
 */
#include "game/race/hud/RaceLayers.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/util/UIText.h"
#include "game/menus/CurrencyUI.h"
#include "game/menus/MenuUI.h"
#include "game/race/hud/CountInMenu.h"
#include "game/race/hud/GameplayMenu.h"
#include "game/race/hud/HealthUI.h"
#include "game/race/hud/NitroLabels.h"
#include "game/race/hud/NitroUI.h"
#include "game/race/hud/PauseMenu.h"
#include "game/race/hud/Speedometer.h"
#include "game/race/hud/UIPlayerPos.h"
#include "game/race/hud/UIRaceTime.h"
#include "game/race/input/NitroButton.h"
#include "game/race/input/NitroControls.h"
#include "game/race/xp/XPChainUI.h"
#include "game/race/xp/XPMenu.h"

namespace Korvella::Core {
namespace {

using engine::GameObject;

// Adds the rectangle component, so call it once per object. Anchor and pivot are the same point,
// which makes the position an offset between matching corners: anchor {1, 1} with position {-60,
// -275} puts the object's top right corner 60 left of and 275 below the parent's.
engine::RectTransform& Rect(GameObject& object, glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.pivot = anchor;
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    return rect;
}

// The image ignores touches from the start, so decoration does not block what lies under it. A
// caller that wants presses sets raycastTarget itself, as the pause button and the pause screen's
// background do.
engine::Image& Panel(const char* name, engine::Transform& parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 position,
                     engine::Color colour) {
    auto& object = GameObject::Create(name, &parent);
    Rect(object, anchor, size, position);
    auto& image = object.AddComponent<engine::Image>();
    image.color = colour;
    image.raycastTarget = false;
    return image;
}

// Makes a canvas that fills the root and records it in the slot with its rectangle. The slot's
// screen stays for the caller to set, since the screen component is added to the object returned
// here.
GameObject& Layer(const char* name, GameObject& root, int sortingOrder, MenuCanvas& slot) {
    auto& object = GameObject::Create(name, &root.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    // With the anchors at opposite corners the size is added to the parent's size, so zero means
    // exactly as large as the root.
    rect.sizeDelta = {0, 0};
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.referenceResolution = {1080, 1920};
    canvas.matchWidthOrHeight = 0;
    slot.canvas = &canvas;
    slot.rect = &rect;
    return object;
}

const engine::Color kPanel{0.08f, 0.1f, 0.16f, 0.8f};

// An icon from the UI sprite sheet.
engine::Image& Icon(const char* name, engine::Transform& parent, const char* sprite, glm::vec2 anchor, float size,
                    glm::vec2 position, engine::Color colour = engine::Color::White()) {
    auto& image = Panel(name, parent, anchor, {size, size}, position, colour);
    image.sprite = engine::Sprite::Load("Sprites/UI", sprite);
    return image;
}

// Builds the in-race display and wires it to GameplayMenu. Panels that slide are created at the
// from position of their record in the screen, and their rectangle is then stored in that same
// record. The director's slot must be filled by Layer before the screen copies the canvas from it.
void GameplayLayer(MenuUI& menu, GameObject& root) {
    auto& layer = Layer("Gameplay Menu", root, 110, menu.gameplayMenuCanvas);
    auto& screen = layer.AddComponent<GameplayMenu>();
    screen.canvas = menu.gameplayMenuCanvas.canvas;
    menu.gameplayMenuCanvas.screen = &screen;
    menu.gameplayMenu = &screen;
    auto& t = layer.transform();

    // The picture of the touch area, over the lower part of the screen; it takes no touches,
    // the race scene's touch plate under it does.
    auto& plate = Panel("Touch Plate", t, {0.5f, 0}, {1080, 560}, {0, 0}, {1, 1, 1, 0});
    // Replaces Panel's single anchor point with the whole bottom edge. The width of 1080 would now
    // be added to the parent's, so the next line sets it to 0 and keeps the height of 560.
    plate.rectTransform().SetAnchors({0, 0}, {1, 0});
    plate.rectTransform().sizeDelta = {0, 560};
    plate.SetEnabled(false);
    screen.touchPlate = &plate;

    auto& topLeft = Panel("Top Left", t, {0, 1}, {420, 230}, screen.topLeft.from, kPanel);
    screen.topLeft.rect = &topLeft.rectTransform();
    auto& pos = topLeft.gameObject().AddComponent<UIPlayerPos>();
    pos.playerPosText = &CentredLabel("Player Pos", topLeft.transform(), "1", 110, {-110, 30}, 180);
    // The reference was set on the line above to a label that has just been created, so lock gives
    // a live pointer here. The same holds for the other lock calls made while building.
    pos.rectToScale = &pos.playerPosText.lock()->rectTransform();
    auto& time = topLeft.gameObject().AddComponent<UIRaceTime>();
    time.timeText = &CentredLabel("Race Time", topLeft.transform(), "00:00:00", 56, {60, -70}, 300);
    auto& trail = topLeft.gameObject().AddComponent<UITimeTrailTime>();
    trail.timeText = &CentredLabel("Time Trail Time", topLeft.transform(), "00:00:00", 44, {60, 40}, 300);
    trail.timeText.lock()->color = {1, 0.78f, 0.16f, 1};
    trail.timeText.lock()->SetEnabled(false);
    screen.timeTrailTime = &trail;

    auto& line = Panel("Progress Line", t, {1, 0.5f}, {40, 1000}, screen.progressLine.from, kPanel);
    screen.progressLine.rect = &line.rectTransform();
    // The blue line hangs on the bottom end and the white one on the top end. As the pivot equals
    // the anchor, a change of height moves a line's free end and leaves the other in place.
    auto& progress = line.gameObject().AddComponent<UIProgressLine>();
    progress.containerRect = &line.rectTransform();
    progress.blueLine = &Panel("Blue Line", line.transform(), {0.5f, 0}, {16, 1000}, {0, 0}, {0.2f, 0.6f, 1, 1}).rectTransform();
    progress.whiteLine = &Panel("White Line", line.transform(), {0.5f, 1}, {16, 1000}, {0, 0}, {1, 1, 1, 1}).rectTransform();
    progress.playerNub = &Icon("Player Nub", line.transform(), "button_round", {0.5f, 0}, 56, {0, 8}, {1, 0.78f, 0.16f, 1}).rectTransform();
    // Makes one new nub per call under the given parent and returns null when there is no parent.
    // It captures nothing, so it can be called after this function has returned.
    progress.rivalNub = [](engine::Transform* parent) -> RivalNub* {
        if (!parent) return nullptr;
        auto& nub = Icon("Rival Nub", *parent, "button_round", {0.5f, 0}, 40, {0, 0}, {1, 0.3f, 0.3f, 1});
        auto& rival = nub.gameObject().AddComponent<RivalNub>();
        rival.rect = &nub.rectTransform();
        return &rival;
    };
    screen.uiProgressLine = &progress;

    auto& nitro = Panel("Nitro Panel", t, {0, 0}, {120, 640}, screen.nitroRect.from, kPanel);
    screen.nitroRect.rect = &nitro.rectTransform();
    // No car is passed in: NitroUI finds the player's car in its own Update and sets the real bar
    // heights then.
    auto& bar = nitro.gameObject().AddComponent<NitroUI>();
    bar.rect = &nitro.rectTransform();
    // The bars stand 20 above the panel's bottom and grow upwards. The 340 is NitroUI's minHeight;
    // at its maxHeight of 600 a bar ends at 620, still inside the 640 panel.
    auto fill = [&](const char* name, engine::Color colour) {
        return &Panel(name, nitro.transform(), {0.5f, 0}, {80, 340}, {0, 20}, colour).rectTransform();
    };
    bar.by1Mask = fill("Nitro Frame", {0, 0, 0, 0.5f});
    // Mask and image are one rectangle here, so when SetCar sizes both members it writes the same
    // height twice.
    bar.by1Image = bar.by1Mask;
    // Created before the fill, so that the trail lies behind it and shows where the charge has
    // just dropped.
    bar.layer2Mask = fill("Nitro Trail", {0.55f, 0.2f, 1, 1});
    bar.layer2Image = bar.layer2Mask;
    bar.layer1Mask = fill("Nitro Fill", {0.2f, 0.85f, 1, 1});
    bar.layer1Image = bar.layer1Mask;
    Icon("Nitro Icon", nitro.transform(), "nitro", {0.5f, 1}, 96, {0, 0});
    // The charge labels stack down from beside the top of the bar.
    auto& stack = GameObject::Create("Nitro Labels", &nitro.transform());
    Rect(stack, {1, 1}, {420, 60}, {20, -40});
    auto& labels = stack.AddComponent<NitroLabels>();
    labels.container = &stack.transform();
    // NitroLabels calls this for each charge. The NitroLabel has to be on the root, because
    // AddCharge looks for it there and destroys the object when it finds none.
    labels.nitroLabelTemplate = [](GameObject& root) {
        auto& rect = Rect(root, {0, 1}, {420, 60}, {0, 0});
        // Rect made the pivot equal to the anchor; the middle of the left edge makes the label
        // shrink towards that point as it fades.
        rect.pivot = {0, 0.5f};
        auto& label = root.AddComponent<engine::Label>();
        label.fontSize = 40;
        label.alignment = engine::TextAnchor::MiddleLeft;
        label.raycastTarget = false;
        auto& nitroLabel = root.AddComponent<NitroLabel>();
        nitroLabel.label = &label;
        nitroLabel.rectTransform = &rect;
    };
    bar.nitroLabels = &labels;

    // The nitro plates, one at each side above the touch band: held, the player's car burns its
    // nitro. They wait off screen and take no touches until the screen shows them; being on
    // this layer, over the race's touch plate, a press on one never steers.
    auto& plates = GameObject::Create("Nitro Controls", &t);
    // Stretched over the whole layer with zero extra size, so the corner anchors of the plates
    // below are the corners of the screen.
    Rect(plates, {0.5f, 0.5f}, {0, 0}, {0, 0}).SetAnchors({0, 0}, {1, 1});
    // Added before the plates, because they take their resting colour and off-screen positions
    // from its fields.
    auto& nitroControls = plates.AddComponent<NitroControls>();
    auto nitroPlate = [&](const char* name, glm::vec2 anchor, glm::vec2 offPos) {
        auto& image = Panel(name, plates.transform(), anchor, {300, 400}, offPos, nitroControls.nitroOffColor);
        image.sprite = engine::Sprite::Load("Sprites/UI", "panel");
        auto& icon = Icon("Nitro Plate Icon", image.transform(), "nitro", {0.5f, 0.5f}, 140, {0, 0});
        // The button sits on the plate, but the image it is given is the icon inside it.
        image.gameObject().AddComponent<NitroButton>().myImage = &icon;
        return &image;
    };
    nitroControls.nitroPlateL = nitroPlate("Nitro Plate L", {0, 0}, nitroControls.leftOffPos);
    nitroControls.nitroPlateR = nitroPlate("Nitro Plate R", {1, 0}, nitroControls.rightOffPos);
    nitroControls.nitroPlateLRect = &nitroControls.nitroPlateL.lock()->rectTransform();
    nitroControls.nitroPlateRRect = &nitroControls.nitroPlateR.lock()->rectTransform();
    screen.nitroControls = &nitroControls;

    auto& health = Panel("Health Panel", t, {0, 0}, {300, 90}, screen.healthRect.from, kPanel);
    screen.healthRect.rect = &health.rectTransform();
    Icon("Health Icon", health.transform(), "heart", {0, 0.5f}, 72, {10, 0});
    // HealthUI also finds its car by itself; here it gets only the parts it draws with.
    auto& healthBar = health.gameObject().AddComponent<HealthUI>();
    healthBar.container = &health.rectTransform();
    // Starts at 92, which is 10 past the heart: the icon begins at 10 and is 72 wide.
    auto& healthFill = Panel("Health Fill", health.transform(), {0, 0.5f}, {120, 40}, {92, 0}, {0, 1, 0, 1});
    // HealthUI shows the health through fillAmount, so the rectangle keeps its width of 120 while
    // the visible part changes.
    healthFill.type = engine::ImageType::Filled;
    healthFill.fillMethod = engine::FillMethod::Horizontal;
    healthBar.healthFill = &healthFill;
    healthBar.healthText = &CentredLabel("Health Text", health.transform(), "100%", 40, {100, 0}, 120);
    auto& tasks = Panel("Tasks Panel", t, {1, 1}, {360, 160}, screen.tasksRect.from, kPanel);
    screen.tasksRect.rect = &tasks.rectTransform();

    // The race's coins, under the task panel. The counter follows the race tally from a holder
    // that stays active, so it keeps counting while a flight to the middle has hidden it.
    auto& coinsHolder = GameObject::Create("Coins Counter", &t);
    Rect(coinsHolder, {0.5f, 0.5f}, {0, 0}, {0, 0}).SetAnchors({0, 0}, {1, 1});
    auto& coins = Panel("Coins", coinsHolder.transform(), {1, 1}, {300, 90}, {-60, -275}, kPanel);
    auto& coinIcon = Icon("Coin Icon", coins.transform(), "coin", {0, 0.5f}, 72, {12, 0});
    auto& coinsText = CentredLabel("Coins Text", coins.transform(), "0", 56, {40, 0}, 180);
    auto& counter = coinsHolder.AddComponent<CurrencyUI>();
    counter.currency = Currency::EventCoins;
    counter.currencyText = &coinsText;
    counter.currencyImageRect = &coinIcon.rectTransform();
    // The screen gets the visible panel and not its holder, so hiding it leaves the counter's
    // object active.
    screen.coinsRect = &coins.rectTransform();
    // An empty point in the middle of the layer that serves only as a position.
    screen.coinCenterPos = &Rect(GameObject::Create("Coin Center Pos", &t), {0.5f, 0.5f}, {0, 0}, {0, 0});

    auto& pauseButton = Panel("Pause Button", t, {0, 1}, {140, 140}, screen.pauseRect.from, kPanel);
    // Panel turned touches off, and the Button added below needs them.
    pauseButton.raycastTarget = true;
    screen.pauseRect.rect = &pauseButton.rectTransform();
    Icon("Pause Icon", pauseButton.transform(), "pause", {0.5f, 0.5f}, 96, {0, 0});
    // The click handler holds a weak reference, so a press after the director is gone does
    // nothing.
    engine::Ref<MenuUI> director = &menu;
    auto& button = pauseButton.gameObject().AddComponent<engine::Button>();
    screen.bindings.push_back(button.onClick.Add([director] {
        if (auto* m = director.lock()) m->OpenPauseMenu();
    }));

    auto& title = CentredLabel("Intro Title", t, "", 110, {0, 420}, 1000);
    title.SetEnabled(false);
    auto& subTitle = CentredLabel("Intro Sub Title", t, "", 56, {0, 320}, 1000);
    subTitle.SetEnabled(false);
    screen.introTitle = &title;
    screen.introSubTitle = &subTitle;

    // The hint picture: one group a hint, the animator's state scales the one it shows up.
    auto& hint = Panel("Tutorial Hint", t, {0.5f, 0.5f}, {720, 260}, {0, -420}, {0, 0, 0, 0});
    auto hintGroup = [&](const char* name, const char* text, const char* sprite, float angle) {
        auto& group = GameObject::Create(name, &hint.transform());
        // A zero scale keeps the group out of sight until the animator raises it.
        Rect(group, {0.5f, 0.5f}, {720, 260}, {0, 0}).transform().localScale = {0, 0, 1};
        auto& icon = Icon("Icon", group.transform(), sprite, {0.5f, 0.5f}, 120, {0, 50});
        // Turn and Jumpspin share the arrow sprite; the angle of 90 sets the second one apart.
        icon.transform().SetLocalAngle(angle);
        CentredLabel("Text", group.transform(), text, 56, {0, -60}, 720);
    };
    hintGroup("Accelerate", "HOLD TO DRIVE", "button_round", 0);
    hintGroup("Turn", "SLIDE TO STEER", "arrow", 0);
    hintGroup("Nitro", "PRESS FOR NITRO", "nitro", 0);
    hintGroup("Jumpspin", "STEER IN THE AIR TO SPIN", "arrow", 90);
    auto& hintAnimator = hint.gameObject().AddComponent<engine::Animator>();
    hintAnimator.SetController(engine::Assets::Load<engine::AnimatorController>("UI/TutorialHint"));
    screen.tutorialObject = &hint.gameObject();
    screen.tutorialAnimator = &hintAnimator;
    // Switched off last, once the groups, the animator and the screen's references are in place.
    hint.gameObject().SetActive(false);

    auto& banner = Panel("Take Down", t, {0.5f, 0.5f}, {900, 180}, {0, 520}, {0.85f, 0.15f, 0.15f, 0.9f});
    CentredLabel("Take Down Text", banner.transform(), "TAKE DOWN!", 96, {0, 0}, 900);
    screen.takeDownObject = &banner.gameObject();
    auto& takeDown = banner.gameObject().AddComponent<engine::Animator>();
    takeDown.updateMode = engine::AnimatorUpdateMode::UnscaledTime;   // keeps its pace in the take-down's slow motion
    takeDown.SetController(engine::Assets::Load<engine::AnimatorController>("UI/TakeDown"));
    screen.takeDownAnimator = &takeDown;
    banner.gameObject().SetActive(false);

    auto& popups = GameObject::Create("Event Coins", &t);
    Rect(popups, {0.5f, 0.5f}, {600, 120}, {0, 200});
    engine::Ref<engine::Transform> container = &popups.transform();
    // Builds one popup per call and hands it back inactive, so the caller decides when it shows.
    // It returns null once the container is gone, which the weak reference lets it detect.
    screen.eventCoinsUITemplate = [container]() -> EventCoinsUI* {
        auto* parent = container.lock();
        if (!parent) return nullptr;
        auto& object = GameObject::Create("Event Coins UI", parent);
        auto& rect = Rect(object, {0.5f, 0.5f}, {600, 120}, {0, 0});
        object.SetActive(false);
        auto& popup = object.AddComponent<EventCoinsUI>();
        popup._rectTransform = &rect;
        popup.title = &CentredLabel("Title", object.transform(), "", 52, {-60, 0}, 420);
        popup.coinAmount = &CentredLabel("Coin Amount", object.transform(), "", 52, {200, 0}, 160);
        popup.coinImage = &Icon("Coin Image", object.transform(), "coin", {0.5f, 0.5f}, 64, {280, 0});
        return &popup;
    };

    // Under the top-left panel beside the pause button, sliding with the panel; its inner part
    // shakes about the middle.
    auto& holder = GameObject::Create("Speedometer", &topLeft.transform());
    // Placed from the panel's bottom left corner. The holder's lower edge is 180 below that corner
    // and it is 160 tall, which leaves a gap of 20 under the panel.
    Rect(holder, {0, 0}, {300, 160}, {160, -180});
    auto& speed = Panel("Speed Container", holder.transform(), {0.5f, 0.5f}, {300, 160}, {0, 0}, kPanel);
    auto& gauge = holder.AddComponent<Speedometer>();
    // Speedometer gets the inner panel to move, while the holder keeps its place under the
    // top-left panel.
    gauge.container = &speed.rectTransform();
    gauge.speedLabel = &CentredLabel("Speed", speed.transform(), "000", 96, {0, 16}, 300);
    CentredLabel("Units", speed.transform(), "MPH", 36, {0, -52}, 300);
}

// Builds the layer for the count before the start: one large label, empty and switched off, with
// CountInText on the same object to drive its text and rectangle.
void CountInLayer(MenuUI& menu, GameObject& root) {
    auto& layer = Layer("Count In Menu", root, 120, menu.countInMenuCanvas);
    auto& screen = layer.AddComponent<CountInMenu>();
    menu.countInMenuCanvas.screen = &screen;
    auto& label = CentredLabel("Count In Text", layer.transform(), "", 260, {0, 200}, 1000);
    label.color = {1, 0.78f, 0.16f, 1};
    label.SetEnabled(false);
    auto& text = label.gameObject().AddComponent<CountInText>();
    text.text = &label;
    text.rect = &label.rectTransform();
    screen.countInText = &text;
}

// Builds the pause screen above the other race layers. The canvas that Layer puts in the slot is
// shared by three holders: the slot, the director's pauseCanvas and the screen, which needs it to
// close itself.
void PauseLayer(MenuUI& menu, GameObject& root) {
    auto& layer = Layer("Pause Menu", root, 130, menu.pauseMenuCanvas);
    menu.pauseCanvas = menu.pauseMenuCanvas.canvas;
    // Much larger than the 1080 by 1920 reference, so it also covers screens of other shapes. It
    // begins fully transparent, and PauseMenu's Fade takes its alpha to 0.9.
    auto& bg = Panel("Background", layer.transform(), {0.5f, 0.5f}, {4000, 4000}, {0, 0}, {0, 0, 0, 0});
    bg.raycastTarget = true;   // the race under it takes no touches
    auto& screen = layer.AddComponent<PauseMenu>();
    menu.pauseMenuCanvas.screen = &screen;
    screen.canvas = menu.pauseMenuCanvas.canvas;
    screen.bgImage = &bg;
    CentredLabel("Paused", layer.transform(), "PAUSED", 120, {0, 560}, 1000);
    engine::Ref<PauseMenu> pause = &screen;
    // Makes one plate with its caption and, for a given member function, a click handler that
    // calls it on the screen. The handler copies the weak reference and the function pointer, so
    // it does not depend on this function's locals.
    auto button = [&](const char* name, const char* text, float y, void (PauseMenu::*press)()) {
        auto& image = Panel(name, layer.transform(), {0.5f, 0.5f}, {600, 150}, {0, y}, {0.95f, 0.62f, 0.1f, 1});
        image.raycastTarget = true;
        CentredLabel("Label", image.transform(), text, 64, {0, 0}, 600).color = {0.08f, 0.1f, 0.16f, 1};
        if (press)
            screen.bindings.push_back(image.gameObject().AddComponent<engine::Button>().onClick.Add([pause, press] {
                if (auto* p = pause.lock()) (p->*press)();
            }));
        return &image.rectTransform();
    };
    // The plates are 150 tall and 180 apart, from 240 down to -300, which leaves 30 between
    // neighbours.
    screen.exitButton = button("Exit Button", "EXIT", 240, &PauseMenu::OnExit);
    screen.settingsButton = button("Settings Button", "SETTINGS", 60, nullptr);
    screen.restartButton = button("Restart Button", "RESTART", -120, &PauseMenu::OnRestart);
    screen.resumeButton = button("Resume Button", "RESUME", -300, &PauseMenu::OnResume);
}

// The combo display: the running chain's panel at the top, its floating texts under it and
// the closed chain's total. The director never opens this layer.
void XPLayer(MenuUI& menu, GameObject& root) {
    auto& layer = Layer("XP Menu", root, 115, menu.xpMenuCanvas);
    auto& screen = layer.AddComponent<XPMenu>();
    menu.xpMenuCanvas.screen = &screen;
    menu.XPMenu = &screen;
    screen.container = &layer.transform();
    // Fills an empty object with a whole combo display when it is called. The pieces stack inside
    // a height of 400: the chain panel takes 0 to 100 from the top, the floating texts 150 to 230
    // and the total 260 to 380.
    screen.XPChainUITemplate = [](GameObject& display) {
        auto& rect = Rect(display, {0.5f, 1}, {700, 400}, {0, -260});
        rect.pivot = {0.5f, 1};
        auto& ui = display.AddComponent<XPChainUI>();
        auto& chain = Panel("Active Chain", display.transform(), {0.5f, 1}, {520, 100}, {0, 0}, kPanel);
        ui.activeChainObject = &chain.gameObject();
        ui.activeChainRect = &chain.rectTransform();
        ui.chainScore = &CentredLabel("Chain Score", chain.transform(), "", 64, {0, 0}, 520);
        auto& texts = GameObject::Create("Chain Texts", &display.transform());
        Rect(texts, {0.5f, 1}, {520, 80}, {0, -150});
        ui.chainContainer = &texts.transform();
        // A template inside a template: this one makes a single floating text. It uses only the
        // object it is given, since the outer lambda's locals are gone by the time it runs.
        ui.chainDisplayTemplate = [](GameObject& object) {
            auto& textRect = Rect(object, {0.5f, 0.5f}, {520, 72}, {0, 0});
            auto& text = object.AddComponent<XPChainText>();
            text.rect = &textRect;
            auto& label = object.AddComponent<engine::Label>();
            label.fontSize = 44;
            label.alignment = engine::TextAnchor::MiddleCenter;
            label.raycastTarget = false;
            text.displayText = &label;
        };
        auto& total = GameObject::Create("Score Display", &display.transform());
        Rect(total, {0.5f, 1}, {520, 120}, {0, -260});
        ui.scoreDisplayObject = &total;
        auto& totalText = CentredLabel("Total Score", total.transform(), "", 96, {0, 0}, 520);
        ui.totalScoreText = &totalText;
        ui.totalScoreRect = &totalText.rectTransform();
        // The total stays hidden while a chain is running.
        total.SetActive(false);
    };
}

} // namespace

// Call once per root, with a director that outlives the call. The sorting orders decide which
// layer is in front: gameplay 110, combo 115, count-in 120 and pause 130, so the pause screen
// covers the others.
void BuildRaceLayers(MenuUI& menu, GameObject& root) {
    GameplayLayer(menu, root);
    XPLayer(menu, root);
    CountInLayer(menu, root);
    PauseLayer(menu, root);
}

} // namespace Korvella::Core
