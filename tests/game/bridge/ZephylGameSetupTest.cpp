// Which backend the game's prizes come from: a server environment only with its key and base
// URL, else the local test backend; and the setup builds its objects once.
#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/ui/text/TextBible.h"
#include "engine/core/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"
#include "game/bridge/ZephylBridge.h"
#include "game/bridge/ZephylGameSetup.h"
#include "game/bridge/ZephylPrizeClaimer.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;

// Checks how ZephylGameSetup picks a backend and what Install leaves behind. UsableEnvironment
// only reads a settings object, so the first test fills one for each case and needs no world. The
// second runs the real installation in a world and follows the objects through the static pointers
// that the setup, the facade and the text table keep.
TEST(ZephylGameSetup, AServerEnvironmentNeedsItsKeyAndBaseUrl) {
    engine::testing::LogCapture log;
    struct Case { ZephylEnvironment env; const char* key; const char* url; ZephylEnvironment used; };
    const std::vector<Case> cases{
        {ZephylEnvironment::LocalTest, "", "", ZephylEnvironment::LocalTest},
        {ZephylEnvironment::Test, "", "https://staging.example", ZephylEnvironment::LocalTest},
        {ZephylEnvironment::Test, "k", "", ZephylEnvironment::LocalTest},
        {ZephylEnvironment::Test, "k", "https://staging.example", ZephylEnvironment::Test},
        {ZephylEnvironment::Production, "k", "", ZephylEnvironment::LocalTest},
        {ZephylEnvironment::Production, "k", "https://api.example", ZephylEnvironment::Production},
    };
    for (const auto& c : cases) {
        ZephylConnectInternal settings;
        settings._zephylEnvironment = c.env;
        (c.env == ZephylEnvironment::Production ? settings._campaignKeyProduction : settings._campaignKeyTest) = c.key;
        (c.env == ZephylEnvironment::Production ? settings._productionBaseUrl : settings._testBaseUrl) = c.url;
        EXPECT_EQ(ZephylGameSetup::UsableEnvironment(settings), c.used) << int(c.env) << " '" << c.key << "' '" << c.url << "'";
    }
    // The test key is the single letter k, which ordinary log text may well contain, so the search
    // includes a closing quote.
    EXPECT_FALSE(log.Contains("k'")) << "the key is never logged";
}

TEST(ZephylGameSetup, BuildsTheFacadeTheTextTableAndTheBridgeOnce) {
    engine::testing::World world;
    engine::testing::LogCapture log;
    ZephylGameSetup::OnLaunch();
    // Install is called twice in a row, as a repeated call must leave one working set of objects.
    ZephylGameSetup::Install();
    ZephylGameSetup::Install();
    ASSERT_TRUE(ZephylConnectInternal::baseInstance);
    EXPECT_EQ(ZephylConnectInternal::baseInstance->environment(), ZephylEnvironment::LocalTest);
    EXPECT_EQ(ZephylConnectInternal::baseInstance->orientation(), ZephylPresentationOrientation::Portrait);
    // Stops here if either is missing, because the lines below follow the bridge pointer.
    ASSERT_TRUE(ZephylGameSetup::bridge && ZephylGameSetup::claimer);
    EXPECT_TRUE(ZephylGameSetup::bridge->_campaignShowcasePopup && ZephylGameSetup::bridge->_campaignHistoryPopup);
    EXPECT_FALSE(ZephylGameSetup::bridge->_loadingIndicator->activeSelf());
    EXPECT_TRUE(L10n::TextBible::InternalInstance);
    // The objects are destroyed through the static pointers, so this has to come before the final
    // OnLaunch. The statics would otherwise carry over into later tests.
    engine::GameObject::DestroyImmediate(&ZephylGameSetup::bridge->gameObject());
    engine::GameObject::DestroyImmediate(&ZephylConnectInternal::baseInstance->gameObject());
    engine::GameObject::DestroyImmediate(&L10n::TextBible::InternalInstance->gameObject());
    ZephylGameSetup::OnLaunch();
}
