// The UI as a script sees it: objects in drawing order, what can be seen and tapped, and the
// JSON a ui-dump writes.
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UISnapshot.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace engine;

// Builds one small UI on a 540 by 960 screen, a Menu canvas under an Overlay canvas, and checks
// what UISnapshot::Take reports about it. The constructor makes the objects and runs one frame.
// The tests then change the fade, the locked button or the menu through the kept pointers and take
// a new snapshot to see the effect. The world is declared first, so it exists before any object is
// created and is destroyed after the other members.
struct UISnapshotTest : ::testing::Test {
    engine::testing::World world;
    Canvas* menu = nullptr;
    Canvas* overlay = nullptr;
    Image* fade = nullptr;
    Button* locked = nullptr;

    // With the default anchors, sizeDelta is the full size and the position runs from the parent's
    // centre to the centre of the box.
    static GameObject& Box(const char* name, Transform& parent, glm::vec2 position, glm::vec2 size) {
        auto& o = GameObject::Create(name, &parent);
        auto& r = o.AddComponent<RectTransform>();
        r.anchoredPosition = position;
        r.sizeDelta = size;
        return o;
    }
    static Button& LabelledButton(const char* name, Transform& parent, glm::vec2 position, const char* text) {
        auto& o = Box(name, parent, position, {200, 80});
        o.AddComponent<Image>();
        auto& button = o.AddComponent<Button>();
        auto& label = Box("Label", o.transform(), {0, 0}, {200, 80}).AddComponent<Label>();
        label.text = text;
        label.fontSize = 30;
        // The label is as large as its button, so as a raycast target it would lie over the whole
        // of it.
        label.raycastTarget = false;
        return button;
    }

    UISnapshotTest() {
        Screen::width = 540;
        Screen::height = 960;
        menu = &GameObject::Create("Menu").AddComponent<Canvas>();
        Transform& m = menu->transform();
        Box("Background", m, {0, 0}, {540, 960}).AddComponent<Image>().color = {0.1f, 0.2f, 0.3f, 1};
        LabelledButton("Play", m, {0, 100}, "Play");
        locked = &LabelledButton("Locked", m, {0, -100}, "<b>LOCKED</b>");
        locked->SetInteractable(false);
        Box("Hidden", m, {0, 0}, {50, 50}).SetActive(false);
        Box("Clear", m, {0, 0}, {50, 50}).AddComponent<Image>().color = {1, 1, 1, 0};
        auto& masked = Box("Masked", m, {0, -300}, {100, 100});
        masked.AddComponent<RectMask>();
        // The mask reaches 50 units to each side of its centre, while this image spans 275 to 325,
        // so no part of it is left.
        Box("Outside", masked.transform(), {300, 0}, {50, 50}).AddComponent<Image>();
        auto& bar = Box("Bar", m, {0, 300}, {400, 20}).AddComponent<Image>();
        bar.sprite = Sprite::Create(std::make_shared<Texture>(4, 4), {0, 0, 4, 4});
        bar.sprite->name = "bar_fill";
        bar.type = ImageType::Filled;
        bar.fillAmount = 0.25f;

        overlay = &GameObject::Create("Overlay").AddComponent<Canvas>();
        // The higher order draws this canvas after Menu, which puts the fade over everything in
        // the menu.
        overlay->sortingOrder = 10;
        fade = &Box("Fade", overlay->transform(), {0, 0}, {540, 960}).AddComponent<Image>();
        fade->color = {0, 0, 0, 0.3f};
        fade->raycastTarget = false;
        world.Frame();
    }

    static std::vector<std::string> Names(const UISnapshot& ui) {
        std::vector<std::string> names;
        for (auto& e : ui.entries) names.push_back(e.name);
        return names;
    }
    // Looks up by path because two entries are named "Label". The reference points into ui, so the
    // snapshot must outlive it. An unknown path throws, which fails the test with the path in its
    // message.
    static const UISnapshot::Entry& Named(const UISnapshot& ui, const std::string& path) {
        for (auto& e : ui.entries)
            if (e.path == path) return e;
        throw std::runtime_error("no " + path);
    }
};

// Hidden is inactive and gets no entry at all, while Clear, Masked and Outside are listed but
// marked as not visible. A parent comes before its children.
TEST_F(UISnapshotTest, ListsTheShownObjectsInDrawingOrderWithWhatCanBeSeenAndTapped) {
    auto ui = UISnapshot::Take();
    EXPECT_EQ(Names(ui), (std::vector<std::string>{"Menu", "Background", "Play", "Label", "Locked", "Label", "Clear", "Masked",
                                                   "Outside", "Bar", "Overlay", "Fade"}));
    const auto& play = Named(ui, "Menu/Play");
    // Screen coordinates start at the bottom left: x is 270 - 100 = 170, and y is 480 + 100 - 40 =
    // 540.
    EXPECT_EQ(play.rect, (Rect{170, 540, 200, 80}));
    EXPECT_TRUE(play.visible);
    EXPECT_TRUE(play.interactable);
    EXPECT_EQ(Named(ui, "Menu/Play/Label").text, "Play");
    EXPECT_FALSE(Named(ui, "Menu/Play/Label").interactable);
    EXPECT_EQ(Named(ui, "Menu/Locked/Label").text, "LOCKED");   // without its tags
    EXPECT_FALSE(Named(ui, "Menu/Locked").interactable);
    EXPECT_FALSE(Named(ui, "Menu/Clear").visible);                // no colour
    EXPECT_FALSE(Named(ui, "Menu/Masked/Outside").visible);       // cut away by the mask
    EXPECT_FALSE(Named(ui, "Menu/Masked").visible);               // nothing of it is drawn
    EXPECT_TRUE(Named(ui, "Menu").visible);                       // what it holds is
    EXPECT_EQ(Named(ui, "Menu/Bar").sprite, "bar_fill");
    EXPECT_FLOAT_EQ(*Named(ui, "Menu/Bar").fill, 0.25f);
    EXPECT_EQ(Named(ui, "Menu/Background").sprite, "");           // a plain colour

    // Compares addresses: the search returns a pointer to the entry inside this same snapshot, not
    // to a copy.
    EXPECT_EQ(ui.FindTappable("Play"), &play);
    EXPECT_EQ(ui.FindTappable("Locked"), nullptr);
    EXPECT_EQ(ui.FindTappableByText("play"), &play);              // by the culture's upper-casing
    // The locked label can be read but its button cannot be pressed, so the search for tappable
    // text fails where the one for visible text succeeds.
    EXPECT_EQ(ui.FindTappableByText("LOCKED"), nullptr);
    EXPECT_NE(ui.FindVisibleText("LOCKED"), nullptr);
    EXPECT_EQ(ui.FindVisible("Hidden"), nullptr);

    locked->SetInteractable(true);
    EXPECT_NE(UISnapshot::Take().FindTappableByText("locked"), nullptr);
}

TEST_F(UISnapshotTest, WhatAFadeMostlyCoversOrAHiddenCanvasHoldsIsNotVisible) {
    // At 0.3 the menu counts as visible through the fade, at 0.8 it does not.
    fade->color.a = 0.8f;
    auto ui = UISnapshot::Take();
    EXPECT_FALSE(Named(ui, "Menu/Play").visible);
    EXPECT_FALSE(Named(ui, "Menu/Play/Label").visible);
    EXPECT_FALSE(Named(ui, "Menu").visible);
    EXPECT_TRUE(Named(ui, "Overlay/Fade").visible);
    // The fade is no raycast target, so being covered from sight is enough to make the button
    // untappable.
    EXPECT_EQ(ui.FindTappable("Play"), nullptr);

    fade->color.a = 0.3f;
    // A disabled canvas takes its whole tree out of the list, even though its game objects stay
    // active.
    menu->SetEnabled(false);
    ui = UISnapshot::Take();
    EXPECT_EQ(Names(ui), (std::vector<std::string>{"Overlay", "Fade"}));
}

TEST_F(UISnapshotTest, JsonNamesTheSceneScreenAndEachObject) {
    auto json = nlohmann::json::parse(UISnapshot::Take().ToJson());
    EXPECT_EQ(json["scene"], "");   // no scene loaded
    EXPECT_EQ(json["screen"], (nlohmann::json{{"width", 540}, {"height", 960}}));
    ASSERT_EQ(json["objects"].size(), 12u);
    // Indices follow the drawing order: 0 Menu, 1 Background, 2 Play, 3 its Label, and so on to 9
    // for Bar and 11 for Fade.
    const auto& play = json["objects"][2];
    EXPECT_EQ(play["name"], "Play");
    EXPECT_EQ(play["path"], "Menu/Play");
    EXPECT_EQ(play["rect"], (nlohmann::json{{"x", 170}, {"y", 540}, {"width", 200}, {"height", 80}}));
    EXPECT_EQ(play["visible"], true);
    EXPECT_EQ(play["interactable"], true);
    // An image without a sprite is written as null, though the entry itself holds an empty string.
    // A missing text, in contrast, leaves its key out.
    EXPECT_EQ(play["sprite"], nullptr);
    EXPECT_EQ(play["fill"], 1);
    EXPECT_FALSE(play.contains("text"));
    EXPECT_EQ(json["objects"][3]["text"], "Play");
    EXPECT_EQ(json["objects"][9]["sprite"], "bar_fill");
    EXPECT_EQ(json["objects"][9]["fill"], 0.25);
}

} // namespace
