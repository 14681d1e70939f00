/*
 * Switches between picture and spinner by activating their objects; the spinner's active state is
 * also what loading() reads, as no separate flag is kept.
 */
#include "ZephylSDK/ui/media/ZephylImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"

namespace QuillfenZephylSDK {

std::shared_ptr<engine::Texture> BorrowedTexture(engine::Texture* texture) {
    // The aliasing constructor with an empty owner gives a pointer that never deletes the texture,
    // so the real owner must keep it alive while it is shown.
    return std::shared_ptr<engine::Texture>(std::shared_ptr<engine::Texture>(), texture);
}

void ZephylImage::StartLoading() {
    if (auto* image = _image.lock()) image->gameObject().SetActive(false);
    if (auto* spinner = _spinner.lock()) spinner->SetActive(true);
}

void ZephylImage::FinishLoading(std::shared_ptr<engine::Texture> texture) {
    if (auto* image = _image.lock()) {
        // Without a texture the image stays hidden, so the authored placeholder shows.
        image->gameObject().SetActive(texture != nullptr);
        // Moved only after the null test above, which would otherwise see an emptied pointer.
        image->texture = std::move(texture);
    }
    if (auto* spinner = _spinner.lock()) spinner->SetActive(false);
}

bool ZephylImage::loading() const {
    auto* spinner = _spinner.lock();
    return spinner && spinner->activeSelf();
}

engine::Texture* ZephylImage::texture() const {
    auto* image = _image.lock();
    return image ? image->texture.get() : nullptr;
}

} // namespace QuillfenZephylSDK
