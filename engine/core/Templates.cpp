/*
 * Keeps template builders in one name-keyed map that registration fills and lookups copy from.
 */
#include "engine/core/Templates.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, Template>& Registry() {
    // Constructed on first call, so a Register during another file's static initialization finds a
    // live map.
    static std::map<std::string, Template> r;
    return r;
}
} // namespace

void Templates::Register(const std::string& name, Template build) {
    // Thrown before the map is touched, so an earlier entry under that name survives.
    if (!build) throw std::invalid_argument("template \"" + name + "\" has no builder");
    Registry()[name] = std::move(build);
}

void Templates::Unregister(const std::string& name) { Registry().erase(name); }

bool Templates::Exists(const std::string& name) { return Registry().contains(name); }

Template Templates::Get(const std::string& name) {
    auto it = Registry().find(name);
    if (it == Registry().end()) throw TemplateNotFoundError("no template named \"" + name + "\"");
    return it->second;
}

std::vector<std::string> Templates::Names() {
    std::vector<std::string> names;
    // Map iteration follows key order, hence the sorted result.
    for (auto& [name, build] : Registry()) names.push_back(name);
    return names;
}

} // namespace engine
