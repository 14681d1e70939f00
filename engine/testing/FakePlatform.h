/*
 * Stands in for the device services so a test can read back what the code under test asked for.
 * Each fake either stores what it is given in a public field or answers from one the test sets
 * beforehand. Platform owns the fakes, while FakePlatform keeps plain pointers through which the
 * test reaches them.
 */
#pragma once
// Recording fakes of the device services. `FakePlatform` installs all of them for its
// lifetime and puts the desktop ones back when it goes.
#include "engine/platform/Platform.h"

#include <utility>
#include <vector>

namespace engine::testing {

struct FakeClipboard final : IClipboard {
    std::string text;
    void SetText(const std::string& t) override { text = t; }
    std::string GetText() override { return text; }
};

struct FakeUrlOpener final : IUrlOpener {
    std::vector<std::string> opened;
    bool Open(const std::string& url) override {
        // A refused address returns false and leaves no trace, so `opened` holds just the accepted
        // ones, in call order.
        if (!Platform::IsWebUrl(url)) return false;
        opened.push_back(url);
        return true;
    }
};

struct FakeHaptics final : IHaptics {
    std::vector<std::pair<float, float>> pulses;
    void Emphasis(float amplitude, float frequency) override { pulses.emplace_back(amplitude, frequency); }
};

struct FakeShareSheet final : IShareSheet {
    std::vector<ShareRequest> shared;
    bool succeed = true;
    void Share(const ShareRequest& r, std::function<void(bool, std::string)> done) override {
        shared.push_back(r);
        // Runs before Share returns, with the request already in `shared`; the callback gets
        // (true, "fake") or (false, "") depending on `succeed`. An empty callback is skipped.
        if (done) done(succeed, succeed ? "fake" : "");
    }
};

struct FakeAdvertisingId final : IAdvertisingId {
    // Empty until the test fills it, so Get reports no advertising id by default.
    std::optional<AdvertisingIdInfo> info;
    std::optional<AdvertisingIdInfo> Get() override { return info; }
};

class FakePlatform {
public:
    FakePlatform() {
        // The unique_ptr passes ownership on and the member is only a borrowed view: never delete
        // through it, nor use it once the fakes are replaced.
        Platform::Set(std::unique_ptr<IClipboard>(clipboard = new FakeClipboard));
        Platform::Set(std::unique_ptr<IUrlOpener>(urlOpener = new FakeUrlOpener));
        Platform::Set(std::unique_ptr<IHaptics>(haptics = new FakeHaptics));
        Platform::Set(std::unique_ptr<IShareSheet>(shareSheet = new FakeShareSheet));
        Platform::Set(std::unique_ptr<IAdvertisingId>(advertisingId = new FakeAdvertisingId));
        Platform::Set(DeviceInfo{"Test Phone", "Android OS 14", "Android", true});
    }
    ~FakePlatform() { Platform::UseDesktop(); }
    FakePlatform(const FakePlatform&) = delete;

    FakeClipboard* clipboard;
    FakeUrlOpener* urlOpener;
    FakeHaptics* haptics;
    FakeShareSheet* shareSheet;
    FakeAdvertisingId* advertisingId;
};

} // namespace engine::testing
