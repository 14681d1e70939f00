// Pictures of the claim popup in both orientations, drawn offscreen from a prize of the local
// test backend and written beside the test run (screenshots/claim-popup-*.png).
#include "ZephylSDK/support/PopupTestKit.h"
#include "ZephylSDK/ui/layouts/ZephylPopupLayouts.h"
#include "ZephylSDK/ui/popups/ZephylCampaignClaimPopup.h"
#include "ZephylSDK/ui/popups/ZephylQrCodePopup.h"
#include "ZephylSDK/ui/popups/ZephylTermsAndConditionsPopup.h"
#include "engine/app/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace QuillfenZephylSDK;
using Orientation = ZephylPresentationOrientation;

namespace {

class ClaimPopupPicture : public zephyl_test::PopupTest {
protected:
    // Shows the claim popup on a won prize and draws one frame of `width` x `height`.
    void DrawAndCheck(Orientation orientation, int width, int height, const char* file) {
        auto& display = world.runtime().AddSystem(engine::Display::OpenOffscreen(width, height));
        display.clearColor = {0.2f, 0.5f, 0.3f, 1};
        auto& render = world.runtime().AddSystem(std::make_unique<engine::RenderSystem>(&display));
        world.runtime().AddSystem(std::make_unique<engine::UISystem>());
        auto reward = WinAPrize();
        ASSERT_TRUE(reward);
        reward->SetRedemptionDisplayFlags(ZephylRedemptionDisplayFlags::Everything);
        reward->SetRedemptionMethod(ZephylRedemptionMethod::CODE);
        reward->SetRedemptionCode(std::string("KRV-2026-AB"));
        SetOrientation(orientation);
        auto& terms = ZephylPopupLayouts::BuildTermsAndConditionsPopup();
        auto& claim = ZephylPopupLayouts::BuildCampaignClaimPopup();
        claim.Show(userId, reward, &terms, nullptr, nullptr, ZephylPopupConstants::NoSortingOrderOverride);
        world.RunFor(0.5);   // past the slide-in
        render.CaptureNextFrame();
        world.Frame();
        auto frame = render.lastCapture();
        ASSERT_TRUE(frame);
        ASSERT_EQ(frame->width(), width);
        const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(frame->SavePng(folder / file));

        // The dimmed backdrop at the corner, the pale panel over much of the screen, ink where the texts are.
        EXPECT_LT(frame->GetPixel(2, 2).g, 100) << "the backdrop dims what is behind the popup";
        int pale = 0, ink = 0;
        for (int y = 0; y < height; y += 2)
            for (int x = 0; x < width; x += 2) {
                engine::Color32 p = frame->GetPixel(x, y);
                if (p.r > 230 && p.g > 230 && p.b > 230) ++pale;
                if (p.r < 80 && p.g < 80 && p.b < 110 && p.b > p.g) ++ink;
            }
        EXPECT_GT(pale, width * height / 4 / 3) << "the panel covers much of the screen";
        EXPECT_GT(ink, 200) << "texts are drawn";
        claim.Hide();
        world.RunFor(0.5);
        EXPECT_FALSE(claim.isOpen());
    }
};

TEST_F(ClaimPopupPicture, Landscape) { DrawAndCheck(Orientation::Landscape, 960, 540, "claim-popup-landscape.png"); }
TEST_F(ClaimPopupPicture, Portrait) { DrawAndCheck(Orientation::Portrait, 540, 960, "claim-popup-portrait.png"); }

} // namespace
