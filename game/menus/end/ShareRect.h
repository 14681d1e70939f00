#pragma once
// The result share card: the game's title, the date, the last finishing position, the race
// time and the selected car. Sharing fills the card, captures its area of the screen as
// "screenshot.png" and hands the file to the platform's share sheet.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/UICar.h"

#include <filesystem>
#include <string>

namespace Korvella::Core {

class ShareRect final : public engine::Behaviour {
public:
    engine::Ref<engine::Label> titleText, dateText, posText, timeText;
    engine::Ref<engine::RectTransform> rectToCapture;   // the area captured
    engine::Ref<engine::Image> screenshotBG;            // shown only while capturing
    engine::Ref<UICar> car;
    engine::Ref<engine::GameObject> shareCanvas;        // holds the card; shown only while capturing
    engine::Ref<ShareRect> screenshotRect;              // fills the card; may be this one

    static constexpr const char* fileName = "screenshot.png";
    static constexpr const char* subject = "KORVELLA";
    static constexpr const char* shareText = "CHECK OUT MY SCORE ON KORVELLA!";
    // The web link sent with the picture: a setting ($KORVELLA_SHARE_LINK), empty by default.
    static std::string ShareLink();
    // The picture in the temporary cache folder (the one shared) and its copy in the data folder.
    static std::filesystem::path CacheFile();
    static std::filesystem::path DataFile();

    // Builds the share layer under `root` (hidden) and returns its card.
    static ShareRect& Create(engine::GameObject& root);

    void Init();
    void OnShare();

private:
    engine::Routine Capture();
    void EndCapture();
};

} // namespace Korvella::Core
