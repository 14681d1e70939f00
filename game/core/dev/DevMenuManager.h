#pragma once
// The developer launcher: shows the version and the last finishing place, edits the launch
// options (seed, dark mode) and starts a race with them.
#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

#include <optional>
#include <string_view>

namespace Korvella::Core {

class DevMenuManager final : public engine::Behaviour {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::InputField> seedInput;
    engine::Ref<engine::Image> darkToggle;
    engine::Ref<engine::Label> text;
    engine::Ref<engine::Label> lastPos;

    void ToggleDarkMode();
    void RandomiseSeed();
    // Starts a race with the launch options. A seed that is not a whole number is refused:
    // false, an error logged, nothing changed and no scene loaded.
    bool OnPlay();

    // A decimal whole number (surrounding spaces and a sign allowed) within the 32-bit range.
    static std::optional<int> ParseSeed(std::string_view text);

    void Awake() override;
    void OnEnable() override;

private:
    bool enabledBefore_ = false;
};

} // namespace Korvella::Core
