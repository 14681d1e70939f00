// The showcase popup: its entries are marked seen, the seen-items file written once per
// showing; its accept button closes it.
#include "ZephylSDK/core/ZephylSeenItemTypes.h"
#include "ZephylSDK/core/ZephylSeenItems.h"
#include "ZephylSDK/core/records/ZephylCampaignShowcaseDataInternal.h"
#include "ZephylSDK/support/PopupTestKit.h"
#include "ZephylSDK/ui/layouts/ZephylCampaignPopupLayouts.h"
#include "ZephylSDK/ui/popups/campaigns/ZephylCampaignShowcasePopup.h"
#include "engine/platform/Files.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;

namespace {

// Shows the showcase popup with entries made from JSON and checks which of them the seen-items
// store remembers, in memory and in its file. An entry made without an id leaves the field out
// altogether, so it can be listed but not marked. The store is static and outlives a test, so the
// fixture drops and clears it around each one. The order in setup matters: the base setup comes
// first, then the old store is dropped, and only then is a cleared one saved.
std::shared_ptr<ZephylCampaignShowcaseData> Entry(std::optional<std::string> id, const std::string& name) {
    ZephylJson json = {{"campaign_name", name}};
    if (id) json["campaign_id"] = *id;
    return std::make_shared<ZephylCampaignShowcaseDataInternal>(json);
}

class ShowcasePopup : public zephyl_test::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        ZephylSeenItems::InternalDatabase.reset();   // a store of an earlier test knows another folder
        ZephylSeenItems::ClearAndSaveToDisk();
        popup = &ZephylCampaignPopupLayouts::BuildCampaignShowcasePopup(nullptr, false);
    }
    void TearDown() override {
        // Clears the marks while the base fixture is still set up, so that they do not reach the
        // next test.
        ZephylSeenItems::ClearAndSaveToDisk();
        PopupTest::TearDown();
    }
    static bool SeenFileExists() { return std::filesystem::exists(engine::Paths::persistentDataPath() / ZephylSeenItems::FileName); }
    ZephylCampaignShowcasePopup* popup = nullptr;
};

TEST_F(ShowcasePopup, EntriesWithAnIdAreMarkedSeenAndTheAcceptButtonCloses) {
    ZephylConnect::List<ZephylCampaignShowcaseData> entries =
        std::vector<std::shared_ptr<ZephylCampaignShowcaseData>>{Entry("a", "Alpha"), Entry(std::nullopt, "No id"), Entry("c", "Gamma")};
    // Establishes that the entries start out unseen, otherwise the checks after showing would
    // prove nothing.
    EXPECT_FALSE(ZephylSeenItems::HaveAllShowcaseCampaignsBeenSeen(*entries));
    bool hidden = false;
    popup->Show(entries, [&] { hidden = true; }, ZephylPopupConstants::NoSortingOrderOverride);
    auto& panel = zephyl_test::PanelOf(*popup);
    auto& items = zephyl_test::FindPath(panel, "List/Content")->transform().children();
    // The entry without an id still gets its row, so there are three rows and Gamma is at index 2.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(zephyl_test::LabelText(items[2]->gameObject(), "CampaignName"), "Gamma");
    EXPECT_TRUE(ZephylSeenItems::HasBeenSeen(ZephylSeenItemTypes::CampaignShowcaseData, "a"));
    EXPECT_TRUE(ZephylSeenItems::HasBeenSeen(ZephylSeenItemTypes::CampaignShowcaseData, "c"));
    // The file holds both marks: a fresh read of it sees them.
    ZephylSeenItems::InternalDatabase.reset();
    EXPECT_TRUE(ZephylSeenItems::HasBeenSeen(ZephylSeenItemTypes::CampaignShowcaseData, "a"));
    EXPECT_TRUE(ZephylSeenItems::HasBeenSeen(ZephylSeenItemTypes::CampaignShowcaseData, "c"));
    zephyl_test::PressButton(panel, "AcceptButton");
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_TRUE(events.Has("ZephylCampaignShowcasePopup"));
}

TEST_F(ShowcasePopup, AnEmptyShowcaseMarksNothingAndWritesNothing) {
    // The setup saves the store, so any file is removed first. One that exists after the showing
    // must then have been written by the popup.
    std::filesystem::remove(engine::Paths::persistentDataPath() / ZephylSeenItems::FileName);
    popup->Show(std::vector<std::shared_ptr<ZephylCampaignShowcaseData>>{}, nullptr, ZephylPopupConstants::NoSortingOrderOverride);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_FALSE(SeenFileExists());
    // A null content pointer is an error, unlike the empty list above, which opens the popup
    // normally.
    EXPECT_THROW(popup->Show(std::shared_ptr<ZephylCampaignShowcasePopupContentData>(), nullptr, ZephylPopupConstants::NoSortingOrderOverride),
                 ZephylArgumentNullError);
}

} // namespace
