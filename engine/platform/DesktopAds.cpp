// The desktop's stand-in for an ads service: an advert is a full-screen overlay with a
// countdown bar and a close button; the banner is a strip along the bottom. A rewarded
// advert pays once its countdown has run out; closing it earlier pays nothing. Without a
// window (headless runs) nobody can press close, so an advert closes itself once it has run.
#include "engine/platform/AdsService.h"

#include "engine/app/Display.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <SDL.h>

namespace engine {
namespace {

// Both the time until the reward and the time until an advert closes itself when there is no
// window.
constexpr float kAdSeconds = 5.0f;

class DesktopAds;

// Ticks and draws the overlay inside the frame of the runtime that showed it.
class AdOverlay final : public System {
public:
    explicit AdOverlay(DesktopAds& ads) : ads_(ads) {}
    void BeginFrame() override;

private:
    DesktopAds& ads_;
};

// Holds one advert at a time plus an independent banner flag. Open starts an advert, Tick advances
// it and Close ends it, while Draw only reads the state. The overlay system and the draw step both
// point back to this object, so it must outlive the runtime that uses them.
class DesktopAds final : public AdsService {
public:
    enum class Showing { None, Rewarded, Interstitial };

    void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override {
        Log::Engine("Ads ready for " + std::to_string(adUnits.size()) + " ad units" + (appKey.empty() ? " (no application key set)" : ""));
        // The lambda keeps a bare pointer to this object, which must still exist when it runs.
        // Completion is announced before availability.
        MainThread::Post([this] { onInitComplete.Invoke(); onRewardedAvailabilityChanged.Invoke(true); });
    }
    bool IsRewardedVideoAvailable() override { return true; }
    void ShowRewardedVideo(const std::string&) override { Open(Showing::Rewarded); }
    void LoadInterstitial() override { MainThread::Post([this] { onInterstitialReady.Invoke(); }); }
    void ShowInterstitial() override { Open(Showing::Interstitial); }
    void LoadBanner() override { MainThread::Post([this] { onBannerLoaded.Invoke(); }); }
    void DisplayBanner() override { bannerShown = true; EnsureOverlay(); }
    void HideBanner() override { bannerShown = false; }

    void Tick() {
        if (showing == Showing::None) return;
        elapsed += Time::unscaledDeltaTime;
        Display* display = Runtime::current().GetSystem<Display>();
        bool canClick = display && display->windowed();
        // The flag limits the reward to one per advert, as elapsed goes on growing while the
        // advert stays open. The test comes before the closing one, so when both fall in the same
        // frame the reward is raised ahead of the closed event.
        if (showing == Showing::Rewarded && !rewarded && elapsed >= kAdSeconds) {
            rewarded = true;
            onRewardedRewarded.Invoke();
        }
        // With a window the advert waits for a click on the button, even after the countdown.
        bool closeNow = canClick ? Input::GetMouseButtonDown(0) && InCloseButton(Input::mousePosition())
                                 : elapsed >= kAdSeconds;
        if (closeNow) Close();
    }

    void Draw(SDL_Renderer* r) {
        int w = Screen::width, h = Screen::height;
        // Drawn first, so an open advert covers the banner.
        if (bannerShown) {
            SDL_Rect banner{0, h - 50, w, 50};
            SDL_SetRenderDrawColor(r, 230, 230, 230, 255);
            SDL_RenderFillRect(r, &banner);
            SDL_SetRenderDrawColor(r, 90, 90, 90, 255);
            SDL_RenderDrawRect(r, &banner);
        }
        if (showing == Showing::None) return;
        SDL_SetRenderDrawColor(r, 16, 16, 24, 235);
        SDL_Rect all{0, 0, w, h};
        SDL_RenderFillRect(r, &all);
        // The share of the countdown left, held at zero once it is over: 2 seconds in gives 0.6,
        // so on a screen 800 wide the bar is 360 of 600 pixels.
        float left = std::max(0.0f, 1.0f - elapsed / kAdSeconds);
        SDL_Rect barBack{w / 8, h / 2 - 12, w * 3 / 4, 24};
        SDL_Rect bar{w / 8, h / 2 - 12, int(float(w * 3 / 4) * left), 24};
        SDL_SetRenderDrawColor(r, 60, 60, 70, 255);
        SDL_RenderFillRect(r, &barBack);
        SDL_SetRenderDrawColor(r, 250, 200, 40, 255);
        SDL_RenderFillRect(r, &bar);
        SDL_Rect close = CloseRect();
        SDL_SetRenderDrawColor(r, 240, 240, 240, 255);
        SDL_RenderDrawRect(r, &close);
        SDL_RenderDrawLine(r, close.x + 8, close.y + 8, close.x + close.w - 8, close.y + close.h - 8);
        SDL_RenderDrawLine(r, close.x + close.w - 8, close.y + 8, close.x + 8, close.y + close.h - 8);
    }

    Showing showing = Showing::None;
    bool rewarded = false;
    bool bannerShown = false;
    float elapsed = 0;

private:
    void Open(Showing what) {
        // A second advert is refused and the running one is untouched. A refused interstitial
        // raises no event.
        if (showing != Showing::None) {
            if (what == Showing::Rewarded) onRewardedShowFailed.Invoke("Another advert is showing");
            return;
        }
        EnsureOverlay();
        // The state is set before the opened event, so a listener that asks for another advert is
        // refused.
        showing = what;
        rewarded = false;
        elapsed = 0;
        if (what == Showing::Rewarded) onRewardedOpened.Invoke();
        else onInterstitialOpened.Invoke();
    }
    void Close() {
        // Cleared before the event, so a listener can open the next advert from within it.
        Showing was = std::exchange(showing, Showing::None);
        if (was == Showing::Rewarded) onRewardedClosed.Invoke();
        else onInterstitialClosed.Invoke();
    }
    // Called on each show, because a new runtime has no overlay yet. Finding the overlay already
    // there also prevents a second draw step from being added. With no runtime the state still
    // changes, but nothing is ticked or drawn.
    void EnsureOverlay() {
        if (!Runtime::exists()) return;
        Runtime& runtime = Runtime::current();
        if (runtime.GetSystem<AdOverlay>()) return;
        runtime.AddSystem(std::make_unique<AdOverlay>(*this));
        if (Display* d = runtime.GetSystem<Display>()) d->AddDrawStep([this](SDL_Renderer* r) { Draw(r); });
    }
    // Worked out afresh from the current width, so drawing and click test agree: at width 800 it
    // spans x 728 to 776.
    static SDL_Rect CloseRect() { return {Screen::width - 72, 24, 48, 48}; }
    static bool InCloseButton(glm::vec2 p) {
        SDL_Rect c = CloseRect();
        // At height 600 a click at y 551 becomes 48, inside the button's 24 to 72.
        float y = float(Screen::height - 1) - p.y;   // input is bottom-left, SDL top-left
        return p.x >= float(c.x) && p.x < float(c.x + c.w) && y >= float(c.y) && y < float(c.y + c.h);
    }
};

void AdOverlay::BeginFrame() { ads_.Tick(); }

DesktopAds& Desktop() { static DesktopAds ads; return ads; }   // lives for the program run
std::unique_ptr<AdsService>& Installed() { static std::unique_ptr<AdsService> s; return s; }

} // namespace

// An empty slot means the desktop adverts, which are built on first use.
AdsService& AdsService::current() { return Installed() ? *Installed() : Desktop(); }
// Destroys the service installed before, along with its events and their listeners.
void AdsService::Set(std::unique_ptr<AdsService> s) { Installed() = std::move(s); }

} // namespace engine
