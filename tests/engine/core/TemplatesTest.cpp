// Named templates: authored data refers to a template by name.
#include "engine/core/Templates.h"

#include "engine/testing/World.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Templates, ANamedTemplateBuildsCopiesAndCanBeReplaced) {
    engine::testing::World world;
    Templates::Register("Test Crate", [](GameObject& root) { GameObject::Create("Lid", &root.transform()); });
    ASSERT_TRUE(Templates::Exists("Test Crate"));
    auto& crate = GameObject::Instantiate(Templates::Get("Test Crate"), nullptr, "Crate");
    EXPECT_NE(crate.transform().Find("Lid"), nullptr);

    // Registering a name again replaces its builder: the next copy gets a Handle and no Lid.
    Templates::Register("Test Crate", [](GameObject& root) { GameObject::Create("Handle", &root.transform()); });
    auto& second = GameObject::Instantiate(Templates::Get("Test Crate"));
    EXPECT_NE(second.transform().Find("Handle"), nullptr);
    EXPECT_EQ(second.transform().Find("Lid"), nullptr);

    Templates::Unregister("Test Crate");
    EXPECT_FALSE(Templates::Exists("Test Crate"));
    try {
        Templates::Get("Test Crate");
        // Reached only if Get returns normally. An exception of another type would pass the catch
        // below and fail the test as well.
        FAIL();
    } catch (const TemplateNotFoundError& e) {
        // The message has to quote the missing name, so that whoever reads it can find the bad
        // reference in the data.
        EXPECT_NE(std::string(e.what()).find("\"Test Crate\""), std::string::npos);
    }
    // A null builder is refused when it is registered, not later when a copy is made.
    EXPECT_THROW(Templates::Register("Test Empty", nullptr), std::invalid_argument);
}
