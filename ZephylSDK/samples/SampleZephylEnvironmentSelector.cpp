/*
 * Connects the selector's widgets to the facade without storing a copy of the environment. A
 * choice in the dropdown goes to the facade and then through UpdateConfig, which reads the
 * client's values back into the fields. In the other direction LateUpdate compares the facade with
 * the dropdown. Each edit handler asks GetServerApi again instead of keeping a pointer, because a
 * change of environment can change which client is in use.
 */
#include "ZephylSDK/samples/SampleZephylEnvironmentSelector.h"

#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/core/server/ZephylServerAPI.h"
#include "ZephylSDK/ui/widgets/TextInputUtils.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace QuillfenZephylSDK {

namespace {

const char* Name(ZephylEnvironment e) {
    switch (e) {
    case ZephylEnvironment::Test: return "Test";
    case ZephylEnvironment::Production: return "Production";
    default: return "LocalTest";
    }
}

// The position in Environments is also the dropdown row, as Start adds the names in that order:
// LocalTest gives 2. A value not in the array falls back to row 0, Test.
int IndexOf(ZephylEnvironment e) {
    auto& all = SampleZephylEnvironmentSelector::Environments;
    auto it = std::find(all.begin(), all.end(), e);
    return it == all.end() ? 0 : int(it - all.begin());
}

void SetField(const engine::Ref<engine::InputField>& field, const std::string& text) {
    if (auto* f = field.lock()) TextInputUtils::SetTextAndResetField(f, text);
}

} // namespace

ZephylEnvironment SampleZephylEnvironmentSelector::CurrentEnvironment() {
    auto* sdk = ZephylConnect::instance.lock();
    // Without a facade the dropdown shows LocalTest.
    return sdk ? sdk->environment() : ZephylEnvironment::LocalTest;
}

void SampleZephylEnvironmentSelector::SetCurrentEnvironment(ZephylEnvironment environment) {
    if (auto* sdk = ZephylConnect::instance.lock()) sdk->SetEnvironment(environment);
}

ZephylServerAPI* SampleZephylEnvironmentSelector::GetServerApi() {
    auto* facade = ZephylConnectInternal::baseInstance.lock();
    // The cast tells the backends apart: an API of another type gives null, and callers take that
    // as having no server settings to show or change.
    return facade ? dynamic_cast<ZephylServerAPI*>(facade->GetAPI()) : nullptr;
}

void SampleZephylEnvironmentSelector::Start() {
    if (auto* dropdown = _environmentDropdown.lock()) {
        dropdown->ClearOptions();
        std::vector<std::string> names;
        for (auto e : Environments) names.emplace_back(Name(e));
        dropdown->AddOptions(names);
        // Selects the row silently, since showing the current environment must not count as the
        // user choosing it.
        dropdown->SetValueWithoutNotify(IndexOf(CurrentEnvironment()));
        // Must come before Add, or it would remove the handler registered on the next line too.
        dropdown->onValueChanged.Clear();
        _subscriptions.push_back(dropdown->onValueChanged.Add([this](int i) { OnEnvironmentSelected(i); }));
    }
    // The new state is ignored because UpdateConfig reads isOn() itself.
    if (auto* toggle = _configToggle.lock()) _subscriptions.push_back(toggle->onValueChanged.Add([this](bool) { UpdateConfig(); }));
    if (auto* f = _gameNameInputField.lock()) _subscriptions.push_back(f->onEndEdit.Add([this](std::string t) { OnGameNameSet(t); }));
    if (auto* f = _apiKeyInputField.lock()) _subscriptions.push_back(f->onEndEdit.Add([this](std::string t) { OnApiKeySet(t); }));
    if (auto* f = _baseUrlInputField.lock()) _subscriptions.push_back(f->onEndEdit.Add([this](std::string t) { OnCustomBaseUrlSet(t); }));
    if (auto* f = _advertisingIdInputField.lock()) _subscriptions.push_back(f->onEndEdit.Add([this](std::string t) { OnAdvertisingIdSet(t); }));
    UpdateConfig();
}

void SampleZephylEnvironmentSelector::LateUpdate() {
    auto* dropdown = _environmentDropdown.lock();
    if (!dropdown) return;
    const int index = IndexOf(CurrentEnvironment());
    // Notifying here would run OnEnvironmentSelected and set the environment a second time.
    if (dropdown->value() != index) dropdown->SetValueWithoutNotify(index);   // a change made elsewhere shows
}

void SampleZephylEnvironmentSelector::UpdateConfig() {
    auto* api = GetServerApi();
    auto* toggle = _configToggle.lock();
    if (toggle) toggle->gameObject().SetActive(api != nullptr);
    // Needs a server client and a toggle that is on; without a toggle the container stays hidden.
    // Both visibility steps come before the early return, so that moving to the local backend
    // hides the settings.
    if (auto* container = _configContainer.lock()) container->SetActive(api && toggle && toggle->isOn());
    if (!api) return;
    SetField(_gameNameInputField, api->Config()->GameName);
    SetField(_apiKeyInputField, std::string());   // never the key itself
    if (auto* hint = _apiKeyHint.lock()) hint->text = api->ApiKey.empty() ? NoApiKeyHint : ApiKeySetHint;
    SetField(_baseUrlInputField, api->BaseUrl);
    SetField(_advertisingIdInputField, api->Config()->AdvertisingId);
}

void SampleZephylEnvironmentSelector::OnEnvironmentSelected(int index) {
    // The negative test comes first because the cast to size_t would turn -1 into a huge number.
    if (index < 0 || size_t(index) >= Environments.size()) return;
    SetCurrentEnvironment(Environments[size_t(index)]);
    // The facade may now use another client, so visibility and fields are read afresh.
    UpdateConfig();
}

void SampleZephylEnvironmentSelector::OnGameNameSet(const std::string& text) {
    if (auto* api = GetServerApi()) api->Config()->GameName = text;
}

void SampleZephylEnvironmentSelector::OnApiKeySet(const std::string& text) {
    auto* api = GetServerApi();
    // UpdateConfig leaves this field empty, so ending an edit without typing delivers empty text,
    // which must not erase the key.
    if (!api || text.empty()) return;
    api->ApiKey = text;
    UpdateConfig();   // the typed key leaves the field at once
}

void SampleZephylEnvironmentSelector::OnCustomBaseUrlSet(const std::string& text) {
    // Unlike the key, an empty text is stored here and replaces the former URL.
    if (auto* api = GetServerApi()) api->BaseUrl = text;
}

void SampleZephylEnvironmentSelector::OnAdvertisingIdSet(const std::string& text) {
    if (auto* api = GetServerApi()) api->Config()->AdvertisingId = text;
}

} // namespace QuillfenZephylSDK
