// The default sample's director: its fields, the requests it refuses and the statuses it
// shows, over the local test backend.
#include "ZephylSDK/core/ZephylSeenItems.h"
#include "ZephylSDK/samples/DefaultSampleDirector.h"
#include "ZephylSDK/support/PopupTestKit.h"
#include "ZephylSDK/ui/layouts/ZephylCampaignPopupLayouts.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignShowcasePopup.h"
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;

namespace {

// Builds only what the director needs instead of a whole scene: SetUp empties the seen-items
// store, builds a showcase popup and fills the director's fields by hand, and the tests call its
// handlers directly. Refusals and field changes are read straight after the call, while backend
// answers are awaited with Until. language, country and showcase point at the very objects the
// director holds, so a test sees what a handler did to them.
class SampleDirector : public zephyl_test::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        ZephylSeenItems::InternalDatabase.reset();   // a store of an earlier test knows another folder
        ZephylSeenItems::ClearAndSaveToDisk();
        // Built first, because the callback below hands it to the director.
        showcase = &ZephylCampaignPopupLayouts::BuildCampaignShowcasePopup(nullptr, false);
        engine::GameObject::Instantiate([this](engine::GameObject& root) {
            auto field = [&](const char* name) {
                auto& f = engine::GameObject::Create(name, &root.transform()).AddComponent<engine::InputField>();
                return &f;
            };
            director = &root.AddComponent<DefaultSampleDirector>();
            director->_userIdInputField = field("UserId");
            director->_languageOverrideInputField = language = field("Language");
            director->_countryOverrideInputField = country = field("Country");
            director->_statusText = &engine::GameObject::Create("Status", &root.transform()).AddComponent<engine::Label>();
            director->_campaignShowcasePopup = showcase;
        }, nullptr, "Sample");
    }
    void TearDown() override {
        ZephylSeenItems::ClearAndSaveToDisk();
        PopupTest::TearDown();
    }
    DefaultSampleDirector* director = nullptr;
    engine::InputField* language = nullptr;
    engine::InputField* country = nullptr;
    ZephylCampaignShowcasePopup* showcase = nullptr;
};

TEST_F(SampleDirector, TheOverrideFieldsKeepTwoLettersInTheirCase) {
    EXPECT_EQ(director->statusText(), "No campaigns requested.");
    // Three letters are cut to two and put in capitals, deu becoming DE; the language goes the
    // other way, FR becoming fr.
    director->OnCountryOverrideChange(std::string("deu"));
    EXPECT_EQ(country->text(), "DE");
    director->OnLanguageOverrideChange(std::string("FR"));
    EXPECT_EQ(language->text(), "fr");
    director->OnLanguageOverrideChange(std::nullopt);
    EXPECT_EQ(language->text(), "");
    sdk->SetLanguage("de");
    // Only blanks count as no override: the language set just before, de, gives way to en.
    director->OnLanguageOverrideDone(std::string("  "));
    EXPECT_EQ(sdk->language(), "en");
}

TEST_F(SampleDirector, RequestsThatNeedAUserOrAnotherEnvironmentAreRefused) {
    // No user ID is set in this test, and the refusal is there without waiting for an answer.
    director->OnClearRewards();
    EXPECT_EQ(director->statusText(), "User ID hasn't been set.");
    director->OnRequestNotifications();
    EXPECT_EQ(director->statusText(), "User ID hasn't been set.");
    sdk->SetEnvironment(ZephylEnvironment::Production);
    // There is still no user ID, yet the message is the one about the environment.
    director->OnRefreshRedemptions();
    EXPECT_EQ(director->statusText(), "Request not supported in current environment.");
    sdk->SetEnvironment(ZephylEnvironment::LocalTest);
}

TEST_F(SampleDirector, ASeenShowcaseOpensNoPopup) {
    director->OnCampaignShowcase();
    // Opening the popup is enough to mark its entries as seen; the second request then ends in a
    // status text, which is what the next wait looks for.
    Until([&] { return showcase->isOpen(); });
    EXPECT_EQ(director->statusText(), "3 showcase campaigns.");
    showcase->Hide();
    director->OnCampaignShowcase();
    Until([&] { return director->statusText() == "All showcase campaigns have been seen."; });
    EXPECT_FALSE(showcase->isOpen());
}

} // namespace
