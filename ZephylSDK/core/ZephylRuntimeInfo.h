#pragma once
// What the SDK tells the backend about the runtime it is built into.
#include <string>

namespace QuillfenZephylSDK {

class ZephylRuntimeInfo {
public:
    static constexpr const char* EngineName = "Korvella";
    static constexpr const char* EngineVersion = "0.1";
    static constexpr const char* SdkVersion = "4.7.0";
    // The one-word name of the render pipeline the SDK is built for.
    static constexpr const char* RenderPipeline = "SDLRenderer";

    // The engine's name in lower case, "-", and the SDK version: "korvella-4.7.0".
    static std::string Version() { return "korvella-" + std::string(SdkVersion); }
    // The engine's name, a blank and its version.
    static std::string GameEngine() { return std::string(EngineName) + " " + EngineVersion; }
};

} // namespace QuillfenZephylSDK
