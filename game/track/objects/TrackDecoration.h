#pragma once
// A tree or bush from the pool: a random sprite of its list each time it is switched on, in
// the theme's tree or bush colour.
#include "game/core/pools/PooledObject.h"
#include "game/core/util/ArgumentOutOfRangeError.h"
#include "game/core/util/Ulvo.h"

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>
#include <vector>

namespace Korvella::Core {

class TrackDecoration : public PooledObject {
public:
    enum class ColorType { None = 0, Tree = 1, Bush = 2 };

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    ColorType colorType = ColorType::None;

    void Init() override {
        PooledObject::Init();
        RandomSprite();
    }

    void SetColor(const TrackThemeData& theme) override {
        auto* r = spriteRenderer.lock();
        switch (colorType) {
            case ColorType::None: return;
            case ColorType::Tree: if (r) r->color = theme.trees; return;
            case ColorType::Bush: if (r) r->color = theme.bushes; return;
        }
        throw ArgumentOutOfRangeError("colorType");
    }

protected:
    void OnEnable() override { RandomSprite(); }

private:
    void RandomSprite() {
        if (sprites.empty()) return;
        if (auto* r = spriteRenderer.lock()) r->sprite = Ulvo::GetRandomItem(sprites);
    }
};

} // namespace Korvella::Core
