#pragma once
// A mound of up to three layered sprites, all in the theme's mound colour; the upper layers
// sit nearer the viewer so they draw in order.
#include "game/track/objects/TrackPlaceableObject.h"

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace Korvella::Core {

class Mound3Layers : public TrackPlaceableObject {
public:
    engine::Ref<engine::SpriteRenderer> layer1, layer2, layer3;   // the second and third may be absent

    void SetTheme(const TrackThemeData& theme) override {
        for (auto* layer : {layer1.lock(), layer2.lock(), layer3.lock()})
            if (layer) layer->color = theme.moundLayer1;
    }

protected:
    void Awake() override {
        if (auto* l = layer2.lock()) l->transform().localPosition.z -= 0.1f;
        if (auto* l = layer3.lock()) l->transform().localPosition.z -= 0.2f;
    }
};

} // namespace Korvella::Core
