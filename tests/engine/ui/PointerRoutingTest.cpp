// Clicks reach the topmost interactable button only, and hidden canvases take none.
#include "engine/core/Input.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace engine;

// Counts the clicks that reach each button while canvases overlap, change order or are switched
// off. The fixture lays a small popup on a front canvas over a full-screen button on a back one; a
// tap goes through the input feed and the world's frames, and each button's handler adds to its
// own counter. Tests change the scene, tap, and compare the counters, or ask the event system
// directly what lies under a point.
struct Clicks {
    int count = 0;
    Subscription token;
};

Button& MakeButton(Transform& parent, const char* name, glm::vec2 size, Clicks& clicks) {
    auto& o = GameObject::Create(name, &parent);
    auto& r = o.AddComponent<RectTransform>();
    r.sizeDelta = size;   // centred on the screen
    o.AddComponent<Image>();
    auto& b = o.AddComponent<Button>();
    // The handler holds a reference to the caller's counter, so that object must stay in place
    // while the handler is attached.
    clicks.token = b.onClick.Add([&clicks] { ++clicks.count; });
    return b;
}

class PointerRouting : public ::testing::Test {
public:
    void SetUp() override {
        Screen::width = 540;
        Screen::height = 960;
        back = &GameObject::Create("Back").AddComponent<Canvas>();
        front = &GameObject::Create("Front").AddComponent<Canvas>();
        front->sortingOrder = 1;
        backButton = &MakeButton(back->transform(), "Full screen", {540, 960}, backClicks);
        frontButton = &MakeButton(front->transform(), "Popup", {100, 100}, frontClicks);
    }
    // A frame follows each half, so the press is handled before the release is fed.
    void Tap(glm::vec2 p) {
        Input::FeedPointerDown(0, p);
        world.Frame();
        Input::FeedPointerUp(0, p);
        world.Frame();
    }

    engine::testing::World world;
    Canvas *back = nullptr, *front = nullptr;
    Button *backButton = nullptr, *frontButton = nullptr;
    Clicks backClicks, frontClicks;
};

TEST_F(PointerRouting, TapLandsOnTheTopmostButtonOnly) {
    struct Case {
        const char* what;
        std::function<void(PointerRouting&)> arrange;
        glm::vec2 at;
        int front, back;
    };
    // The popup covers 220 to 320 by 430 to 530, so {270, 480} lies over both buttons and {20, 20}
    // over the back one alone. A button that is merely non-interactable still stops the tap; to
    // let it through, the last case also turns off the image's raycastTarget.
    const Case cases[] = {
        {"over both: the front canvas wins", [](PointerRouting&) {}, {270, 480}, 1, 0},
        {"outside the popup", [](PointerRouting&) {}, {20, 20}, 0, 1},
        {"a non-interactable popup still covers the button below", [](PointerRouting& t) { t.frontButton->SetInteractable(false); }, {270, 480}, 0, 0},
        {"a disabled front canvas takes no taps", [](PointerRouting& t) { t.front->SetEnabled(false); }, {270, 480}, 0, 1},
        {"reordered canvases", [](PointerRouting& t) { t.back->sortingOrder = 5; }, {270, 480}, 0, 1},
        {"a disabled button component lets the tap through", [](PointerRouting& t) { t.frontButton->SetEnabled(false); t.frontButton->GetComponent<Image>()->raycastTarget = false; }, {270, 480}, 0, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one scene, so whatever any of them changes is put back before the next
        // is arranged.
        frontButton->SetInteractable(true);
        frontButton->SetEnabled(true);
        frontButton->GetComponent<Image>()->raycastTarget = true;
        front->SetEnabled(true);
        back->sortingOrder = 0;
        frontClicks.count = backClicks.count = 0;
        c.arrange(*this);
        Tap(c.at);
        EXPECT_EQ(frontClicks.count, c.front);
        EXPECT_EQ(backClicks.count, c.back);
    }
}

TEST_F(PointerRouting, PressAndReleaseOnDifferentButtonsIsNoClick) {
    Input::FeedPointerDown(0, {270, 480});
    world.Frame();
    // The pointer leaves the popup while held, so the release comes over the full-screen button;
    // neither may count a click.
    Input::FeedPointerMove(0, {20, 20});
    world.Frame();
    Input::FeedPointerUp(0, {20, 20});
    world.Frame();
    EXPECT_EQ(frontClicks.count, 0);
    EXPECT_EQ(backClicks.count, 0);
}

TEST_F(PointerRouting, RemovedHandlerIsNotCalled) {
    // Gives up the subscription while the button itself stays in the scene.
    frontClicks.token.Reset();
    Tap({270, 480});
    EXPECT_EQ(frontClicks.count, 0);
}

class Ticker final : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

TEST_F(PointerRouting, DisabledCanvasHidesButKeepsItsObjectsRunning) {
    // Sits on the popup's own object, below the canvas about to be disabled, and so shows whether
    // hiding also stops updates.
    auto& ticker = frontButton->gameObject().AddComponent<Ticker>();
    front->SetEnabled(false);
    world.Frames(3);
    EXPECT_EQ(ticker.updates, 3);
    EXPECT_FALSE(front->shown());
    // The search passes over the hidden popup and finds the button behind it.
    EXPECT_TRUE(EventSystem::current().Raycast({270, 480}) == &backButton->gameObject());
}

TEST_F(PointerRouting, NestedCanvasIsHiddenWithItsParent) {
    auto& inner = GameObject::Create("Inner", &front->transform()).AddComponent<Canvas>();
    // Above the front canvas's 1, so the inner button gets the first tap though the popup lies at
    // the same point.
    inner.sortingOrder = 10;
    Clicks innerClicks;
    MakeButton(inner.transform(), "Inner button", {50, 50}, innerClicks);
    Tap({270, 480});
    EXPECT_EQ(innerClicks.count, 1);
    front->SetEnabled(false);
    Tap({270, 480});
    EXPECT_EQ(innerClicks.count, 1);
    // One in total: the second tap fell through to the back, and the first did not reach it.
    EXPECT_EQ(backClicks.count, 1);
}

TEST_F(PointerRouting, PointerOverUiAndSubmit) {
    front->SetEnabled(false);
    back->SetEnabled(false);
    Input::FeedPointerDown(0, {270, 480});
    world.Frame();
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject());
    front->SetEnabled(true);
    // No frame has run since the canvas came back, so the answer is worked out at the call and not
    // kept from the last frame.
    EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject());
    EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject(0));
    // No pointer with this number has been fed.
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject(3));

    // Reaches the click handler with no tap at the button.
    EXPECT_TRUE(EventSystem::current().Submit(frontButton->gameObject()));
    EXPECT_EQ(frontClicks.count, 1);
    frontButton->SetInteractable(false);
    EventSystem::current().Submit(frontButton->gameObject());
    // Still the one click from before: a non-interactable button ignores Submit too.
    EXPECT_EQ(frontClicks.count, 1);
}

} // namespace
