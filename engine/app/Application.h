#pragma once
// The executable's frame loop: parses the command line, opens a window (or an offscreen
// surface when headless), loads the first scene and runs frames until quit.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
    bool headless = false;
    int frames = -1;               // quit after this many frames; -1 runs until closed
    float dt = 1.0f / 60.0f;       // frame time of headless runs
    bool dtGiven = false;
    std::string dataDir;           // holds persistent/, cache/ and data/ when set
    std::string screenshot;        // PNG of the last frame
    std::string script;            // a session script to play (see SessionScript.h)
    std::string uiDump;            // the UI as JSON at the end of the run
    bool dev = false;              // developer switches and hotkeys
    std::vector<std::string> switches;   // developer switches the program turns on (with dev)
    bool verbose = false;          // engine events to stderr
    int width = 540, height = 960; // a phone held upright
};

class Application {
public:
    // Fills `options`, or returns the text to print and the exit code (help or an error).
    struct ParseResult {
        std::optional<AppOptions> options;
        std::string message;
        int exitCode = 0;
    };
    static ParseResult ParseCommandLine(int argc, const char* const* argv, const std::string& program);
    static std::string Usage(const std::string& program);

    // Runs the program; returns the process exit code: 0, 1 when it failed (a script's step
    // among others, or an asset that cannot be read: its error is one line), 2 when a script
    // was refused. `setUp` runs once the runtime exists, before the first scene loads.
    static int Run(const AppOptions& options, const std::string& firstScene, void (*setUp)(const AppOptions&) = nullptr);

    static const AppOptions& options();
    // The program's version ("0.1").
    static const char* version();

private:
    static int RunFrames(const AppOptions& options, const std::string& firstScene, void (*setUp)(const AppOptions&));
};

} // namespace engine
