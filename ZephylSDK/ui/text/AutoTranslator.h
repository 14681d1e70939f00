#pragma once
// A label that shows the text of an authored key, translated each time it is enabled.
#include "engine/core/Component.h"

#include <string>

namespace engine { class Label; }

namespace L10n {

class AutoTranslator : public engine::Behaviour {
public:
    std::string textKey;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Label* _textField = nullptr;
};

} // namespace L10n
