#pragma once
#include "ZephylSDK/core/ZephylText.h"

namespace engine { class InputField; }

namespace QuillfenZephylSDK {

class TextInputUtils {
public:
    // Puts `text` into the field, re-enables the field and scrolls its text back to the start.
    // A null field or text is an argument error ("inputField", "text").
    static void SetTextAndResetField(engine::InputField* inputField, const ZephylText& text);
};

} // namespace QuillfenZephylSDK
