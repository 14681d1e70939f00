#pragma once
// The in-game ads sample's controls: a user id field and a load button fetch the test ad
// textures, after which every active ad group of the scene is configured (loaded or not).
#include "ZephylSDK/ingameads/textures/ZephylInGameAdLoader.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

namespace QuillfenZephylSDK {

class InGameAdSampleDirector final : public engine::Behaviour {
public:
    engine::Ref<engine::InputField> _userIdInputField;
    engine::Ref<engine::Label> _statusText;
    engine::Ref<ZephylInGameAdLoader> _adLoader;
    engine::Ref<engine::Camera> _impressionCamera;
    engine::Ref<engine::Button> _loadButton;   // calls OnLoadInGameAds

    static constexpr const char* TextureIds[3] = {"TestLandscape", "TestSquare", "TestProgrammatic"};

    void SetStatus(const ZephylText& text);
    void OnUserIDDone(const std::string& userId) { OnUserIDUpdated(userId); }
    void OnUserIDUpdated(const std::string& userId);
    void OnLoadInGameAds();
    void OnInGameAdsLoaded(const ZephylText& userId, bool success);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Subscription _endEdit, _loadClick;
};

} // namespace QuillfenZephylSDK
