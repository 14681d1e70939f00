// Layout groups, fitters and rect transforms place children where a menu expects them.
#include "engine/testing/World.h"
#include "engine/ui/layout/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/SafeArea.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Builds small trees of rect transforms under one canvas, runs the layout once and reads back the
// rects. The fixture fixes the screen at 1080 x 1920 and supplies panels of a set size and items
// with a preferred size, so the expected numbers can be worked out by hand. A test first adds its
// groups or fitters and their settings, then calls Lay, and only then reads sizes or world rects.
// Heights run upwards from the bottom left corner, so the top of a rect is its yMax.
class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        // Screen is shared by all the tests, so the values are set again each time; one test below
        // narrows the safe area.
        Screen::width = 1080;
        Screen::height = 1920;
        Screen::safeArea = {0, 0, 1080, 1920};
        canvas = &GameObject::Create("Canvas").AddComponent<Canvas>();
    }
    RectTransform& Panel(Transform& parent, glm::vec2 size, const char* name = "Panel") {
        auto& r = GameObject::Create(name, &parent).AddComponent<RectTransform>();
        // With both anchors on one point sizeDelta is the size itself, and with all three at zero
        // the panel starts at its parent's bottom left corner.
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        r.sizeDelta = size;
        return r;
    }
    RectTransform& Item(Transform& parent, float w, float h) {
        auto& o = GameObject::Create("Item", &parent);
        auto& r = o.AddComponent<RectTransform>();
        auto& e = o.AddComponent<LayoutElement>();
        e.preferredWidth = w;
        e.preferredHeight = h;
        return r;
    }
    // Runs the layout alone, without a whole frame of the world.
    void Lay() { UISystem::Ensure().Layout(); }

    engine::testing::World world;
    Canvas* canvas = nullptr;
};

TEST_F(Layout, VerticalGroupStacksChildrenFromTheTop) {
    auto& panel = Panel(canvas->transform(), {200, 300});
    auto& group = panel.gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = {10, 10, 10, 10};
    group.spacing = 5;
    // Left on, the spare height would be shared among the items and they would not keep their 20,
    // 30 and 40.
    group.childForceExpandHeight = false;
    RectTransform* items[] = {&Item(panel.transform(), 50, 20), &Item(panel.transform(), 50, 30), &Item(panel.transform(), 50, 40)};
    Lay();
    // The first top is 300 - 10 = 290; then 290 - 20 - 5 = 265 and 265 - 30 - 5 = 230.
    const float tops[] = {290, 265, 230}, heights[] = {20, 30, 40};
    for (int i = 0; i < 3; ++i) {
        Rect r = items[i]->worldRect();
        EXPECT_FLOAT_EQ(r.yMax(), tops[i]) << i;
        EXPECT_FLOAT_EQ(r.height, heights[i]) << i;
        EXPECT_FLOAT_EQ(r.x, 10) << i;
        // 200 less 10 of padding on either side, in place of the preferred 50.
        EXPECT_FLOAT_EQ(r.width, 180) << i;   // width forced to fill
    }
}

TEST_F(Layout, HorizontalGroupCentresUnexpandedChildren) {
    auto& panel = Panel(canvas->transform(), {200, 100});
    auto& group = panel.gameObject().AddComponent<HorizontalLayoutGroup>();
    group.spacing = 10;
    group.childAlignment = TextAnchor::MiddleCenter;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    auto& a = Item(panel.transform(), 40, 20);
    auto& b = Item(panel.transform(), 60, 50);
    Lay();
    // The 110 is both widths and the gap, 40 + 10 + 60; the second item then starts at 45 + 40 +
    // 10 = 95.
    EXPECT_FLOAT_EQ(a.worldRect().x, 45);    // (200 - 110) / 2
    EXPECT_FLOAT_EQ(b.worldRect().x, 95);
    EXPECT_FLOAT_EQ(a.worldRect().center().y, 50);
    EXPECT_FLOAT_EQ(b.worldRect().height, 50);
}

TEST_F(Layout, InactiveAndIgnoredChildrenTakeNoPlace) {
    auto& panel = Panel(canvas->transform(), {100, 300});
    auto& group = panel.gameObject().AddComponent<VerticalLayoutGroup>();
    group.childForceExpandHeight = false;
    // If either of these two still took a place, the shown item would start at least 50 lower than
    // the panel's top.
    Item(panel.transform(), 10, 50).gameObject().SetActive(false);
    Item(panel.transform(), 10, 50).GetComponent<LayoutElement>()->ignoreLayout = true;
    auto& shown = Item(panel.transform(), 10, 50);
    Lay();
    EXPECT_FLOAT_EQ(shown.worldRect().yMax(), 300);
}

TEST_F(Layout, ContentSizeFitterTakesTheGroupsPreferredSize) {
    // Starts at height 10, less than the items need, so the fitter has to enlarge it.
    auto& panel = Panel(canvas->transform(), {100, 10});
    auto& group = panel.gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = {0, 0, 10, 10};
    group.spacing = 5;
    auto& fitter = panel.gameObject().AddComponent<ContentSizeFitter>();
    fitter.verticalFit = FitMode::PreferredSize;
    Item(panel.transform(), 10, 20);
    Item(panel.transform(), 10, 30);
    Lay();
    EXPECT_FLOAT_EQ(panel.size().y, 75);   // 10 + 20 + 5 + 30 + 10
}

TEST_F(Layout, AspectRatioFitterModes) {
    struct Case {
        AspectMode mode;
        glm::vec2 expected;
    };
    // Each picture starts as 200 x 40 with ratio 2. Led by width, the height is 200 / 2; led by
    // height, the width is 40 * 2. Width 400 needs height 200, which fits inside the parent; to
    // cover it the height must be 300, and so the width 600.
    const Case cases[] = {
        {AspectMode::WidthControlsHeight, {200, 100}},
        {AspectMode::HeightControlsWidth, {80, 40}},
        {AspectMode::FitInParent, {400, 200}},        // parent 400 x 300
        {AspectMode::EnvelopeParent, {600, 300}},
    };
    auto& parent = Panel(canvas->transform(), {400, 300}, "Frame");
    for (auto& c : cases) {
        auto& r = Panel(parent.transform(), {200, 40}, "Picture");
        auto& f = r.gameObject().AddComponent<AspectRatioFitter>();
        f.aspectMode = c.mode;
        f.aspectRatio = 2;
        Lay();
        EXPECT_FLOAT_EQ(r.size().x, c.expected.x) << int(c.mode);
        EXPECT_FLOAT_EQ(r.size().y, c.expected.y) << int(c.mode);
        // Removed at once, so that the next mode is laid out with its own picture alone.
        GameObject::DestroyImmediate(&r.gameObject());
    }
}

TEST_F(Layout, AnchorsOffsetsAndScaling) {
    canvas->referenceResolution = {540, 960};   // the screen is twice that
    auto& r = GameObject::Create("Bar", &canvas->transform()).AddComponent<RectTransform>();
    r.anchorMin = {0, 0};
    // The anchors span the parent's width, so sizeDelta.x is added to it: 540 - 20 = 520, centred
    // from 10 to 530. In height the anchors meet, and 100 is the height itself. The canvas scale
    // of 2 turns this into x 20, width 1040, y 20 and height 200.
    r.anchorMax = {1, 0};
    r.pivot = {0.5f, 0};
    r.sizeDelta = {-20, 100};
    r.anchoredPosition = {0, 10};
    Lay();
    Rect w = r.worldRect();
    EXPECT_FLOAT_EQ(w.x, 20);
    EXPECT_FLOAT_EQ(w.width, 1040);
    EXPECT_FLOAT_EQ(w.y, 20);
    EXPECT_FLOAT_EQ(w.height, 200);
    EXPECT_EQ(r.offsetMin(), glm::vec2(10, 10));
    // Measured from the upper anchor at (540, 0): 530 - 540 = -10, and 10 + 100 = 110.
    EXPECT_EQ(r.offsetMax(), glm::vec2(-10, 110));
    // Moves the right and top edges while the other two stay: from 10 to 540 is 530 wide, from 10
    // to 50 is 40 high.
    r.SetOffsetMax({0, 50});
    EXPECT_EQ(r.offsetMin(), glm::vec2(10, 10));
    EXPECT_EQ(r.size(), glm::vec2(530, 40));
}

TEST_F(Layout, SafeAreaFollowsTheScreen) {
    // Takes 100 off the bottom and 1920 - 100 - 1700 = 120 off the top, so a mix-up of the two
    // ends would show.
    Screen::safeArea = {0, 100, 1080, 1700};
    auto& o = GameObject::Create("Safe", &canvas->transform());
    auto& r = o.AddComponent<RectTransform>();
    o.AddComponent<SafeArea>();
    Lay();
    Rect w = r.worldRect();
    EXPECT_NEAR(w.x, 0, 1e-3);
    EXPECT_NEAR(w.y, 100, 1e-3);
    EXPECT_NEAR(w.width, 1080, 1e-3);
    EXPECT_NEAR(w.height, 1700, 1e-3);
}

} // namespace
