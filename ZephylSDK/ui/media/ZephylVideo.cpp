/*
 * Plays a video into a render texture that a raw image displays. StartLoading shows the spinner
 * and hides the image; StartPlayingFromUrl picks the URL, sets up the texture, listens for errors
 * and starts a routine. That routine prepares the player, plays it muted and swaps the spinner for
 * the image once a picture is out. An error either moves the player to the web URL or ends the
 * attempt and raises onFailed.
 */
#include "ZephylSDK/ui/media/ZephylVideo.h"

#include "ZephylSDK/core/cache/ZephylRenderTextures.h"
#include "ZephylSDK/ui/media/ZephylVideoDecoder.h"
#include "ZephylSDK/ui/media/ZephylVideoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/layout/AspectRatioFitter.h"

namespace QuillfenZephylSDK {

engine::Texture* ZephylVideo::texture() const {
    auto* image = _videoImage.lock();
    return image ? image->texture.get() : nullptr;
}

void ZephylVideo::StopPlayer() {
    if (auto* player = _videoPlayer.lock()) player->Stop();
}

void ZephylVideo::StartLoading() {
    StopPlayer();
    // A routine left running would show the image and hide the spinner again while the next video
    // is still loading.
    StopPreviousPrepareAndPlayVideo();
    StopListeningForErrors();
    _webUrl.reset();
    if (auto* image = _videoImage.lock()) image->gameObject().SetActive(false);
    if (auto* spinner = _spinner.lock()) spinner->SetActive(true);
}

void ZephylVideo::StartPlayingFromUrl(const ZephylText& fileUrl, const ZephylText& webUrl, bool isLooping) {
    StopPlayer();
    StopPreviousPrepareAndPlayVideo();
    _webUrl = webUrl;
    // The local file wins when there is one, otherwise the web URL is used; with neither, the URL
    // is the empty string.
    _url = !IsNullOrEmpty(fileUrl) ? *fileUrl : TextOrEmpty(webUrl);
    if (auto* player = _videoPlayer.lock()) {
        player->url = _url;
        player->isLooping = isLooping;
    }
    SetupRenderTexture();
    // Runs after the setup because it reads the size from the texture the image now holds. The
    // default 960 by 540 gives a ratio of about 1.78.
    TryMatchTextureAspectRatio(texture());
    StartListeningForErrors();
    StartPrepareAndPlayVideo();
}

void ZephylVideo::SetupRenderTexture() {
    ReleaseRenderTexture();
    if (!_allocRenderTexture) return;
    _renderTexture = ZephylRenderTextures::CreateRenderTexture(_allocRenderTextureSize.width, _allocRenderTextureSize.height, 0,
                                                               TextureFormat::RGBA32, RenderTextureReadWrite::Default);
    // Player and image share one texture: the player draws into it and the image displays it.
    if (auto* player = _videoPlayer.lock()) player->targetTexture = _renderTexture;
    if (auto* image = _videoImage.lock()) image->texture = _renderTexture;
}

void ZephylVideo::TryMatchTextureAspectRatio(const engine::Texture* texture) {
    auto* fitter = _videoImageAspectRatioFitter.lock();
    // The casts matter: integer division would turn 960 / 540 into 1. The height test keeps a zero
    // out of the divisor.
    if (fitter && texture && texture->height() > 0) fitter->aspectRatio = float(texture->width()) / float(texture->height());
}

void ZephylVideo::StopPreviousPrepareAndPlayVideo() {
    _prepareAndPlayRoutine.Stop();
    _prepareAndPlayRoutine = {};
}

void ZephylVideo::StartPrepareAndPlayVideo() {
    StopPreviousPrepareAndPlayVideo();
    _prepareAndPlayRoutine = StartRoutine(PrepareAndPlayVideo());
}

engine::Routine ZephylVideo::PrepareAndPlayVideo() {
    if (auto* player = _videoPlayer.lock()) {
        player->Prepare();
        while (true) {
            // The player is looked up again after every wait, because it can be destroyed while
            // the routine is suspended. The loop has no time limit of its own; when an attempt is
            // given up, OnErrorReceived stops the routine from outside.
            auto* p = _videoPlayer.lock();
            if (!p || p->isPrepared()) break;
            co_await engine::NextFrame{};
        }
        if (auto* p = _videoPlayer.lock()) {
            // Done before Play, so that no sound gets out at the start.
            SetVideoPlayerAudioEnabled(false);
            p->Play();
        }
        while (true) {
            auto* p = _videoPlayer.lock();
            // A negative frame number means no picture has come out yet. Waiting for zero or more
            // keeps the image hidden until the texture has something to show.
            if (!p || p->frame() >= 0) break;
            co_await engine::NextFrame{};
        }
    }
    if (auto* image = _videoImage.lock()) image->gameObject().SetActive(true);
    if (auto* spinner = _spinner.lock()) spinner->SetActive(false);
}

void ZephylVideo::SetVideoPlayerAudioEnabled(bool audioEnabled) {
    if (auto* player = _videoPlayer.lock()) player->SetAudioEnabled(audioEnabled);
}

void ZephylVideo::ReleaseRenderTexture() {
    if (!_renderTexture) return;
    // Cleared only where the widget still points at this view's texture, so a texture that someone
    // else has assigned since stays in place. The same goes for the player below.
    if (auto* image = _videoImage.lock(); image && image->texture == _renderTexture) image->texture.reset();
    if (auto* player = _videoPlayer.lock(); player && player->targetTexture == _renderTexture) player->targetTexture.reset();
    ZephylRenderTextures::DestroyRenderTexture(_renderTexture);
}

void ZephylVideo::StartListeningForErrors() {
    // Keeps a repeated start from subscribing again while already listening.
    if (_listeningForErrors) return;
    if (auto* player = _videoPlayer.lock())
        _errorSubscription = player->errorReceived.Add([this](ZephylVideoPlayer* source, std::string message) { OnErrorReceived(source, message); });
    _listeningForErrors = true;
}

void ZephylVideo::StopListeningForErrors() {
    _errorSubscription = {};
    _listeningForErrors = false;
}

void ZephylVideo::OnErrorReceived(ZephylVideoPlayer*, const std::string& message) {
    engine::Log::Warning("ZephylVideo: " + message);
    // A failed local file is tried once from the web URL, when that is something we can play.
    const bool webPlayable = !IsNullOrEmpty(_webUrl) && !ZephylVideoDecoder::LocalPath(*_webUrl).empty();
    // The second test limits the switch to one. With "/cache/a.mp4" playing and "/media/b.mp4" as
    // web URL, the first error moves to b; the next finds both equal and gives up. An https web
    // URL has no local path, so the first error already ends the attempt.
    if (webPlayable && _url != *_webUrl) {
        _url = *_webUrl;
        if (auto* player = _videoPlayer.lock()) {
            player->url = _url;
            player->Prepare();
        }
        return;
    }
    StopListeningForErrors();
    // The routine and the player are stopped before onFailed goes out, so the owner's handler can
    // show something else without the routine bringing the video image back.
    StopPreviousPrepareAndPlayVideo();
    StopPlayer();
    onFailed.Invoke();
}

void ZephylVideo::Release() {
    // The player stops first, so it is no longer playing into the render texture when that is
    // destroyed.
    StopPlayer();
    StopPreviousPrepareAndPlayVideo();
    StopListeningForErrors();
    ReleaseRenderTexture();
}

} // namespace QuillfenZephylSDK
