// The popup framework: showing and hiding through the views, the stack of open popups, Escape,
// sorting orders, the open and close events, and the guards around repeated or failing shows.
#include "ZephylSDK/core/IZephylEventFramework.h"
#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/ui/popups/ZephylPopupBase.h"
#include "ZephylSDK/ui/popups/ZephylPopupContentBase.h"
#include "ZephylSDK/ui/popups/ZephylPopupViewBase.h"
#include "ZephylSDK/ui/popups/ZephylPopups.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/testing/FakePlatform.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using engine::GameObject;

namespace {

// Test content in place of a real campaign or reward. Note() sets only the id, so `fail` stays
// false unless a test sets it.
struct NoteData {
    std::string id;
    bool fail = false;   // Configure throws
};

// Points at the running fixture's log from SetUp to TearDown and is null otherwise. The contents
// are made by AddComponent, so they reach the log through this global and have to check it for
// null first.
std::vector<std::string>* journal = nullptr;

// Writes a journal line at each Configure and Release together with the stack size at that moment,
// so a test can compare both the order of the steps and whether the popup was on the stack.
class NoteContent : public ZephylPopupContentBase<NoteData> {
public:
    void Configure(const std::shared_ptr<NoteData>& data) override {
        ZephylPopupContentBase::Configure(data);
        // Thrown after the base has taken the data but before `shown` and the journal change, so a
        // failed Configure leaves no journal line.
        if (data->fail) throw std::runtime_error("broken note");
        shown = data->id;
        if (journal) journal->push_back("configure " + shown + " stack=" + std::to_string(ZephylPopups::Popups().size()));
    }
    // The line is written before the base releases. `shown` is not cleared here, so the close
    // event can still name the note.
    void Release() override {
        if (journal) journal->push_back("release " + shown + " stack=" + std::to_string(ZephylPopups::Popups().size()));
        ZephylPopupContentBase::Release();
    }
    // The id comes from the data and not from `shown`, so the event is right whether it is made
    // before or after Configure. The release event gets no data and has to use `shown`.
    std::optional<ZephylEvent> CreateConfigureEvent(const std::shared_ptr<NoteData>& data) override {
        return ZephylEvent::OpenPopupContentEvent(std::string("NotePopup:" + data->id));
    }
    std::optional<ZephylEvent> CreateReleaseEvent() override { return ZephylEvent::ClosePopupContentEvent(std::string("NotePopup:" + shown)); }
    std::string shown;
};
class NoteView : public ZephylPopupViewBase<NoteContent, NoteData> {};
class NotePopup : public ZephylPopupBase<NoteView, NoteContent, NoteData> {};
// Same view and content as NotePopup under another type name, because the stack is printed by
// type: "- OtherPopup" and "- NotePopup" can be told apart.
class OtherPopup : public ZephylPopupBase<NoteView, NoteContent, NoteData> {};

// Keeps the text of each event, in the order sent, so that tests can search it after the event
// object is gone.
struct RecordingFramework final : IZephylEventFramework {
    std::vector<std::string> events;
    void SendEvent(ZephylEvent& e) override { events.push_back(e.ToString()); }
};

class PopupFramework : public ::testing::Test {
protected:
    // Both registrations hand out pointers to members of this fixture, which TearDown has to take
    // back before the fixture dies.
    void SetUp() override {
        journal = &log;
        ZephylEvents::AddFramework(&events);
    }
    // The framework list and the popup stack are static and outlive a test. Left filled, they
    // would hand the next test pointers to a dead fixture and to popups of an earlier world.
    void TearDown() override {
        journal = nullptr;
        ZephylEvents::Frameworks().clear();
        ZephylPopups::Popups().clear();
    }

    // A popup with the views asked for, each on a canvas of the given order, with a close button.
    template <class P = NotePopup>
    P& Build(const std::string& name, bool landscape = true, bool portrait = true, int order = 0) {
        P* popup = nullptr;
        // The setup function runs within the Instantiate call, so `popup` is set by the time it is
        // dereferenced below. Views, contents and close buttons are wired up in that function too.
        GameObject::Instantiate([&](GameObject& root) {
            popup = &root.AddComponent<P>();
            auto view = [&](const char* viewName) {
                auto& o = GameObject::Create(viewName, &root.transform());
                // Each view has a canvas of its own, and this is the authored order that a popup
                // falls back to when it is shown without an override.
                o.AddComponent<engine::Canvas>().sortingOrder = order;
                auto& v = o.AddComponent<NoteView>();
                v._content = &o.AddComponent<NoteContent>();
                auto& close = GameObject::Create("Close", &o.transform());
                close.AddComponent<engine::Button>();
                v._closeButton = &close.AddComponent<ZephylButton>();
                return &v;
            };
            if (landscape) popup->_landscapeView = view("Landscape");
            if (portrait) popup->_portraitView = view("Portrait");
        }, nullptr, name);
        return *popup;
    }
    static std::shared_ptr<NoteData> Note(std::string id) { return std::make_shared<NoteData>(NoteData{std::move(id)}); }

    // Declared first and so destroyed last, after the log and the event recorder. TearDown has cut
    // the links to those two by then.
    engine::testing::World world;
    engine::testing::LogCapture logCapture;
    std::vector<std::string> log;
    RecordingFramework events;
};

TEST_F(PopupFramework, ShowPushesBeforeConfiguringAndHideRunsTheCallbackOffTheStack) {
    auto& popup = Build("Note");
    EXPECT_FALSE(popup._landscapeView->gameObject().activeSelf()) << "a popup starts closed";
    int hidden = 0;
    popup.Show(Note("a"), [&] {
        ++hidden;
        log.push_back("hidden stack=" + std::to_string(ZephylPopups::Popups().size()));
    }, ZephylPopupConstants::NoSortingOrderOverride);
    EXPECT_TRUE(ZephylPopups::IsTopmostPopup(&popup));
    EXPECT_TRUE(popup._landscapeView->gameObject().activeSelf());
    EXPECT_FALSE(popup._portraitView->gameObject().activeSelf());
    popup.Hide();
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(ZephylPopups::IsAPopupActive());
    EXPECT_FALSE(popup._landscapeView->gameObject().activeSelf());
    // The order is the point here: the popup is on the stack while its content is configured and
    // released, and off it (stack=0) when the hide callback runs, so a callback sees the stack
    // without this popup.
    EXPECT_EQ(log, (std::vector<std::string>{"configure a stack=1", "release a stack=1", "hidden stack=0"}));
    // Both events carry the popup in their context.
    ASSERT_EQ(events.events.size(), 2u);
    EXPECT_NE(events.events[0].find("OpenPopupContent"), std::string::npos);
    EXPECT_NE(events.events[0].find("Context: NotePopup"), std::string::npos) << events.events[0];
    EXPECT_NE(events.events[1].find("Context: NotePopup"), std::string::npos) << events.events[1];
    popup.Hide();   // hiding a closed popup does nothing
    EXPECT_EQ(hidden, 1);
}

TEST_F(PopupFramework, TheFacadeOrientationChoosesTheView) {
    engine::testing::FakePlatform platform;
    // The other tests have no facade and get the landscape view. With one present, its
    // presentation orientation decides.
    GameObject::Instantiate([](GameObject& root) {
        auto& sdk = root.AddComponent<ZephylConnectInternal>();
        sdk._zephylEnvironment = ZephylEnvironment::LocalTest;
        sdk._presentationOrientation = ZephylPresentationOrientation::Portrait;
    }, nullptr, "ZephylConnect");
    auto& both = Build("Both");
    both.Show(Note("p"), nullptr, ZephylPopupConstants::NoSortingOrderOverride);
    EXPECT_TRUE(both._portraitView->gameObject().activeSelf());
    EXPECT_FALSE(both._landscapeView->gameObject().activeSelf());
    both.Hide();

    auto& landscapeOnly = Build("LandscapeOnly", true, false);
    landscapeOnly.Show(Note("x"), nullptr, ZephylPopupConstants::NoSortingOrderOverride);
    EXPECT_FALSE(ZephylPopups::IsAPopupActive()) << "no view for the orientation: nothing opens";
    EXPECT_FALSE(landscapeOnly.isOpen());
    // The facade is reached through a static, so it is destroyed here to keep its portrait setting
    // from reaching the tests that expect landscape.
    GameObject::DestroyImmediate(&ZephylConnectInternal::baseInstance->gameObject());
}

TEST_F(PopupFramework, EscapeClosesTheTopmostPopupOnlyOnePerFrame) {
    // B is built first, so its frame comes first: A is topmost by the time its own frame runs.
    auto& b = Build<OtherPopup>("B");
    auto& a = Build("A");
    a.Show(Note("a"), nullptr, ZephylPopupConstants::NoSortingOrderOverride);
    b.Show(Note("b"), nullptr, ZephylPopupConstants::NoSortingOrderOverride);
    // The top of the stack is printed first: A was shown first and B last, so OtherPopup leads.
    EXPECT_EQ(ZephylPopups::GetPopupStackAsString(), "- OtherPopup\n- NotePopup");
    world.Frame();
    engine::Input::FeedKeyDown("escape");
    // B takes the key and closes, then A's turn comes in the same frame with the key still down
    // and A now on top. Without a once-per-frame guard both would close.
    world.Frame();
    EXPECT_FALSE(b.isOpen());
    EXPECT_TRUE(a.isOpen()) << "one Escape closes one popup";
    // The key is let go for a frame so that the next FeedKeyDown counts as a new press.
    engine::Input::FeedKeyUp("escape");
    world.Frame();
    engine::Input::FeedKeyDown("escape");
    world.Frame();
    EXPECT_FALSE(a.isOpen());
    EXPECT_EQ(ZephylPopups::GetPopupStackAsString(), "");
}

TEST_F(PopupFramework, CloseButtonHidesItsPopup) {
    auto& popup = Build("Note");
    popup.Show(Note("a"), nullptr, ZephylPopupConstants::NoSortingOrderOverride);
    // Calls the press handler directly, without pointer input. The recorder then holds the open
    // event at index 0 and the press at index 1.
    popup._landscapeView->_closeButton->OnButtonPressed();
    EXPECT_FALSE(popup.isOpen());
    EXPECT_NE(events.events[1].find("PressButton"), std::string::npos) << "the press is reported before the popup closes";
}

TEST_F(PopupFramework, SortingOrders) {
    auto& low = Build("Low", true, true, 10);
    auto& high = Build<OtherPopup>("High", true, true, 12);
    EXPECT_EQ(ZephylPopups::GetSortingOrderOverrideForNewPopup(), ZephylPopupConstants::NoSortingOrderOverride);
    low.Show(Note("l"), nullptr, ZephylPopupConstants::NoSortingOrderOverride);
    high.Show(Note("h"), nullptr, ZephylPopupConstants::NoSortingOrderOverride);
    // High is on top with order 12, so the next popup is offered 12 + 1 = 13. With an empty stack,
    // as above, there is no override to offer.
    EXPECT_EQ(ZephylPopups::GetSortingOrderOverrideForNewPopup(), 13);
    EXPECT_EQ(low.GetSortingOrder(), 10);
    low.Hide();
    // Low is now shown last with 40, which replaces its authored 10 for this showing only, and the
    // next popup is offered 41.
    low.Show(Note("l"), nullptr, 40);
    EXPECT_EQ(low.GetSortingOrder(), 40);
    EXPECT_EQ(ZephylPopups::GetSortingOrderOverrideForNewPopup(), 41);
    low.Hide();
    low.Show(Note("l"), nullptr, ZephylPopupConstants::NoSortingOrderOverride);
    EXPECT_EQ(low.GetSortingOrder(), 10) << "no override: the authored order again";
    low.Hide();
    // A closed popup has no active view to ask, so it answers with the no-override value and logs
    // the message checked below.
    EXPECT_EQ(low.GetSortingOrder(), ZephylPopupConstants::NoSortingOrderOverride);
    EXPECT_TRUE(logCapture.Contains("Low doesn't have an active view. Cannot get sorting order."));
}

TEST_F(PopupFramework, ShowingAnOpenPopupAgainEndsTheFirstShowing) {
    auto& popup = Build("Note");
    std::vector<std::string> hidden;
    popup.Show(Note("first"), [&] { hidden.push_back("first"); }, ZephylPopupConstants::NoSortingOrderOverride);
    // The second Show first ends the running one, releasing its content and calling its callback,
    // and then configures the new note. The log shows stack=1 throughout, so the popup is never on
    // the stack twice.
    popup.Show(Note("second"), [&] { hidden.push_back("second"); }, ZephylPopupConstants::NoSortingOrderOverride);
    EXPECT_EQ(ZephylPopups::Popups().size(), 1u) << "one entry per open popup";
    EXPECT_EQ(hidden, std::vector<std::string>{"first"});
    popup.Hide();
    EXPECT_EQ(hidden, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(ZephylPopups::IsAPopupActive());
    EXPECT_EQ(log, (std::vector<std::string>{"configure first stack=1", "release first stack=1", "configure second stack=1",
                                             "release second stack=1"}));
}

TEST_F(PopupFramework, ACallbackThatShowsThePopupAgainKeepsItsOwnCallback) {
    auto& popup = Build("Note");
    int second = 0;
    // The callback runs inside Hide and stores a new callback through Show. Hide therefore has to
    // let go of the old one before calling it, since clearing it afterwards would wipe out the new
    // one.
    popup.Show(Note("first"), [&] { popup.Show(Note("again"), [&] { ++second; }, ZephylPopupConstants::NoSortingOrderOverride); },
               ZephylPopupConstants::NoSortingOrderOverride);
    popup.Hide();
    EXPECT_TRUE(popup.isOpen());
    popup.Hide();
    EXPECT_EQ(second, 1);
}

TEST_F(PopupFramework, AFailingShowLeavesThePopupClosedAndOffTheStack) {
    auto& popup = Build("Note");
    auto broken = Note("broken");
    broken->fail = true;
    bool hidden = false;
    // The popup is pushed before Configure runs, so the throw comes when it is already on the
    // stack. Show has to undo the push and switch the view off before the exception reaches the
    // caller.
    EXPECT_THROW(popup.Show(broken, [&] { hidden = true; }, ZephylPopupConstants::NoSortingOrderOverride), std::runtime_error);
    EXPECT_FALSE(ZephylPopups::IsAPopupActive());
    EXPECT_FALSE(popup.isOpen());
    EXPECT_FALSE(popup._landscapeView->gameObject().activeSelf());
    // A good show and hide follow to prove that the popup is still usable and that the callback of
    // the failed show was not kept for a later Hide.
    popup.Show(Note("fine"), nullptr, ZephylPopupConstants::NoSortingOrderOverride);
    popup.Hide();
    EXPECT_FALSE(hidden) << "the failed show's callback is dropped";
}

TEST_F(PopupFramework, ADestroyedPopupLeavesTheStack) {
    auto& popup = Build("Note");
    popup.Show(Note("a"), nullptr, ZephylPopupConstants::NoSortingOrderOverride);
    // Destroyed while open, without Hide. The stack holds plain pointers, so an entry left behind
    // would dangle.
    GameObject::DestroyImmediate(&popup.gameObject());
    EXPECT_FALSE(ZephylPopups::IsAPopupActive());
}

TEST_F(PopupFramework, StackRefusesNullAndLogsWhenAsked) {
    EXPECT_THROW(ZephylPopups::Push(nullptr), ZephylArgumentError);
    EXPECT_THROW(ZephylPopups::Remove(nullptr), ZephylArgumentError);
    auto& popup = Build("Note");
    // The flags are static, so they are set back to None below to keep later tests quiet.
    ZephylPopups::LogFlags = ZephylPopupsLogFlags::Everything;
    ZephylPopups::Push(&popup);
    ZephylPopups::Remove(&popup);
    ZephylPopups::Remove(&popup);   // not on the stack: nothing changes, still logged
    ZephylPopups::LogFlags = ZephylPopupsLogFlags::None;
    EXPECT_TRUE(logCapture.Contains("Pushed NotePopup.\nCurrent stack:\n- NotePopup"));
    // Two lines for two Remove calls: the second one finds nothing to take off but is logged all
    // the same.
    EXPECT_EQ(std::count_if(logCapture.lines.begin(), logCapture.lines.end(), [](auto& l) { return l.text.find("Removed NotePopup") != std::string::npos; }), 2);
}

} // namespace
