#pragma once
// The bare class name of an object ("ZephylCampaignShowcasePopup"), without its namespace,
// as UI events and log lines name the popups and event frameworks.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace QuillfenZephylSDK {

inline std::string ZephylClassNameOf(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Only the namespace of the outer name is dropped; template arguments stay as written.
    size_t end = name.find('<');
    size_t cut = name.rfind("::", end == std::string::npos ? std::string::npos : end);
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

// The dynamic class of `object`.
template <class T> std::string ZephylClassName(const T& object) { return ZephylClassNameOf(typeid(object)); }

} // namespace QuillfenZephylSDK
