// The game's whole prize road against a loopback HTTPS backend: the showcase, a promotion
// looked at and accepted, its prize claimed and shown with its code, then the prize history
// with the link and the QR code of the other prizes.
#include "game/bridge/BridgeTestKit.h"

#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/core/web/ZephylWeb.h"
#include "ZephylSDK/core/web/ZephylWebFramework.h"
#include "ZephylSDK/support/ZephylTestServer.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using zephyl_test::FindPath;
using zephyl_test::LabelText;
using zephyl_test::PanelOf;
using zephyl_test::PressButton;

namespace {

// Runs the bridge and the claimer through real HTTPS requests to a test server that answers with
// canned JSON. The three prizes differ in how they are redeemed, and the same list serves as
// campaigns and as prize history, so an index means the same prize in every popup. SetUp starts
// from the kit, fills in the server's answers and then replaces the kit's facade with one that
// points at the server. The main test is one long chain in which each step relies on the state
// left by the one before.
const char* Prizes[][3] = {   // campaign id, redemption method, how it is redeemed
    {"c-code", "CODE", R"("redemption_code":"AB12")"},
    {"c-link", "URL_CODE", R"("redemption_url":"https://partner.example/redeem")"},
    {"c-qr", "QR_CODE", R"("redemption_steps":"Show this code at the till.")"},
};

// Builds the JSON object of row i, so Prize(1) is "Prize 1" with the prize "Kite 1". The third
// column is already a whole JSON member and goes in without quotes. The end date lies far ahead so
// that the campaign does not count as over.
std::string Prize(int i) {
    return std::string(R"({"campaign_id":")") + Prizes[i][0] + R"(","campaign_name":"Prize )" + std::to_string(i) +
           R"(","prize_name":"Kite )" + std::to_string(i) + R"(","winning_message":"You won!","end_date":"2099-01-01 00:00:00",)" +
           R"("redemption_method":")" + Prizes[i][1] + R"(",)" + Prizes[i][2] + "}";
}

class BridgeAgainstServer : public bridge_test::BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        // The framework is shared by all requests and must know the test server's own certificate;
        // TearDown puts a default one back for later tests.
        ZephylWeb::SetFramework(std::make_shared<ZephylWebFramework>(certificate.cert().string()));
        const std::string game = "/prize_distribution/korvella/";
        server.Reply(game + "campaign_showcase", 200,
                     R"({"response_code":"I_OK","message":"ok","data":[{"campaign_id":"s1","campaign_name":"Spring"},)"
                     R"({"campaign_id":"s2","campaign_name":"Summer"}]})");
        std::string campaigns;
        for (int i = 0; i < 3; ++i) campaigns += (i ? "," : "") + Prize(i);
        // Only this answer carries a user id, which is where the "u42" expected later comes from.
        server.Reply(game + "campaigns", 200, R"({"response_code":"I_OK","message":"ok","user_id":"u42","data":[)" + campaigns + "]}");
        server.Reply(game + "prize_history", 200, R"({"response_code":"I_OK","message":"ok","data":[)" + campaigns + "]}");
        server.On(game + "prize", [](const httplib::Request& req, httplib::Response& res) {
            // Answers with the prize whose id stands in the request body. The match is on plain
            // text, so it relies on JSON written without a space after the colon.
            for (int i = 0; i < 3; ++i)
                if (req.body.find(std::string(R"("campaign_id":")") + Prizes[i][0] + "\"") != std::string::npos)
                    res.set_content(R"({"response_code":"I_OK","message":"claimed","data":)" + Prize(i) + "}", "application/json");
        });
        UseFacadeAt(server.BaseUrl());
    }
    // The facade of the kit gives way to one in the staging environment, pointed at `url`.
    void UseFacadeAt(const std::string& url) {
        // Removed at once, so that the old facade is gone before the new one is created.
        engine::GameObject::DestroyImmediate(&sdk->gameObject());
        engine::GameObject::Instantiate([&](engine::GameObject& root) {
            auto& s = root.AddComponent<ZephylConnectInternal>();
            s._zephylEnvironment = ZephylEnvironment::Test;
            s._testBaseUrl = url;
            s._campaignKeyTest = "staging-key";
            s._gameName = "korvella";
            s._requestAdvertisingId = false;
        }, nullptr, "ZephylConnect");
        // The kit's pointer still refers to the destroyed facade and has to be moved to the new
        // one.
        sdk = ZephylConnectInternal::baseInstance.get();
    }
    void TearDown() override {
        BridgeTest::TearDown();
        ZephylWeb::SetFramework(std::make_shared<ZephylWebFramework>());
    }
    // Rows count from 0 in the order of Prizes. A missing row makes at() throw instead of reading
    // past the end.
    engine::GameObject& Row(int i) { return FindPath(PanelOf(*history), "List/Content")->transform().children().at(size_t(i))->gameObject(); }
    engine::GameObject& Item(engine::GameObject& panel, int i) {
        return FindPath(panel, "List/Content")->transform().children().at(size_t(i))->gameObject();
    }

    // The server is built from the certificate, so the certificate must be declared first; it then
    // also outlives the server.
    zephyl_test::TestCertificate certificate;
    zephyl_test::ZephylTestServer server{certificate};
};

TEST_F(BridgeAgainstServer, ShowcasePromotionClaimAndHistory) {
    bridge->HandleCampaignShowcaseFlow();
    Until([&] { return showcase->isOpen(); });
    PressButton(PanelOf(*showcase), "AcceptButton");
    EXPECT_FALSE(showcase->isOpen());

    bool promoted = false;
    bridge->HandleCampaignPromotionFlow([&] { promoted = true; });
    Until([&] { return selection->isOpen(); });
    // Item 1 is the second campaign, hence "Prize 1" in the popup.
    PressButton(Item(PanelOf(*selection), 1), "SelectButton");
    ASSERT_TRUE(promotion->isOpen());
    EXPECT_EQ(LabelText(PanelOf(*promotion), "CampaignName"), "Prize 1");
    PressButton(PanelOf(*promotion), "AcceptButton");
    EXPECT_TRUE(promoted);
    EXPECT_EQ(ZephylDataShunt::GetUserID(), "u42");

    // The claim is possible only because the promotion above has finished with campaigns to show.
    claimer->HandleClaimFlow();
    Until([&] { return selection->isOpen(); });
    PressButton(Item(PanelOf(*selection), 0), "SelectButton");
    PressButton(PanelOf(*promotion), "ClaimButton");
    Until([&] { return claim->isOpen(); });
    EXPECT_FALSE(selection->isOpen() || promotion->isOpen());
    EXPECT_EQ(LabelText(PanelOf(*claim), "Redemption/VisitSection/CodeContent/CodeText"), "AB12");
    // The code is on the clipboard as soon as the popup is open, with no button pressed.
    EXPECT_EQ(platform.clipboard->text, "AB12");
    claim->Hide();

    // Uses the user id stored by the promotion; without one the history would open empty and ask
    // the server nothing.
    bridge->HandleCampaignHistoryFlow();
    Until([&] { return history->isOpen(); });
    ASSERT_EQ(FindPath(PanelOf(*history), "List/Content")->transform().children().size(), 3u);
    PressButton(Row(1), "RedeemButton");
    ASSERT_TRUE(claim->isOpen());
    PressButton(PanelOf(*claim), "Redemption/VisitSection/UrlContent/VisitButton");
    // Stops the test here if no link was opened, since back() on an empty list is undefined.
    ASSERT_FALSE(platform.urlOpener->opened.empty());
    EXPECT_EQ(platform.urlOpener->opened.back(), "https://partner.example/redeem");
    claim->Hide();
    PressButton(Row(2), "RedeemButton");
    PressButton(PanelOf(*claim), "Redemption/VisitSection/QrCodeContent/ShowQrButton");
    EXPECT_TRUE(qr->isOpen());
    EXPECT_TRUE(history->isOpen()) << "the history stays open under the prize";

    std::vector<std::string> paths;
    for (auto& r : server.Requests()) paths.push_back(r.path);
    EXPECT_NE(std::find(paths.begin(), paths.end(), "/prize_distribution/korvella/prize"), paths.end());
    // Each request body has to carry the staging key, whichever endpoint it went to.
    for (auto& r : server.Requests()) EXPECT_NE(r.body.find(R"("key":"staging-key")"), std::string::npos) << r.path;
}

TEST_F(BridgeAgainstServer, AnUnreachableBackendIsAnErrorThatOpensNothing) {
    UseFacadeAt("https://127.0.0.1:1");   // nothing listens there
    bool finished = false;
    // The flow must call back even when the connection fails, or whatever waits for the promotion
    // would never go on.
    bridge->HandleCampaignPromotionFlow([&] { finished = true; });
    Until([&] { return finished; });
    EXPECT_FALSE(selection->isOpen() || promotion->isOpen());
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1u);
}

} // namespace
