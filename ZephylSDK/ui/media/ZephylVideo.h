#pragma once
// A video drawn into a raw image, with a spinner until its first picture shows. It plays
// muted. A local file that fails is tried once more from the web URL when the player can
// open that; otherwise the attempt ends, one warning is logged and `onFailed` is raised, so
// the owner can show a still picture instead.
#include "ZephylSDK/core/ZephylText.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>
#include <string>

namespace engine { class AspectRatioFitter; class GameObject; class RawImage; class RenderTexture; class Texture; }

namespace QuillfenZephylSDK {

class ZephylVideoPlayer;

class ZephylVideo : public engine::Behaviour {
public:
    struct Size { int width = 960, height = 540; };

    engine::Ref<ZephylVideoPlayer> _videoPlayer;                              // may be absent
    engine::Ref<engine::RawImage> _videoImage;                                // may be absent
    engine::Ref<engine::AspectRatioFitter> _videoImageAspectRatioFitter;      // may be absent
    engine::Ref<engine::GameObject> _spinner;                                 // may be absent
    bool _allocRenderTexture = true;
    Size _allocRenderTextureSize;

    engine::Event<> onFailed;

    virtual void StartLoading();
    virtual void StartPlayingFromUrl(const ZephylText& fileUrl, const ZephylText& webUrl, bool isLooping);
    virtual void Release();

    const std::string& url() const { return _url; }
    engine::Texture* texture() const;

protected:
    void OnDestroy() override { Release(); }

    virtual void SetupRenderTexture();
    virtual void TryMatchTextureAspectRatio(const engine::Texture* texture);
    virtual void StopPreviousPrepareAndPlayVideo();
    virtual void StartPrepareAndPlayVideo();
    virtual engine::Routine PrepareAndPlayVideo();
    virtual void SetVideoPlayerAudioEnabled(bool audioEnabled);
    virtual void ReleaseRenderTexture();
    virtual void StartListeningForErrors();
    virtual void StopListeningForErrors();
    virtual void OnErrorReceived(ZephylVideoPlayer* source, const std::string& message);

private:
    void StopPlayer();

    ZephylText _webUrl;
    std::string _url;
    bool _listeningForErrors = false;
    std::shared_ptr<engine::RenderTexture> _renderTexture;
    engine::RoutineHandle _prepareAndPlayRoutine;
    engine::Subscription _errorSubscription;
};

} // namespace QuillfenZephylSDK
