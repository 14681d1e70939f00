#pragma once
// The samples' backend switch: a dropdown of the environments, and for a server environment
// the fields of its client (game name, API key, base URL, advertising id), changed in memory
// only. The API key is never shown: its field stays empty, its hint says whether a key is set,
// and a text typed into it replaces the key (an empty one keeps it).
#include "ZephylSDK/core/ZephylConnect.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <array>

namespace engine { class Dropdown; class GameObject; class InputField; class Label; class Toggle; }

namespace QuillfenZephylSDK {

class ZephylServerAPI;

class SampleZephylEnvironmentSelector : public engine::Behaviour {
public:
    static constexpr std::array<ZephylEnvironment, 3> Environments{ZephylEnvironment::Test, ZephylEnvironment::Production,
                                                                   ZephylEnvironment::LocalTest};
    static constexpr const char* ApiKeySetHint = "API key set (type to replace)";
    static constexpr const char* NoApiKeyHint = "API key";

    engine::Ref<engine::Dropdown> _environmentDropdown;
    engine::Ref<engine::Toggle> _configToggle;
    engine::Ref<engine::GameObject> _configContainer;
    engine::Ref<engine::InputField> _gameNameInputField;
    engine::Ref<engine::InputField> _apiKeyInputField;
    engine::Ref<engine::Label> _apiKeyHint;   // the API key field's placeholder
    engine::Ref<engine::InputField> _baseUrlInputField;
    engine::Ref<engine::InputField> _advertisingIdInputField;

    static ZephylEnvironment CurrentEnvironment();
    static void SetCurrentEnvironment(ZephylEnvironment environment);
    // The server client the facade uses now; null without a facade or on the local backend.
    static ZephylServerAPI* GetServerApi();
    void UpdateConfig();
    void OnEnvironmentSelected(int index);
    void OnGameNameSet(const std::string& text);
    void OnApiKeySet(const std::string& text);
    void OnCustomBaseUrlSet(const std::string& text);
    void OnAdvertisingIdSet(const std::string& text);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    std::vector<engine::Subscription> _subscriptions;
};

} // namespace QuillfenZephylSDK
