#pragma once
// The home page's countdown to the next daily refresh of the islands (local midnight).
#include "engine/core/GameObject.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Label.h"

#include <string>

namespace Korvella::Core {

class MapRefreshCounter final : public engine::Behaviour {
public:
    engine::Ref<engine::Label> timeText;
    bool doCounting = false;
    float elapsedTime = 0;
    bool isNewDay = false;   // not used
    engine::DateTime currentDate, tomorrowDate;

    // "HH:MM:SS" for the whole seconds left (none below 0).
    static std::string FormatRemaining(long long seconds);

    void Init();
    void Close() { doCounting = false; }
    void RefreshText();

    void Start() override;
    void Update() override;

private:
    bool started_ = false;
    void SetDates();
};

} // namespace Korvella::Core
