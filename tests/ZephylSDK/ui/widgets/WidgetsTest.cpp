// The SDK's buttons and the input-field reset.
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/support/PopupTestKit.h"
#include "ZephylSDK/ui/widgets/TextInputUtils.h"
#include "ZephylSDK/ui/widgets/ZephylButton.h"
#include "ZephylSDK/ui/widgets/ZephylClaimButton.h"
#include "ZephylSDK/ui/widgets/ZephylRequestButton.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using engine::GameObject;

namespace {

// Adds nothing of its own: the world, the sdk object, userId and the recorded events used below
// come from PopupTest.
class Widgets : public zephyl_test::PopupTest {};

// The report has to come first, so the listener notes how many events exist at the moment it runs.
// Reading the list after the click could not show the order.
TEST_F(Widgets, AClickIsReportedBeforeTheButtonsListenersRun) {
    engine::Screen::width = 540;
    engine::Screen::height = 960;
    auto& canvas = GameObject::Create("Canvas").AddComponent<engine::Canvas>();
    auto& o = GameObject::Create("Send", &canvas.transform());
    o.AddComponent<engine::RectTransform>().sizeDelta = {200, 80};
    o.AddComponent<engine::Image>();
    o.AddComponent<engine::Button>();
    auto& button = o.AddComponent<ZephylButton>();
    std::vector<size_t> eventsWhenPressed;
    auto token = button.onClick().Add([&] { eventsWhenPressed.push_back(events.events.size()); });
    // The button exists only from here on for input: one frame passes before the press, and the
    // press and release get a frame each. The point (270, 480) is the centre of the 540 x 960
    // screen.
    world.Frame();
    engine::Input::FeedPointerDown(0, {270, 480});
    world.Frame();
    engine::Input::FeedPointerUp(0, {270, 480});
    world.Frame();
    // One entry means the listener ran once for the click, and its value 1 means the event was
    // already recorded by then.
    ASSERT_EQ(eventsWhenPressed, std::vector<size_t>{1});
    EXPECT_NE(events.events[0].find("PressButton"), std::string::npos);
    EXPECT_NE(events.events[0].find("UIElementPath: Canvas/Send"), std::string::npos) << events.events[0];
}

// Requests are counted, not flagged: two starts and one end leave one running, so the spinner
// stays and the button stays blocked until the second end.
TEST_F(Widgets, OverlappingRequestsKeepTheSpinnerUntilTheLastEnds) {
    auto& o = GameObject::Create("Request");
    auto& ui = o.AddComponent<engine::Button>();
    auto& spinner = GameObject::Create("Spinner", &o.transform());
    spinner.SetActive(false);
    auto& request = o.AddComponent<ZephylRequestButton>();
    request._button = &ui;
    request._spinner = &spinner;
    request.StartRequest();
    request.StartRequest();
    request.EndRequest();
    EXPECT_TRUE(spinner.activeSelf());
    EXPECT_FALSE(ui.interactable());
    request.EndRequest();
    EXPECT_FALSE(spinner.activeSelf());
    EXPECT_TRUE(ui.interactable());
    request.EndRequest();   // one end too many: the next start does not show the spinner
    request.StartRequest();
    EXPECT_FALSE(spinner.activeSelf());
}

TEST_F(Widgets, ClaimButtonClaimsThroughTheFacadeWithItsSpinner) {
    WinAPrize();   // makes the player and their campaigns
    // Nothing has been listed yet, so the campaigns found further down must come from the
    // RequestCampaigns call.
    ASSERT_TRUE(sdk->_currentCampaigns == std::nullopt);
    bool listed = false;
    sdk->RequestCampaigns(userId, [&](auto&, auto&, auto, auto&) { listed = true; });
    Until([&] { return listed; });
    ASSERT_TRUE(sdk->_currentCampaigns && !sdk->_currentCampaigns->empty());

    ZephylClaimButton* claim = nullptr;
    ZephylRequestButton* request = nullptr;
    // The fields are wired inside the builder. The claim button is never handed the request
    // button; it has to find it on its own object.
    GameObject::Instantiate([&](GameObject& o) {
        auto& ui = o.AddComponent<engine::Button>();
        o.AddComponent<ZephylButton>();
        request = &o.AddComponent<ZephylRequestButton>();
        request->_button = &ui;
        request->_spinner = &GameObject::Create("Spinner", &o.transform());
        claim = &o.AddComponent<ZephylClaimButton>();
    }, nullptr, "Claim");
    std::shared_ptr<ZephylCampaignReward> won;
    // IUnknown marks "no answer yet", and the wait below ends when the callback replaces it.
    ZephylConnectResponseCode got = ZephylConnectResponseCode::IUnknown;
    claim->Claim(userId, sdk->_currentCampaigns->front(), [&](const auto& reward, ZephylConnectResponseCode code, auto&) {
        won = reward;
        got = code;
        EXPECT_EQ(request->ongoingRequestCount(), 0) << "the request has ended when the result arrives";
    });
    // The request is counted as soon as Claim returns and is back to 0 inside the callback, so the
    // result must arrive later, not during the call.
    EXPECT_EQ(request->ongoingRequestCount(), 1);
    Until([&] { return got != ZephylConnectResponseCode::IUnknown; });
    EXPECT_EQ(got, ZephylConnectResponseCode::IOk);
    EXPECT_TRUE(won);
    EXPECT_EQ(claim->Button(), claim->GetComponent<ZephylButton>());
}

// A reset moves the label back horizontally only: its position goes from (-120, 3) to (0, 3), as
// after a long text had scrolled it left.
TEST_F(Widgets, InputFieldResetTakesTheTextAndRefusesNulls) {
    auto& o = GameObject::Create("Field");
    o.AddComponent<engine::RectTransform>();
    auto& field = o.AddComponent<engine::InputField>();
    auto& text = GameObject::Create("Text", &o.transform());
    text.AddComponent<engine::RectTransform>().anchoredPosition = {-120, 3};
    field.textComponent = &text.AddComponent<engine::Label>();
    TextInputUtils::SetTextAndResetField(&field, std::string("ann@example.com"));
    EXPECT_EQ(field.text(), "ann@example.com");
    EXPECT_EQ(field.textComponent->text, "ann@example.com");
    EXPECT_EQ(text.GetComponent<engine::RectTransform>()->anchoredPosition, glm::vec2(0, 3));
    try {
        TextInputUtils::SetTextAndResetField(nullptr, std::string("x"));
        FAIL();
    } catch (const ZephylArgumentError& e) { EXPECT_EQ(e.paramName, "inputField"); }
    // A missing text is refused like a missing field, and paramName tells the two apart.
    try {
        TextInputUtils::SetTextAndResetField(&field, std::nullopt);
        FAIL();
    } catch (const ZephylArgumentError& e) { EXPECT_EQ(e.paramName, "text"); }
}

} // namespace
