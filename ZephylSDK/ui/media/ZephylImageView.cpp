/*
 * Requests a record's texture through a getter and accounts for the reference that comes with the
 * answer. Both record overloads end in the one taking an id and a getter; the id travels as the
 * cookie, and OnTextureReceived compares it with _id to recognise an outdated answer. A current
 * texture is held in _texture until it is replaced or Release runs.
 */
#include "ZephylSDK/ui/media/ZephylImageView.h"

#include "ZephylSDK/core/ZephylArgumentError.h"
#include "ZephylSDK/ui/media/ZephylImage.h"
#include "ZephylSDK/ui/media/ZephylMediaAccess.h"
#include "engine/render/Texture.h"
#include "engine/ui/layout/AspectRatioFitter.h"

namespace QuillfenZephylSDK {

void ZephylImageView::Configure(const std::shared_ptr<ZephylMediaContainer>& data) {
    if (!data) throw ZephylArgumentNullError("data");
    Configure(data->id(), [data](const std::string& cookie, OnTextureGet onGet) { data->GetTexture(cookie, std::move(onGet)); });
}

void ZephylImageView::Configure(const std::shared_ptr<ZephylCampaignShowcaseData>& data) {
    if (!data) throw ZephylArgumentNullError("data");
    Configure(data->id(), [data](const std::string& cookie, OnTextureGet onGet) { data->GetTexture(cookie, std::move(onGet)); });
}

void ZephylImageView::Configure(const ZephylText& id, GetTexture getTexture) {
    // Set before the getter runs, because an answer may arrive during that call and is checked
    // against this id.
    _id = id;
    if (auto* image = _image.lock()) image->StartLoading();
    if (!getTexture) return;
    engine::Ref<ZephylImageView> self = this;
    getTexture(TextOrEmpty(id), [self](const std::string& cookie, engine::Texture* texture) {
        if (auto* view = self.lock()) view->OnTextureReceived(cookie, texture);
        else ZephylMediaAccess::ReleaseTexture(texture);   // the view is gone: nobody holds it
    });
}

void ZephylImageView::OnTextureReceived(const std::string& cookie, engine::Texture* texture) {
    if (!_id || cookie != *_id) {
        // An answer for a record this view no longer shows: its reference is not kept.
        ZephylMediaAccess::ReleaseTexture(texture);
        return;
    }
    // With A held, an answer bringing B releases A's reference; an answer bringing A again leaves
    // two references to A, so one is released.
    if (_texture != texture) ZephylMediaAccess::ReleaseTexture(_texture);
    else ZephylMediaAccess::ReleaseTexture(texture);   // the same texture again: keep one reference
    _texture = texture;
    if (auto* image = _image.lock()) image->FinishLoading(BorrowedTexture(texture));
    TryMatchTextureAspectRatio(texture);
}

void ZephylImageView::TryMatchTextureAspectRatio(const engine::Texture* texture) {
    auto* fitter = _imageAspectRatioFitter.lock();
    // The casts keep the fraction: 1920 by 1080 gives about 1.78, where integer division would
    // give 1. A zero height is skipped to avoid dividing by it.
    if (fitter && texture && texture->height() > 0) fitter->aspectRatio = float(texture->width()) / float(texture->height());
}

void ZephylImageView::Release() {
    // With the id cleared, an answer still on its way is turned down in OnTextureReceived and its
    // texture released.
    _id.reset();
    ZephylMediaAccess::ReleaseTexture(_texture);
    _texture = nullptr;
    if (auto* image = _image.lock()) image->FinishLoading(nullptr);
}

} // namespace QuillfenZephylSDK
