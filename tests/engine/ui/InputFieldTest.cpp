// Text fields: typed text as the keyboard types it, or letters from their keys where no text
// arrives (scripted input).
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

InputField& FocusedField() {
    auto& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();   // its UI system reads the input
    auto& o = GameObject::Create("Field", &canvas.transform());
    o.AddComponent<RectTransform>();
    auto& field = o.AddComponent<InputField>();
    field.textComponent = &GameObject::Create("Text", &o.transform()).AddComponent<Label>();
    field.ActivateInputField();
    return field;
}

TEST(InputField, TakesTypedTextWithPunctuationAndAccents) {
    engine::testing::World world;
    auto& field = FocusedField();
    Input::FeedText("ann@exa");
    world.Frame();
    Input::FeedText("mple.com");
    Input::FeedKeyDown("m");   // the key of a typed letter adds nothing more
    world.Frame();
    EXPECT_EQ(field.text(), "ann@example.com");
    EXPECT_EQ(field.textComponent->text, "ann@example.com");
    Input::FeedKeyUp("m");
    Input::FeedText("é");
    world.Frame();
    Input::FeedKeyDown("backspace");
    world.Frame();
    EXPECT_EQ(field.text(), "ann@example.com") << "backspace removes the whole accented letter";
}

TEST(InputField, ReadsLetterKeysWhereNoTextArrives) {
    engine::testing::World world;
    auto& field = FocusedField();
    Input::FeedKeyDown("a");
    Input::FeedKeyDown("7");
    world.Frame();
    EXPECT_EQ(field.text(), "a7");
}

} // namespace
