/*
 * Holds the current set of device services and supplies the desktop version of each. The set is
 * one static Services value, built with the desktop versions on first use; the Platform getters
 * hand out references into it and the Set overloads swap single entries. Replacing a service
 * destroys the old object, so a reference from a getter must not be kept across Set or UseDesktop.
 * The getters dereference without a check, so a service passed to Set must not be null.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

class DesktopClipboard final : public IClipboard {
public:
    void SetText(const std::string& text) override {
        // SDL's clipboard needs the video subsystem. Without it, or when SDL refuses the text, the
        // copy goes to fallback_, which GetText reads when SDL has no text to offer.
        if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) == 0) return;
        fallback_ = text;   // no display: keep it in the process
    }
    std::string GetText() override {
        if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
            char* t = SDL_GetClipboardText();
            std::string s = t ? t : "";
            // SDL allocated the text, so it must be released with SDL_free once it has been
            // copied.
            SDL_free(t);
            return s;
        }
        return fallback_;
    }

private:
    std::string fallback_;
};

class DesktopUrlOpener final : public IUrlOpener {
public:
    bool Open(const std::string& url) override {
        // The check belongs to this implementation: an opener installed through Platform::Set has
        // to do its own.
        if (!Platform::IsWebUrl(url)) {
            Log::Warning("Refused to open a URL that is not http or https");
            return false;
        }
        return SDL_OpenURL(url.c_str()) == 0;   // hands the URL to the desktop, no shell involved
    }
};

class DesktopHaptics final : public IHaptics {
public:
    void Emphasis(float, float) override {}   // a desktop has nothing to vibrate
};

// The desktop has no share sheet: the shared text (and file name) is written to
// "Shared" in the persistent folder and logged, and the share counts as done.
class DesktopShareSheet final : public IShareSheet {
public:
    // `done` runs before Share returns, and may be empty. The file has a fixed name, so each share
    // overwrites the last one; WriteAll creates the "Shared" folder when needed.
    void Share(const ShareRequest& r, std::function<void(bool, std::string)> done) override {
        std::string text = "subject: " + r.subject + "\ntext: " + r.text + "\nurl: " + r.url + "\nfile: " + r.filePath + "\n";
        auto file = Paths::persistentDataPath() / "Shared" / "last-share.txt";
        Files::WriteAll(file, text);
        Log::Info("Shared: " + r.subject + " (" + file.string() + ")");
        if (done) done(true, "desktop");
    }
};

class NoAdvertisingId final : public IAdvertisingId {
public:
    std::optional<AdvertisingIdInfo> Get() override { return std::nullopt; }
};

DeviceInfo DesktopDevice() {
    DeviceInfo d;
    utsname u{};
    // If uname fails, the defaults of DeviceInfo stay. Otherwise sysname "Linux" and release
    // "6.1.0" give "Linux 6.1.0", and machine "x86_64" gives "Desktop x86_64".
    if (uname(&u) == 0) {
        d.operatingSystem = std::string(u.sysname) + " " + u.release;
        d.model = std::string("Desktop ") + u.machine;
    }
    return d;
}

struct Services {
    std::unique_ptr<IClipboard> clipboard = std::make_unique<DesktopClipboard>();
    std::unique_ptr<IUrlOpener> urlOpener = std::make_unique<DesktopUrlOpener>();
    DeviceInfo device = DesktopDevice();
    std::unique_ptr<IHaptics> haptics = std::make_unique<DesktopHaptics>();
    std::unique_ptr<IShareSheet> shareSheet = std::make_unique<DesktopShareSheet>();
    std::unique_ptr<IAdvertisingId> advertisingId = std::make_unique<NoAdvertisingId>();
};
Services& S() { static Services s; return s; }

} // namespace

IClipboard& Platform::clipboard() { return *S().clipboard; }
IUrlOpener& Platform::urlOpener() { return *S().urlOpener; }
const DeviceInfo& Platform::device() { return S().device; }
IHaptics& Platform::haptics() { return *S().haptics; }
IShareSheet& Platform::shareSheet() { return *S().shareSheet; }
IAdvertisingId& Platform::advertisingId() { return *S().advertisingId; }

void Platform::Set(std::unique_ptr<IClipboard> v) { S().clipboard = std::move(v); }
void Platform::Set(std::unique_ptr<IUrlOpener> v) { S().urlOpener = std::move(v); }
void Platform::Set(DeviceInfo v) { S().device = std::move(v); }
void Platform::Set(std::unique_ptr<IHaptics> v) { S().haptics = std::move(v); }
void Platform::Set(std::unique_ptr<IShareSheet> v) { S().shareSheet = std::move(v); }
void Platform::Set(std::unique_ptr<IAdvertisingId> v) { S().advertisingId = std::move(v); }
// Builds a fresh set and drops the old one, including text held in the clipboard's fallback_ and
// any DeviceInfo set before.
void Platform::UseDesktop() { S() = Services{}; }

bool Platform::IsWebUrl(const std::string& url) {
    std::string lower(url.substr(0, 8));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    size_t prefix = lower.starts_with("https://") ? 8 : lower.starts_with("http://") ? 7 : 0;
    if (prefix == 0 || url.size() <= prefix) return false;
    for (unsigned char c : url) if (c < 0x21 || c == 0x7f) return false;   // no spaces or control characters
    return true;
}

} // namespace engine
