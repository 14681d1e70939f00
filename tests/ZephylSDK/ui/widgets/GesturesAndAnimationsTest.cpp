// Swipes, pointer relays, the decorative animations, page dots, scroll resets and the item
// sizer.
#include "ZephylSDK/ui/widgets/SceneUtils.h"
#include "ZephylSDK/ui/widgets/ScrollRectUtils.h"
#include "ZephylSDK/ui/widgets/ZephylColorOverTime.h"
#include "ZephylSDK/ui/widgets/ZephylGestureDetector.h"
#include "ZephylSDK/ui/widgets/ZephylPointerEvents.h"
#include "ZephylSDK/ui/widgets/ZephylPositionIndicatorList.h"
#include "ZephylSDK/ui/widgets/ZephylRotator.h"
#include "ZephylSDK/ui/widgets/ZephylSafeArea.h"
#include "ZephylSDK/ui/widgets/ZephylScaler.h"
#include "ZephylSDK/ui/widgets/ZephylVerticalScrollRectItemSizer.h"
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutGroup.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using engine::GameObject;

namespace {

// Runs the small interface components one at a time, most of them by attaching the component to a
// fresh object, setting its fields directly and then calling it or advancing the test world by
// fixed time steps. The expected values are worked out from those steps and from the fixed screen
// of 1000 by 2000, which the swipe and safe area tests count on. Pure calculations are checked on
// their own first where a component offers them as static functions. Faulty setups are checked
// through the captured log or an exception.
class Widgets2 : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::width = 1000;
        engine::Screen::height = 2000;
    }
    engine::testing::World world;
    engine::testing::LogCapture log;
};

TEST_F(Widgets2, SwipesByDurationLengthAndAxisLimits) {
    auto& detector = GameObject::Create("Swipe").AddComponent<ZephylGestureDetector>();
    struct Case {
        const char* what;
        glm::vec2 move;   // in screen widths
        float seconds;
        bool maxY;
        bool swipe;
    };
    // The limits are 0.5 seconds, a length of 0.1 and, where switched on, a height of 0.1. The
    // minimum length is inclusive, so exactly 0.1 passes, while the short move is only about 0.054
    // long. With the vertical limit on, a height of 0.2 fails and 0.08 passes.
    const Case cases[] = {
        {"quick swipe left", {-0.3f, 0.05f}, 0.2f, false, true},
        {"too slow", {-0.3f, 0.05f}, 0.6f, false, false},
        {"exactly the minimum length", {0.1f, 0}, 0.1f, false, true},
        {"too short", {0.05f, 0.02f}, 0.1f, false, false},
        {"diagonal past the vertical limit", {0.3f, 0.2f}, 0.1f, true, false},
        {"flat enough for the vertical limit", {0.3f, 0.08f}, 0.1f, true, true},
    };
    for (const Case& c : cases) {
        // One detector serves all cases, so its requirements are reset before each one to keep
        // settings from carrying over.
        detector.SwipeRequirements = {};
        detector.SwipeRequirements.MaxDuration = 0.5f;
        detector.SwipeRequirements.MinLength = 0.1f;
        detector.SwipeRequirements.MaxY = {c.maxY, 0.1f};
        engine::PointerEventData down, up;
        down.position = {500, 500};
        // Turns screen widths into pixels: -0.3 moves the pointer from x 500 to 200. The detector
        // must hand back the same fractions, so it divides height by the width of 1000 too: 50
        // pixels give 0.05, not 0.025.
        up.position = down.position + c.move * 1000.0f;
        // Writes the press directly, at second 10, so the release time passed below gives the
        // duration without waiting for a clock.
        detector._pointerDownInfo = {10, down.position};
        auto gesture = detector.DetectGesture(up, 10 + c.seconds);
        EXPECT_EQ(gesture.has_value(), c.swipe) << c.what;
        if (gesture && c.swipe) {
            EXPECT_EQ(gesture->Type, ZephylGestureType::Swipe);
            EXPECT_NEAR(gesture->Gesture->Swipe.x, c.move.x, 1e-5) << c.what;
            EXPECT_NEAR(gesture->Gesture->Swipe.y, c.move.y, 1e-5) << c.what;
        }
    }
    // Measured from the last case's press at 500, the move is 400 pixels to the left in 0.1
    // seconds and perfectly flat. It would meet the limits still set, so only the empty set of
    // gesture types turns it down.
    detector.GestureTypesToDetect = ZephylGestureType::None;
    engine::PointerEventData up;
    up.position = {100, 500};
    EXPECT_FALSE(detector.DetectGesture(up, 10.1f));
}

TEST_F(Widgets2, PointerRelaysTellHeldFromFreeMoves) {
    auto& relay = GameObject::Create("Relay").AddComponent<ZephylPointerEvents>();
    std::vector<std::string> heard;
    // Makes an event whose listener adds the given name to heard. The subscriptions go into a
    // static list so that they outlast this call and the listeners stay connected.
    auto make = [&](const char* name) {
        auto e = std::make_shared<ZephylPointerEventDataEvent>();
        static std::vector<engine::Subscription> tokens;
        tokens.push_back(e->Add([&heard, name](engine::PointerEventData&) { heard.push_back(name); }));
        return e;
    };
    // The null entry must be skipped without disturbing the event beside it.
    relay._onPointerDown = {make("down"), nullptr};
    relay._onPointerUp = {make("up")};
    relay._onPointerEnter = {make("enter")};
    relay._onPointerEnterWhileDown = {make("enter held")};
    relay._onPointerExit = {make("exit")};
    relay._onPointerExitWhileDown = {make("exit held")};
    engine::PointerEventData e;
    relay.OnPointerEnter(e);
    relay.OnPointerDown(e);
    relay.OnPointerExit(e);
    relay.OnPointerEnter(e);
    relay.OnPointerUp(e);
    relay.OnPointerExit(e);
    // Six calls give eight entries. While the pointer is held, an exit or enter fires the plain
    // event first and then the held one; before the press and after the release only the plain one
    // fires.
    EXPECT_EQ(heard, (std::vector<std::string>{"enter", "down", "exit", "exit held", "enter", "enter held", "up", "exit"}));
}

TEST_F(Widgets2, ColourRunsThroughTheGradientAndBack) {
    struct Case { float progress, at; };
    // Progress runs up the gradient from 0 to 1 and back down from 1 to 2, so 1.5 maps to 0.5 and
    // 1.75 to 0.25.
    for (Case c : {Case{0.5f, 0.5f}, Case{1.5f, 0.5f}, Case{1, 1}, Case{0, 0}, Case{1.75f, 0.25f}})
        EXPECT_NEAR(ZephylColorOverTime::GradientTime(c.progress), c.at, 1e-6) << c.progress;
    auto& o = GameObject::Create("Glow");
    auto& image = o.AddComponent<engine::Image>();
    auto& glow = o.AddComponent<ZephylColorOverTime>();
    glow._colorGradient.keys = {{0, engine::Color::Black()}, {1, engine::Color::White()}};
    // A quarter of a second at the default speed reaches a quarter of the way from black to white,
    // so red is 0.25.
    world.Frame(0.25f);
    EXPECT_NEAR(image.color.r, 0.25f, 1e-5);
}

TEST_F(Widgets2, RotatorTurnsClockwise) {
    auto& o = GameObject::Create("Spinner");
    auto& spin = o.AddComponent<ZephylRotator>();
    spin._rotationRate = 90;
    // Ten steps of 0.1 seconds at 90 degrees per second add up to 90. The rotator counts clockwise
    // as positive while the transform counts the other way, so its angle reads 360 - 90 = 270.
    world.RunFor(1.0, 0.1f);
    EXPECT_NEAR(spin._angle, 90, 1e-3);
    EXPECT_NEAR(o.transform().angle(), 270, 1e-2) << "a quarter turn clockwise";
}

TEST_F(Widgets2, ScalerEasesToItsTargetAndStops) {
    auto& o = GameObject::Create("Pop");
    auto& scaler = o.AddComponent<ZephylScaler>();
    world.Frame();
    scaler.SetTargetScale({2, 2, 2});
    scaler.StartScale();
    // Four steps of 0.05 seconds must be enough to arrive at the target of 2 on the axes checked.
    world.RunFor(0.2, 0.05f);
    EXPECT_NEAR(o.transform().localScale.x, 2, 1e-5);
    EXPECT_NEAR(o.transform().localScale.z, 2, 1e-5);
    // Sets a scale the scaler did not choose. If it were still running, the next frame would pull
    // it back towards 2.
    o.transform().localScale = {3, 3, 3};
    world.Frame(0.05f);
    EXPECT_EQ(o.transform().localScale.x, 3) << "at rest it leaves the scale alone";
}

TEST_F(Widgets2, PageDotsMarkTheCurrentPage) {
    ZephylPositionIndicatorList* dots = nullptr;
    ZephylSceneObjectPool* pool = nullptr;
    GameObject::Instantiate([&](GameObject& root) {
        pool = &root.AddComponent<ZephylSceneObjectPool>();
        pool->_initialCapacity = 0;
        // Builds one dot with a child for the current state and one for the other. The null in the
        // second list checks that a gap among the objects is tolerated.
        pool->_template = [](GameObject& o) {
            auto& dot = o.AddComponent<ZephylPositionIndicator>();
            dot._currentPositionObjects = {&GameObject::Create("On", &o.transform())};
            dot._notCurrentPositionObjects = {&GameObject::Create("Off", &o.transform()), nullptr};
        };
        dots = &root.AddComponent<ZephylPositionIndicatorList>();
        dots->_itemPool = pool;
    }, nullptr, "Dots");
    auto on = [&](int i) { return dots->items()[size_t(i)]->_currentPositionObjects[0]->activeSelf(); };
    auto off = [&](int i) { return dots->items()[size_t(i)]->_notCurrentPositionObjects[0]->activeSelf(); };
    // The position counts from 0, so 1 out of 3 lights the middle dot.
    dots->Configure(1, 3);
    ASSERT_EQ(dots->items().size(), 3u);
    EXPECT_TRUE(on(1));
    EXPECT_FALSE(off(1));
    EXPECT_FALSE(on(0));
    EXPECT_TRUE(off(2));
    dots->Configure(1, 2);
    EXPECT_EQ(dots->items().size(), 2u) << "the third dot went back to the pool";
    // Position 5 is beyond the two dots that are left. None of them is lit, and the call does not
    // fail.
    dots->SetCurrentPosition(5);
    EXPECT_FALSE(on(0));
    EXPECT_FALSE(on(1));
}

TEST_F(Widgets2, SafeAreaFollowsTheScreen) {
    // The area starts at 100 and is 1800 high on a screen of 2000, so the anchors are 100 / 2000 =
    // 0.05 and 1900 / 2000 = 0.95.
    engine::Screen::safeArea = {0, 100, 1000, 1800};
    GameObject* o = nullptr;
    GameObject::Instantiate([&](GameObject& root) {
        o = &root;
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<ZephylSafeArea>();
    });
    auto* rt = o->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rt->anchorMin, glm::vec2(0, 0.05f));
    EXPECT_EQ(rt->anchorMax, glm::vec2(1, 0.95f));
    engine::Screen::safeArea = {0, 0, 1000, 2000};
    // Nothing tells the component about the new area; it has to notice the change during the
    // frame.
    world.Frame();
    EXPECT_EQ(rt->anchorMax, glm::vec2(1, 1));
}

TEST_F(Widgets2, ItemSizerFitsThreeItemsIntoTheViewport) {
    // Three items have two gaps between them: 3 * 400 + 2 * 20 = 1240. Half an item has no gap,
    // and the count must not turn into a negative one, so the result is just 200.
    EXPECT_FLOAT_EQ(ZephylVerticalScrollRectItemSizer::CalculateHeightWithSpacings(3, 400, 20), 1240);
    EXPECT_FLOAT_EQ(ZephylVerticalScrollRectItemSizer::CalculateHeightWithSpacings(0.5f, 400, 20), 200);
    ZephylVerticalScrollRectItemSizer* sizer = nullptr;
    std::vector<engine::LayoutElement*> items;
    GameObject::Instantiate([&](GameObject& root) {
        root.AddComponent<engine::RectTransform>().sizeDelta = {500, 900};
        auto& scroll = root.AddComponent<engine::ScrollRect>();
        auto& content = GameObject::Create("Content", &root.transform());
        scroll.content = &content.AddComponent<engine::RectTransform>();
        auto& group = content.AddComponent<engine::VerticalLayoutGroup>();
        group.spacing = 20;
        auto& templ = GameObject::Create("Template", &root.transform()).AddComponent<engine::LayoutElement>();
        templ.preferredHeight = 400;
        templ.minHeight = 300;
        for (int i = 0; i < 5; ++i) {
            auto& item = GameObject::Create("Item", &content.transform());
            item.AddComponent<engine::RectTransform>();
            items.push_back(&item.AddComponent<engine::LayoutElement>());
        }
        // This child has no layout element, so there is nothing on it to size. The sizer must name
        // it in the log and still size the other five.
        GameObject::Create("Stray", &content.transform()).AddComponent<engine::RectTransform>();
        sizer = &root.AddComponent<ZephylVerticalScrollRectItemSizer>();
        sizer->_scrollRect = &scroll;
        sizer->_layoutGroup = &group;
        sizer->_itemTemplateLayoutElement = &templ;
    });
    sizer->RefreshSizes();
    for (auto* item : items) {
        // Three items of 280 with a gap of 20 for each come to 900, the height of the root. The
        // minimum is set to 280 too, below the template's 300, since a larger minimum would keep
        // the items from shrinking that far.
        EXPECT_FLOAT_EQ(item->preferredHeight, 280);
        EXPECT_FLOAT_EQ(item->minHeight, 280);
    }
    EXPECT_TRUE(log.Contains("Stray"));
    // Takes away one of the three references, which must lead to a log line instead of a failure.
    sizer->_layoutGroup.reset();
    sizer->RefreshSizes();
    EXPECT_TRUE(log.Contains("'s ZephylVerticalScrollRectItemSizer missing fields."));
    EXPECT_THROW(ScrollRectUtils::ResetPosition(nullptr), ZephylArgumentError);
}

TEST_F(Widgets2, ScenesInTheBuild) {
    engine::Runtime::RegisterScene("ZephylSampleA", [] {});
    using Names = std::optional<std::vector<std::string>>;
    // No list and an empty list both ask for nothing, so nothing can be absent and the answer is
    // true.
    EXPECT_TRUE(SceneUtils::AreScenesInBuild(std::nullopt));
    EXPECT_TRUE(SceneUtils::AreScenesInBuild(Names(std::vector<std::string>{})));
    EXPECT_TRUE(SceneUtils::AreScenesInBuild(Names({"ZephylSampleA"})));
    // One unknown name is enough to make the whole answer false.
    EXPECT_FALSE(SceneUtils::AreScenesInBuild(Names({"ZephylSampleA", "ZephylSampleMissing"})));
    // Repeats a registered name once more than there are scenes. Each name on its own would be
    // found, so the false answer comes from the length of the list, with repeated names counted
    // separately.
    std::vector<std::string> tooMany(engine::Runtime::SceneNames().size() + 1, "ZephylSampleA");
    EXPECT_FALSE(SceneUtils::AreScenesInBuild(tooMany)) << "more names than the build has scenes";
}

} // namespace
