#pragma once
// A screen-capture test: at the end of a frame, a rectangle of the UI is read from the screen,
// written as "ScreenShot.png" in the data folder and sent through Base64 and back, as a share
// of the picture would.
#include "game/core/data/GameData.h"
#include "game/menus/UICar.h"

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Korvella::Core {

class ShareScreenshot final : public engine::Behaviour {
public:
    engine::Ref<UICar> car;
    engine::AssetRef<GameData> gameData{"GameData"};
    engine::Ref<engine::RectTransform> rectToCapture;
    int width = 0;
    int height = 0;

    // The picture decoded back from the last capture's Base64 text (null before one).
    std::shared_ptr<engine::Texture> image;

    static std::filesystem::path FilePath();
    static std::string ToBase64(const std::string& bytes);
    // Null when the text is not Base64.
    static std::optional<std::string> FromBase64(const std::string& text);

    void DoIt();

    void Awake() override;

private:
    engine::Routine Capture();
};

} // namespace Korvella::Core
