#pragma once
// The device services the game and the SDK reach: clipboard, browser, device facts,
// haptics, the share sheet and the advertising id. Each is a small interface with a desktop
// implementation; tests install the recording fakes of engine/testing/FakePlatform.h.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() = 0;
};

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // Opens an http or https URL in the system browser; anything else is refused (false).
    virtual bool Open(const std::string& url) = 0;
};

struct DeviceInfo {
    std::string model = "Desktop";
    std::string operatingSystem;    // e.g. "Linux 6.1"
    std::string platform = "LinuxPlayer";
    bool isMobile = false;
};

class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void Emphasis(float amplitude, float frequency) = 0;
};

struct ShareRequest {
    std::string filePath, subject, text, url;
};

class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    // `done` receives whether the share went through, and the target when known.
    virtual void Share(const ShareRequest& request, std::function<void(bool shared, std::string target)> done) = 0;
};

struct AdvertisingIdInfo {
    std::string id;
    bool limitAdTracking = false;
};

class IAdvertisingId {
public:
    virtual ~IAdvertisingId() = default;
    // Nothing when the device has no advertising id (the desktop has none).
    virtual std::optional<AdvertisingIdInfo> Get() = 0;
};

class Platform {
public:
    static IClipboard& clipboard();
    static IUrlOpener& urlOpener();
    static const DeviceInfo& device();
    static IHaptics& haptics();
    static IShareSheet& shareSheet();
    static IAdvertisingId& advertisingId();

    static void Set(std::unique_ptr<IClipboard> v);
    static void Set(std::unique_ptr<IUrlOpener> v);
    static void Set(DeviceInfo v);
    static void Set(std::unique_ptr<IHaptics> v);
    static void Set(std::unique_ptr<IShareSheet> v);
    static void Set(std::unique_ptr<IAdvertisingId> v);
    static void UseDesktop();   // back to the desktop implementations

    static bool IsWebUrl(const std::string& url);   // http:// or https:// with a host
};

} // namespace engine
