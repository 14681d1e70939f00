/*
 * Builds a picture card of the last race and passes it to the share sheet as a PNG file. OnShare
 * starts Capture, which fills the card through Init, shows it for a drawn frame, reads that part
 * of the screen back and writes it to disk. EndCapture hides the card again on both the successful
 * and the failed path. The order of drawing, reading and hiding matters, because the picture comes
 * from the screen itself.
 */
#include "game/menus/end/ShareRect.h"

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "game/core/GameVars.h"
#include "game/core/MasterManager.h"
#include "game/core/save/SaveSystem.h"
#include "game/core/util/ScreenCapture.h"
#include "game/core/util/Ulvo.h"
#include "game/menus/MenuWidgets.h"
#include "game/race/TrackManager.h"

#include <cmath>
#include <cstdlib>

namespace Korvella::Core {

namespace W = MenuWidgets;

std::string ShareRect::ShareLink() {
    const char* link = std::getenv("KORVELLA_SHARE_LINK");
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    return link ? link : "";
}

std::filesystem::path ShareRect::CacheFile() { return engine::Paths::temporaryCachePath() / fileName; }
std::filesystem::path ShareRect::DataFile() { return engine::Paths::dataPath() / fileName; }

ShareRect& ShareRect::Create(engine::GameObject& root) {
    auto& share = root.AddComponent<ShareRect>();
    auto& layer = W::Layer("Share Card", root.transform(), 140);
    auto& background = W::Panel("Share Background", layer.transform(), {0, 0}, {0, 0}, {0.09f, 0.11f, 0.16f, 1}, {0.5f, 0.5f}, true);
    // Anchors at opposite corners with a zero size stretch the background over the whole layer, so
    // nothing behind shows around the card.
    background.rectTransform().SetAnchors({0, 0}, {1, 1});
    share.screenshotBG = &background;
    auto& card = W::Panel("Share Rect", layer.transform(), {900, 1200}, {0, 0}, {0.16f, 0.45f, 0.62f, 1});
    share.rectToCapture = &card.rectTransform();
    auto& c = card.transform();
    share.titleText = &W::Text("Share Title", c, "", 120, {0, 470});
    share.dateText = &W::Text("Share Date", c, "", 48, {0, 360});
    auto& holder = W::Rect("Share Car", c, {420, 420}, {0, 80});
    share.car = &UICar::Create(holder.gameObject());
    W::Text("Share Position Caption", c, "POSITION", 44, {-200, -230}, {400, 70});
    share.posText = &W::Text("Share Position", c, "", 120, {-200, -340}, {400, 160});
    W::Text("Share Time Caption", c, "TIME", 44, {200, -230}, {400, 70});
    share.timeText = &W::Text("Share Time", c, "", 72, {200, -340}, {400, 160});
    share.shareCanvas = &layer.gameObject();
    // The card fills itself here; Capture goes through this Ref, so another ShareRect could be set
    // to do the filling.
    share.screenshotRect = &share;
    layer.gameObject().SetActive(false);
    return share;
}

// Reads the values at the moment of sharing. Without a track the time is shown for 0 seconds, and
// without a save the car picture stays as it was.
void ShareRect::Init() {
    if (auto* t = titleText.lock()) t->text = "KORVELLA";
    if (auto* d = dateText.lock()) d->text = Save::SaveSystem::DayKey(engine::Clock::Now());
    if (auto* p = posText.lock()) p->text = std::to_string(GameVars::lastPos);
    auto* track = TrackManager::instance.lock();
    if (auto* t = timeText.lock()) t->text = Ulvo::TimeString(track ? track->raceTime : 0.0f);
    auto* save = Save::SaveSystem::instance.lock();
    if (auto* picture = car.lock(); picture && save) picture->SetBody(MasterManager::GameData().GetSelectedCar(save->saveData.selectedCar));
}

void ShareRect::OnShare() { StartRoutine(Capture()); }

void ShareRect::EndCapture() {
    if (auto* bg = screenshotBG.lock()) bg->SetEnabled(false);
    if (auto* layer = shareCanvas.lock()) layer->SetActive(false);
}

engine::Routine ShareRect::Capture() {
    engine::Log::Info("1");
    if (auto* bg = screenshotBG.lock()) bg->SetEnabled(true);
    if (auto* card = screenshotRect.lock()) card->Init();
    if (auto* layer = shareCanvas.lock()) layer->SetActive(true);
    // The card has only just been switched on, so a draw is requested and the end of the frame
    // awaited; reading sooner would miss the card.
    ScreenCapture::RequestDraw();
    co_await engine::WaitForEndOfFrame{};

    // The card's area in screen pixels, centred on its position.
    std::string png;
    if (auto* rect = rectToCapture.lock()) {
        const engine::Rect area = rect->worldRect();
        const int width = int(std::nearbyint(area.width)), height = int(std::nearbyint(area.height));
        const glm::vec3 centre = W::WorldPosition(rect);
        // Turns the centre into a corner with whole pixels: a centre x of 540.5 and a width of 675
        // give 540 - 337 = 203. Halving an odd width drops the half pixel.
        png = ScreenCapture::Png(int(std::floor(centre.x)) - width / 2, int(std::floor(centre.y)) - height / 2, width, height);
    }
    // A picture that cannot be made or kept is not shared; the card goes away all the same.
    if (png.empty() || !engine::Files::WriteAll(CacheFile(), png)) {
        engine::Log::Error(png.empty() ? "Could not read the screen for the share picture" : "Could not write " + CacheFile().string());
        EndCapture();
        co_return;
    }
    // The share sheet gets the cache file, so failing to write this second copy is only worth a
    // warning.
    if (!engine::Files::WriteAll(DataFile(), png)) engine::Log::Warning("Could not write " + DataFile().string());

    engine::ShareRequest request{CacheFile().string(), subject, shareText, ShareLink()};
    // The callback captures nothing, so it does not depend on the card still existing when the
    // result arrives.
    engine::Platform::shareSheet().Share(request, [](bool shared, std::string target) {
        engine::Log::Info(std::string("Share result: ") + (shared ? "Shared" : "NotShared") + ", selected app: " + target);
    });

    engine::Log::Info("2");
    EndCapture();
    // Asks for one more frame, now without the card, so that the screen no longer shows it.
    ScreenCapture::RequestDraw();
    co_await engine::WaitForEndOfFrame{};
}

} // namespace Korvella::Core
