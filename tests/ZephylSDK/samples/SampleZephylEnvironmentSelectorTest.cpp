// The samples' environment selector: it follows the facade's environment, shows a server
// client's settings but never its API key, and changes them in memory.
#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/core/server/ZephylServerAPI.h"
#include "ZephylSDK/samples/DefaultSampleScene.h"
#include "ZephylSDK/samples/SampleZephylEnvironmentSelector.h"
#include "ZephylSDK/ui/text/TextBible.h"
#include "ZephylSDK/samples/SampleZephylOrientationSwitcher.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using engine::GameObject;

namespace {

// Sets a facade to the Test environment with a base URL and an API key, puts a selector with
// hand-wired controls beside it, and checks that each follows the other. A change in a control is
// sent by invoking its event, while a change on the facade shows after a frame. The facade is
// created before the selector, and TearDown destroys it because it is reached through a static
// instance that outlives the fixture. Two tests after these use no fixture: one switches
// orientation, the other builds the whole default sample scene.
class EnvironmentSelector : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject::Instantiate([](GameObject& o) {
            auto& sdk = o.AddComponent<ZephylConnectInternal>();
            sdk._zephylEnvironment = ZephylEnvironment::Test;
            sdk._gameName = "korvella";
            sdk._campaignKeyTest = "secret-staging-key";
            sdk._testBaseUrl = "https://staging.example";
            sdk._requestAdvertisingId = false;
        }, nullptr, "ZephylConnect");
        GameObject::Instantiate([this](GameObject& root) {
            selector = &root.AddComponent<SampleZephylEnvironmentSelector>();
            // Makes a child object with an input field and gives it a label of its own to draw its
            // text in.
            auto field = [&](const char* name) {
                auto& o = GameObject::Create(name, &root.transform());
                auto& f = o.AddComponent<engine::InputField>();
                f.textComponent = &GameObject::Create("Text", &o.transform()).AddComponent<engine::Label>();
                return &f;
            };
            // The chained assignments give the fixture the same pointer as the selector, so a test
            // reads the controls the selector changes.
            selector->_environmentDropdown = dropdown = &GameObject::Create("Dropdown", &root.transform()).AddComponent<engine::Dropdown>();
            selector->_configToggle = toggle = &GameObject::Create("Toggle", &root.transform()).AddComponent<engine::Toggle>();
            selector->_configContainer = container = &GameObject::Create("Config", &root.transform());
            selector->_gameNameInputField = field("GameName");
            selector->_apiKeyInputField = key = field("ApiKey");
            selector->_apiKeyHint = hint = &GameObject::Create("Hint", &root.transform()).AddComponent<engine::Label>();
            selector->_baseUrlInputField = url = field("BaseUrl");
            selector->_advertisingIdInputField = field("AdvertisingId");
        }, nullptr, "Selector");
        // The first frame lets the selector take over the facade's settings, which the tests
        // expect to find at once.
        world.Frame();
    }
    void TearDown() override {
        // world and log are members, so they are still alive here: gtest destroys the fixture only
        // after TearDown.
        if (auto* f = ZephylConnectInternal::baseInstance.get()) GameObject::DestroyImmediate(&f->gameObject());
    }
    engine::testing::World world;
    engine::testing::LogCapture log;
    SampleZephylEnvironmentSelector* selector = nullptr;
    engine::Dropdown* dropdown = nullptr;
    engine::Toggle* toggle = nullptr;
    GameObject* container = nullptr;
    engine::InputField *key = nullptr, *url = nullptr;
    engine::Label* hint = nullptr;
};

TEST_F(EnvironmentSelector, AServerClientsSettingsShowWithoutItsKey) {
    EXPECT_EQ(dropdown->value(), 0);   // Test
    EXPECT_TRUE(toggle->gameObject().activeSelf());
    EXPECT_TRUE(container->activeSelf());
    EXPECT_EQ(url->text(), "https://staging.example");
    EXPECT_EQ(key->text(), "");
    // The hint is the only sign that a key is set; the field itself stays empty.
    EXPECT_EQ(hint->text, SampleZephylEnvironmentSelector::ApiKeySetHint);

    key->SetText("new-key");
    // Setting the text does not by itself end the edit here, so the event is invoked by hand with
    // the same value.
    key->onEndEdit.Invoke("new-key");
    EXPECT_EQ(SampleZephylEnvironmentSelector::GetServerApi()->ApiKey, "new-key");
    EXPECT_EQ(key->text(), "") << "the typed key leaves the field";
    key->onEndEdit.Invoke("");
    EXPECT_EQ(SampleZephylEnvironmentSelector::GetServerApi()->ApiKey, "new-key") << "an empty field keeps the key";
    // Neither the key from the set-up nor the typed one may reach the log.
    EXPECT_FALSE(log.Contains("secret-staging-key"));
    EXPECT_FALSE(log.Contains("new-key"));
}

TEST_F(EnvironmentSelector, TheLocalBackendHasNoSettingsAndAChangeElsewhereShows) {
    // In this dropdown 0 is Test, 1 is Production and 2 is LocalTest.
    dropdown->onValueChanged.Invoke(2);
    EXPECT_EQ(ZephylConnect::instance->environment(), ZephylEnvironment::LocalTest);
    EXPECT_FALSE(toggle->gameObject().activeSelf());
    EXPECT_FALSE(container->activeSelf());
    // Goes past the dropdown to the facade, so the selector has to notice the change by itself
    // within the next frame.
    ZephylConnect::instance->SetEnvironment(ZephylEnvironment::Production);
    world.Frame();
    EXPECT_EQ(dropdown->value(), 1);
}

// The two scenes registered here only note that they were built, so the list shows which were
// loaded and in what order.
TEST(OrientationSwitcher, ASwitchOnAScreenThatCannotTurnStillLoadsTheOtherScene) {
    engine::testing::World world;
    engine::testing::LogCapture log;
    static std::vector<std::string> built;   // the scenes stay registered after the test
    // Static contents survive a repeated run in the same process and would make the list too long.
    built.clear();
    engine::Scenes::Register("DefaultSamplePortrait", [] { built.push_back("portrait"); });
    engine::Scenes::Register("DefaultSampleLandscape", [] { built.push_back("landscape"); });
    engine::Scenes::Load("DefaultSamplePortrait");
    world.Frame();
    auto& switcher = GameObject::Create("Switch").AddComponent<SampleZephylOrientationSwitcher>();
    world.Frame();
    switcher.SwitchOrientation();
    world.RunFor(2.0);
    // Compares the whole list, so a scene loaded twice fails as well as one not loaded.
    EXPECT_EQ(built, (std::vector<std::string>{"portrait", "landscape"}));
    EXPECT_EQ(engine::Scenes::Active(), "DefaultSampleLandscape");
}

} // namespace

namespace {

// The whole sample scene on the local test backend: no server settings to show.
TEST(DefaultSampleSceneBuild, OnTheLocalBackendTheServerSettingsStayHidden) {
    engine::testing::World world;
    engine::testing::LogCapture log;
    QuillfenZephylSDK::DefaultSampleScene::Build(false);
    world.Frames(3);
    GameObject* config = nullptr;
    // Build hands back no object, so the container is searched for under the Canvas of every root.
    for (auto* r : engine::Runtime::current().roots())
        if (auto* t = r->transform().Find("Canvas")) if (auto* c = t->Find("ConfigContainer")) config = &c->gameObject();
    // Without this, a container that was not built could not be told from one that is hidden.
    ASSERT_TRUE(config);
    EXPECT_FALSE(config->activeSelf());
    // With no fixture to clean up, the facade and the text object are destroyed here. Both are
    // held in static instances that the next test would otherwise find.
    if (auto* f = ZephylConnectInternal::baseInstance.get()) GameObject::DestroyImmediate(&f->gameObject());
    if (auto* t = L10n::TextBible::InternalInstance.get()) GameObject::DestroyImmediate(&t->gameObject());
}

} // namespace
