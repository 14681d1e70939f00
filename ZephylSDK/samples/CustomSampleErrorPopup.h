#pragma once
// The custom sample's error message: shown with the failure text of a request, hidden by its
// close button.
#include "ZephylSDK/core/ZephylText.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine { class Label; }

namespace QuillfenZephylSDK {

class CustomSampleErrorPopup : public engine::Behaviour {
public:
    engine::Ref<engine::Label> _errorText;

    void Show(const ZephylText& message);
    void Hide();
};

} // namespace QuillfenZephylSDK
