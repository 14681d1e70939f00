/*
 * Checks how UI events are built, given a context and handed to the registered frameworks. An
 * event holds typed parameters in the order they were added. Sending it adds a context from the
 * installed popup stack if the sender gave none, passes it to the frameworks in registration
 * order, and logs once the delivery has succeeded. The framework list, log flags and popup stack
 * are process-wide, so the fixture resets them after each test. Further tests cover a framework
 * that throws or changes the list in mid-delivery, and campaign ids taken from strings and
 * records.
 */
#include "ZephylSDK/core/IZephylPopupStack.h"
#include "ZephylSDK/core/ZephylEvents.h"
#include "ZephylSDK/core/records/ZephylCampaignHistoryInternal.h"
#include "ZephylSDK/core/records/ZephylCampaignInternal.h"
#include "ZephylSDK/core/records/ZephylCampaignRewardInternal.h"
#include "ZephylSDK/core/records/ZephylCampaignShowcaseDataInternal.h"
#include "engine/core/GameObject.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;

namespace {

// Keeps the text form instead of the event, which is passed by reference and may be a temporary.
// The type's name is part of the log lines expected below, so renaming it breaks them.
struct RecordingFramework final : IZephylEventFramework {
    std::vector<std::string> received;
    void SendEvent(ZephylEvent& e) override { received.push_back(e.ToString()); }
};

// Lets a test see that the exception passes through the bus to the sender.
struct FailingFramework final : IZephylEventFramework {
    void SendEvent(ZephylEvent&) override { throw std::runtime_error("framework failed"); }
};

struct FakePopupStack final : IZephylPopupStack {
    // A null entry stands for a popup that has no class name to report.
    std::vector<ZephylText> names;
    std::vector<ZephylText> GetPopupClassNames() const override { return names; }
};

// Leaves the process-wide bus as it found it.
class UIEvents : public ::testing::Test {
protected:
    // Only the address is handed over, so the stack must stay alive while installed. TearDown
    // installs null before this member is destroyed.
    void SetUp() override { IZephylPopupStack::Install(&popups); }
    void TearDown() override {
        // Frameworks are registered by address and are locals of the test bodies, already
        // destroyed by now. The list has to be emptied before anything else is sent.
        ZephylEvents::Frameworks().clear();
        ZephylEvents::LogFlags = ZephylEventsLogFlags::None;
        IZephylPopupStack::Install(nullptr);
    }
    // Tells apart an event with no context at all ("<missing>"), a context holding null
    // ("<null>"), and the "<Empty>" that the bus itself writes when no popup is open.
    static std::string ContextOf(const ZephylEvent& e) {
        auto* v = e.Find(ZephylEventParameterType::Context);
        return v ? std::get<ZephylText>(*v).value_or("<null>") : "<missing>";
    }
    FakePopupStack popups;
};

} // namespace

TEST_F(UIEvents, ContextNamesTheOpenPopupsOldestFirst) {
    // Null names are skipped together with their separator: null, ZephylQrCodePopup, null gives
    // just "ZephylQrCodePopup", with no stray " > ".
    struct Case { std::vector<ZephylText> stack; std::string context; };
    const Case cases[] = {
        {{}, "<Empty>"},
        {{"ZephylCampaignShowcasePopup"}, "ZephylCampaignShowcasePopup"},
        {{"ZephylCampaignShowcasePopup", "ZephylCampaignPromotionPopup"}, "ZephylCampaignShowcasePopup > ZephylCampaignPromotionPopup"},
        {{std::nullopt, "ZephylQrCodePopup", std::nullopt}, "ZephylQrCodePopup"},
    };
    for (auto& c : cases) {
        popups.names = c.stack;
        // The popup named in the event does not count as open. In the first case the context is
        // "<Empty>" although this event names a popup.
        ZephylEvent e = ZephylEvent::OpenPopupContentEvent("ZephylQrCodePopup");
        ZephylEvents::SendEvent(e);
        EXPECT_EQ(ContextOf(e), c.context);
    }
    // Having no stack installed must give the same context as an empty one, not a failure.
    IZephylPopupStack::Install(nullptr);
    ZephylEvent e(ZephylEventType::OpenUrl);
    ZephylEvents::SendEvent(e);
    EXPECT_EQ(ContextOf(e), "<Empty>");
}

TEST_F(UIEvents, SendersOwnContextIsKept) {
    popups.names = {"ZephylQrCodePopup"};
    ZephylEvent e(ZephylEventType::OpenUrl);
    e.AddParameter(ZephylEventParameterType::Context, ZephylText("mine"));
    ZephylEvents::SendEvent(e);
    EXPECT_EQ(ContextOf(e), "mine");
    // The sender's context stays the single parameter, so the bus did not append a second one.
    EXPECT_EQ(e.Parameters().size(), 1u);
}

TEST_F(UIEvents, WithNoFrameworkTheEventIsStampedAndLogged) {
    engine::testing::LogCapture log;
    ZephylEvents::LogFlags = ZephylEventsLogFlags::SendEvent;
    engine::testing::World world;
    auto& canvas = engine::GameObject::Create("Canvas");
    // Parented to the canvas so that the path in the log line has two parts, root first, joined by
    // a slash.
    auto& button = engine::GameObject::Create("ClaimButton", &canvas.transform());
    ZephylEvents::SendEvent(ZephylEvent::PressButtonEvent(&button));
    ASSERT_EQ(log.lines.size(), 1u);
    // Context is listed after the element path because parameters print in the order they were
    // added, and the bus adds its own when sending.
    EXPECT_EQ(log.lines[0].text,
              "<color=#FFFFFF>ZephylEvents:</color> Sent the following event to 0 framework(s): "
              "PressButton\n{\n\tUIElementPath: Canvas/ClaimButton\n\tContext: <Empty>\n}");
}

TEST_F(UIEvents, TextFormListsEveryKindOfValueInInsertionOrder) {
    ZephylEvent e(ZephylEventType::RequestData);
    EXPECT_EQ(e.ToString(), "RequestData\n{\n}");
    std::vector<std::string> ids{"TestCampaign_1", "TestCampaign_2"};
    // Adding the ids adds two parameters: the list itself, then its length as IntegerValue, which
    // is 2 here.
    e.AddParameter(ZephylEventParameterType::RequestDataDescriptor, ZephylText("RedemptionEmail"))
        .AddCampaignIdsParameter(&ids);
    EXPECT_EQ(e.ToString(),
              "RequestData\n{\n\tRequestDataDescriptor: RedemptionEmail\n\tCampaignIds: { TestCampaign_1, TestCampaign_2 }"
              "\n\tIntegerValue: 2\n}");
}

TEST_F(UIEvents, FrameworksReceiveInRegistrationOrderAndRemovalTakesOneRegistration) {
    engine::testing::LogCapture log;
    ZephylEvents::LogFlags = ZephylEventsLogFlags::Everything;
    RecordingFramework a, b;
    ZephylEvents::AddFramework(&a);
    // Registering the same framework twice is allowed and gives it each event twice. The first
    // send therefore brings a to 2 and b to 1.
    ZephylEvents::AddFramework(&a);
    ZephylEvents::AddFramework(&b);
    ZephylEvents::SendEvent(ZephylEvent::RequestDataEvent("RedemptionEmail"));
    EXPECT_EQ(a.received.size(), 2u);
    EXPECT_EQ(b.received.size(), 1u);
    // Takes away one of a's two registrations, so the next send raises its count from 2 to 3 and
    // not to 4.
    ZephylEvents::RemoveFramework(&a);
    ZephylEvents::SendEvent(ZephylEvent::RequestDataEvent("RedemptionEmail"));
    EXPECT_EQ(a.received.size(), 3u);
    EXPECT_TRUE(log.Contains("<color=#00FF00>ZephylEvents:</color> Added framework RecordingFramework."));
    EXPECT_TRUE(log.Contains("<color=#0000FF>ZephylEvents:</color> Removed framework RecordingFramework."));

    log.lines.clear();
    RecordingFramework never;
    ZephylEvents::RemoveFramework(&never);   // not registered: nothing changes, nothing logged
    EXPECT_TRUE(log.lines.empty());
    // One registration of a and one of b are left.
    EXPECT_EQ(ZephylEvents::Frameworks().size(), 2u);
}

TEST_F(UIEvents, AFailingFrameworkStopsTheDeliveryAndTheLogLine) {
    engine::testing::LogCapture log;
    ZephylEvents::LogFlags = ZephylEventsLogFlags::SendEvent;
    FailingFramework failing;
    RecordingFramework later;
    ZephylEvents::AddFramework(&failing);
    ZephylEvents::AddFramework(&later);
    // The failing framework comes first in registration order, so the later one is never reached.
    // The log line is written after the deliveries and so is missing as well.
    EXPECT_THROW(ZephylEvents::SendEvent(ZephylEvent(ZephylEventType::OpenUrl)), std::runtime_error);
    EXPECT_TRUE(later.received.empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(UIEvents, ChangingTheFrameworksDuringADeliveryFailsItCleanly) {
    // Removes itself from inside its own SendEvent, while the bus is still going through the list.
    struct SelfRemoving final : IZephylEventFramework {
        void SendEvent(ZephylEvent&) override { ZephylEvents::RemoveFramework(this); }
    } selfRemoving;
    RecordingFramework later;
    ZephylEvents::AddFramework(&selfRemoving);
    ZephylEvents::AddFramework(&later);
    // The change surfaces as a std::logic_error to the sender before the next framework gets the
    // event.
    EXPECT_THROW(ZephylEvents::SendEvent(ZephylEvent(ZephylEventType::OpenUrl)), std::logic_error);
    EXPECT_TRUE(later.received.empty());
}

TEST_F(UIEvents, CampaignIdsParameter) {
    ZephylEvent none(ZephylEventType::OpenPopupContent);
    // The cast picks one overload, since a bare nullptr would fit several list types. A null list
    // is recorded as an empty list with count 0, not left out.
    none.AddCampaignIdsParameter(static_cast<const std::vector<std::string>*>(nullptr));
    EXPECT_EQ(std::get<std::vector<ZephylText>>(*none.Find(ZephylEventParameterType::CampaignIds)).size(), 0u);
    EXPECT_EQ(std::get<int32_t>(*none.Find(ZephylEventParameterType::IntegerValue)), 0);

    std::vector<ZephylText> ids{"a", std::nullopt, "c"};
    ZephylEvent three(ZephylEventType::OpenPopupContent);
    three.AddCampaignIdsParameter(&ids);
    // The null id keeps its place and is counted, so the list has three entries and IntegerValue
    // is 3.
    EXPECT_EQ(std::get<std::vector<ZephylText>>(*three.Find(ZephylEventParameterType::CampaignIds)), ids);
    EXPECT_EQ(std::get<int32_t>(*three.Find(ZephylEventParameterType::IntegerValue)), 3);
    try {
        three.AddCampaignIdsParameter(&ids);
        ADD_FAILURE() << "a second CampaignIds was accepted";
    } catch (const ZephylArgumentError&) {
    }
    // The refused call must leave the event as it was, with the ids and their count from the first
    // call.
    EXPECT_EQ(three.Parameters().size(), 2u);
}

TEST_F(UIEvents, CampaignIdsOfTheRecordsThemselves) {
    auto ids = [](ZephylEvent& e) { return std::get<std::vector<ZephylText>>(*e.Find(ZephylEventParameterType::CampaignIds)); };
    auto campaign = [](const char* id) { return std::make_shared<ZephylCampaignInternal>(ZephylJson{{"campaign_id", id}}); };
    // A null record gives a null id in the same position, so the ids still line up with the
    // records they came from.
    const std::vector<ZephylText> expected{"a", std::nullopt, "c"};

    std::vector<std::shared_ptr<ZephylCampaign>> campaigns{campaign("a"), nullptr, campaign("c")};
    ZephylEvent e1(ZephylEventType::OpenPopupContent);
    EXPECT_EQ(ids(e1.AddCampaignIdsParameter(&campaigns)), expected);
    EXPECT_EQ(std::get<int32_t>(*e1.Find(ZephylEventParameterType::IntegerValue)), 3);

    auto reward = [&](const char* id) {
        // The campaign and the reward's own JSON carry the same id, so the expected value holds
        // whichever of the two supplies it.
        ZephylJson j{{"campaign_id", id}};
        return std::make_shared<ZephylCampaignRewardInternal>(campaign(id), j);
    };
    std::vector<std::shared_ptr<IZephylReward>> rewards{reward("a"), nullptr, reward("c")};
    ZephylEvent e2(ZephylEventType::OpenPopupContent);
    EXPECT_EQ(ids(e2.AddCampaignIdsParameter(&rewards)), expected);

    std::vector<std::shared_ptr<ZephylCampaignHistory>> history{
        std::make_shared<ZephylCampaignHistoryInternal>(ZephylJson{{"campaign_id", "a"}}), nullptr,
        std::make_shared<ZephylCampaignHistoryInternal>(ZephylJson{{"campaign_id", "c"}})};
    ZephylEvent e3(ZephylEventType::OpenPopupContent);
    EXPECT_EQ(ids(e3.AddCampaignIdsParameter(&history)), expected);

    std::vector<std::shared_ptr<ZephylCampaignShowcaseData>> showcase{
        std::make_shared<ZephylCampaignShowcaseDataInternal>(ZephylJson{{"campaign_id", "a"}}), nullptr,
        std::make_shared<ZephylCampaignShowcaseDataInternal>(ZephylJson{{"campaign_id", "c"}})};
    ZephylEvent e4(ZephylEventType::OpenPopupContent);
    EXPECT_EQ(ids(e4.AddCampaignIdsParameter(&showcase)), expected);

    ZephylEvent none(ZephylEventType::OpenPopupContent);
    none.AddCampaignIdsParameter(static_cast<const std::vector<std::shared_ptr<ZephylCampaign>>*>(nullptr));
    EXPECT_EQ(std::get<int32_t>(*none.Find(ZephylEventParameterType::IntegerValue)), 0);
}
