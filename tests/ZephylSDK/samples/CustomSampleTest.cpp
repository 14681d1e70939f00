// The custom sample as its scene builds it, on the local test backend: the showcase in the
// sample's own popup, the loading indicator, the error popup, and the way to the default
// sample and back.
#include "ZephylSDK/core/ZephylSeenItems.h"
#include "ZephylSDK/samples/CustomSampleCampaignShowcasePopup.h"
#include "ZephylSDK/samples/CustomSampleDirector.h"
#include "ZephylSDK/samples/CustomSampleErrorPopup.h"
#include "ZephylSDK/samples/CustomSampleScene.h"
#include "ZephylSDK/samples/DefaultSampleScene.h"
#include "ZephylSDK/support/PopupTestKit.h"
#include "engine/core/Runtime.h"
#include "engine/core/Input.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using zephyl_test::FindPath;
using zephyl_test::LabelText;
using zephyl_test::PressButton;
using zephyl_test::Shown;

namespace {

// Drives the custom sample through its registered scene: SetUp empties the seen-items store,
// registers both sample scenes, loads the custom one and keeps its root object, and the tests
// press buttons by path and read back what is active. Requests answer some frames later, so a test
// presses a button, waits with Until on a popup or the spinner, and only then checks the outcome.
// The seen-items store outlives a fixture, so it is emptied both before and after each test. root
// belongs to the loaded scene and is not used once another scene has been loaded.
class CustomSample : public zephyl_test::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        ZephylSeenItems::InternalDatabase.reset();   // a store of an earlier test knows another folder
        // Comes after the reset, so that it does not act on the earlier test's store. An entry
        // still marked as seen would keep the first showcase from opening.
        ZephylSeenItems::ClearAndSaveToDisk();
        engine::Screen::width = 540, engine::Screen::height = 960;
        CustomSampleScene::Register();
        // The last test leaves for this scene by button, so its name has to be known as well.
        DefaultSampleScene::Register();
        engine::Scenes::Load(CustomSampleScene::SceneName);
        world.Frames(2);
        // Stays null when no root has the name; the assertion below then fails and gtest skips the
        // test body.
        for (auto* r : engine::Runtime::current().roots())
            if (r->name == "CustomSample") root = r;
        ASSERT_TRUE(root);
        director = root->GetComponent<CustomSampleDirector>();
    }
    void TearDown() override {
        ZephylSeenItems::ClearAndSaveToDisk();
        PopupTest::TearDown();
    }
    // The lookup is dereferenced unchecked, so the popup has to be found while it is hidden too:
    // the tests ask for it before it has opened.
    engine::GameObject& Showcase() { return *FindPath(*root, "CustomSampleCampaignShowcasePopup"); }
    engine::GameObject& Error() { return *FindPath(*root, "CustomSampleErrorPopup"); }
    bool Loading() { return Shown(*root, "Canvas/Spinner"); }
    // Counts the children that are themselves active, each adding 0 or 1. Children kept but
    // switched off therefore count as gone, and a missing content object gives 0.
    size_t Items() {
        size_t shown = 0;
        if (auto* content = FindPath(Showcase(), "Canvas/Panel/List/Content"))
            for (auto* item : content->transform().children()) shown += item->gameObject().activeSelf();
        return shown;
    }

    engine::GameObject* root = nullptr;
    CustomSampleDirector* director = nullptr;
};

TEST_F(CustomSample, TheShowcaseOpensInTheSamplesOwnPopupAndItsAcceptClosesIt) {
    ASSERT_TRUE(director);
    EXPECT_FALSE(Showcase().activeSelf());
    EXPECT_FALSE(Loading());
    PressButton(*root, "Canvas/ShowcaseButton");
    // Read without waiting: the spinner must be up by the time the press returns.
    EXPECT_TRUE(Loading()) << "the request runs";
    Until([&] { return Showcase().activeSelf(); });
    EXPECT_FALSE(Loading());
    world.Frames(2);
    // The test leaves the backend's entry count alone, and three entries is what it then expects.
    EXPECT_EQ(Items(), 3u);
    EXPECT_TRUE(ZephylPopups::IsTopmostPopup(Showcase().GetComponent<CustomSampleCampaignShowcasePopup>()));

    PressButton(Showcase(), "Canvas/Panel/AcceptButton");
    EXPECT_FALSE(Showcase().activeSelf());
    EXPECT_EQ(Items(), 0u) << "the content was released";
    EXPECT_FALSE(ZephylPopups::IsAPopupActive());

    // Shown once, the entries count as seen: the next showcase opens nothing.
    PressButton(*root, "Canvas/ShowcaseButton");
    // No popup will open this time, so the end of the request is told by the spinner. The frames
    // after it give a popup that opens late the chance to be noticed.
    Until([&] { return !Loading(); });
    world.Frames(2);
    EXPECT_FALSE(Showcase().activeSelf());
    EXPECT_TRUE(log.Contains("All showcase campaigns have been seen previously."));

    // Forgetting the seen entries makes the same three eligible again, so the third request opens
    // the popup.
    PressButton(*root, "Canvas/ResetSeenButton");
    PressButton(*root, "Canvas/ShowcaseButton");
    Until([&] { return Showcase().activeSelf(); });
}

TEST_F(CustomSample, AnEmptyShowcaseIsLoggedAndAFailedOneShowsTheErrorPopup) {
    // networkErrors is a probability, 0 for no failure and 1 for certain failure. A null logged
    // skips the log check, and errorShown also decides whether the popup's text and close button
    // are tried.
    struct Case { const char* name; int entries; float networkErrors; bool errorShown; const char* logged; };
    const Case cases[] = {
        {"no entries", 0, 0, false, "0 showcase campaigns."},
        {"network error", 3, 1, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sdk->localTestApi()->RequestCampaignShowcaseDataCount = c.entries;
        sdk->localTestApi()->NetworkErrorProbability = c.networkErrors;
        // Both cases run in one scene and share one log; without this, a line from the first could
        // satisfy the second.
        log.lines.clear();
        PressButton(*root, "Canvas/ShowcaseButton");
        Until([&] { return !Loading(); });
        world.Frames(2);
        EXPECT_FALSE(Showcase().activeSelf());
        EXPECT_EQ(Error().activeSelf(), c.errorShown);
        if (c.logged) { EXPECT_TRUE(log.Contains(c.logged)); }
        if (c.errorShown) {
            // Compared with the translation of the response code, so the wording can change
            // without breaking the test.
            EXPECT_EQ(LabelText(Error(), "Canvas/Panel/ErrorText"),
                      L10n::TextBible::GetResponseCodeTranslation(ZephylConnectResponseCode::ENetworkError));
            PressButton(Error(), "Canvas/Panel/CloseButton");
            EXPECT_FALSE(Error().activeSelf());
        }
    }
}

TEST_F(CustomSample, ItsButtonsShowTheNoteAndTheVersionAndLeadToTheDefaultSample) {
    EXPECT_FALSE(Shown(*root, "Canvas/AboutPanel"));
    PressButton(*root, "Canvas/AboutButton");
    EXPECT_TRUE(Shown(*root, "Canvas/AboutPanel"));
    EXPECT_EQ(LabelText(*root, "Canvas/VersionText"), "korvella-4.7.0");
    EXPECT_TRUE(Shown(*root, "Canvas/VersionText"));

    PressButton(*root, "Canvas/DefaultSampleButton");
    // The scene change needs frames to take effect. From here root is left alone, and the new
    // scene's root is looked up afresh by name.
    world.Frames(3);
    EXPECT_EQ(engine::Scenes::Active(), DefaultSampleScene::SceneName);
    engine::GameObject* sample = nullptr;
    for (auto* r : engine::Runtime::current().roots())
        if (r->name == "DefaultSample") sample = r;
    ASSERT_TRUE(sample);
    EXPECT_EQ(LabelText(*sample, "Canvas/VersionText"), "korvella-4.7.0");
    PressButton(*sample, "Canvas/CustomSampleButton");
    world.Frames(3);
    EXPECT_EQ(engine::Scenes::Active(), CustomSampleScene::SceneName);
}

} // namespace
