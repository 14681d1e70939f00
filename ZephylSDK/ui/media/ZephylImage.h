#pragma once
// A raw image with a spinner shown while its picture loads. Each absent part is skipped.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine { class GameObject; class RawImage; class Texture; }

namespace QuillfenZephylSDK {

class ZephylImage : public engine::Behaviour {
public:
    engine::Ref<engine::RawImage> _image;
    engine::Ref<engine::GameObject> _spinner;

    // Hides the picture and shows the spinner.
    void StartLoading();
    // Shows `texture` and hides the spinner; with no texture the image stays hidden.
    void FinishLoading(std::shared_ptr<engine::Texture> texture);
    bool loading() const;
    engine::Texture* texture() const;
};

// A texture that someone else keeps alive (the asset cache), as the raw image holds it.
std::shared_ptr<engine::Texture> BorrowedTexture(engine::Texture* texture);

} // namespace QuillfenZephylSDK
