#pragma once
// Named templates, for authored data that refers to a template by name:
//
//   engine::Templates::Register("Bollard", [](engine::GameObject& root) { root.AddComponent<Bollard>(); });
//   auto& copy = engine::GameObject::Instantiate(engine::Templates::Get("Bollard"), &parent, "Bollard");
//
// The registry is process-wide, like the scene list; registering a name again replaces it.
#include "engine/core/GameObject.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class TemplateNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

class Templates {
public:
    static void Register(const std::string& name, Template build);
    static void Unregister(const std::string& name);
    static bool Exists(const std::string& name);
    // A copy of the named template; TemplateNotFoundError (naming it) when there is none.
    static Template Get(const std::string& name);
    static std::vector<std::string> Names();   // sorted
};

} // namespace engine
