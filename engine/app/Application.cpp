/*
 * Turns the command line into AppOptions and carries one run through from them: data folders,
 * script, display, systems, first scene, frame loop, then the screenshot and UI dump. Parsing
 * gives either options or a text with an exit code, and running gives the process exit code. The
 * order of setting up matters: the script is read before a display opens, the display exists
 * before the systems built on it, and `setUp` runs before the first scene is looked up. The
 * options of the run are kept in one static copy that the rest of the program can read.
 */
#include "engine/app/Application.h"

#include "engine/app/DebugGui.h"
#include "engine/app/Display.h"
#include "engine/app/ScriptRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Files.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UISnapshot.h"
#include "engine/ui/UISystem.h"

#include <SDL.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
namespace fs = std::filesystem;

// Made on first use with the default values, which `options()` returns until RunFrames stores
// those of the run.
AppOptions& Current() { static AppOptions o; return o; }

// Succeeds only when the whole text is one number that fits an int: "12x" stops at the x and
// fails, and so does empty text. A minus sign is accepted, so callers check the range themselves.
bool ParseInt(const char* text, int& out) {
    auto [p, ec] = std::from_chars(text, text + std::char_traits<char>::length(text), out);
    return ec == std::errc() && *p == 0;
}
} // namespace

const AppOptions& Application::options() { return Current(); }

const char* Application::version() { return KORVELLA_VERSION; }

std::string Application::Usage(const std::string& program) {
    return "Usage: " + program + " [options]\n"
           "\n"
           "  --headless         run without a window or audio device, at a fixed frame time\n"
           "  --frames N         quit after N frames\n"
           "  --dt SECONDS       frame time of a headless run (default 1/60)\n"
           "  --data-dir DIR     keep saves, caches and preferences under DIR\n"
           "                     (default: the XDG data, cache and config folders)\n"
           "  --screenshot FILE  write the last frame as PNG (offscreen when headless)\n"
           "  --script FILE      play a session script (taps, waits, checks); exits 1 at\n"
           "                     the first step that cannot be carried out\n"
           "  --ui-dump FILE     write the UI shown at the end as JSON\n"
           "  --dev              enable the developer switches and hotkeys\n"
           "  --switch NAME      turn on one developer switch (with --dev; repeatable)\n"
           "  --verbose          log engine events (scene loads, object counts) to stderr\n"
           "  --help             show this text\n";
}

Application::ParseResult Application::ParseCommandLine(int argc, const char* const* argv, const std::string& program) {
    AppOptions o;
    // A refused command line gives the reason, then the usage text, with exit code 2. Help returns
    // the same text with 0.
    auto fail = [&](const std::string& why) { return ParseResult{std::nullopt, why + "\n\n" + Usage(program), 2}; };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps `i` past the value it takes, so the loop does not read that value as an option.
        // Null means the command line ended first.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--help" || a == "-h") return {std::nullopt, Usage(program), 0};
        else if (a == "--headless") o.headless = true;
        else if (a == "--dev") o.dev = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--frames") {
            const char* v = value();
            if (!v || !ParseInt(v, o.frames) || o.frames < 0) return fail("--frames needs a whole number of frames");
        } else if (a == "--dt") {
            const char* v = value();
            char* end = nullptr;
            float dt = v ? std::strtof(v, &end) : 0;
            // A missing value is tested first because `end` is then still null. Text left at `end`
            // refuses "0.5s". The range is written as a negated condition so that NaN, which fails
            // every comparison, is refused too.
            if (!v || *end || !(dt > 0 && dt <= 1)) return fail("--dt needs a frame time in seconds (0 < dt <= 1)");
            o.dt = dt;
            // Makes a windowed run use this fixed step as well, instead of measuring the clock.
            o.dtGiven = true;
        } else if (a == "--data-dir") {
            const char* v = value();
            if (!v || !*v) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (a == "--screenshot" || a == "--script" || a == "--ui-dump") {
            const char* v = value();
            if (!v || !*v) return fail(a + " needs a file name");
            (a == "--screenshot" ? o.screenshot : a == "--script" ? o.script : o.uiDump) = v;
        } else if (a == "--switch") {
            const char* v = value();
            if (!v || !*v) return fail("--switch needs the name of a developer switch");
            o.switches.push_back(v);
        } else {
            return fail("unknown option " + a);
        }
    }
    // Checked after the loop so that the order of options does not matter: `--switch NAME --dev`
    // is accepted.
    if (!o.switches.empty() && !o.dev) return fail("--switch works only with --dev");
    // `frames` starts at -1, so any value from 0 up means that the option was given.
    if (!o.script.empty() && o.frames >= 0) return fail("--frames cannot go with --script: the script ends the run (use its frames step)");
    return {o, "", 0};
}

int Application::Run(const AppOptions& options, const std::string& firstScene, void (*setUp)(const AppOptions&)) {
    // Damaged content ends the program with one line naming the file and the field.
    try {
        // When an AssetError arrives here, RunFrames has already been unwound, so the runtime and
        // its systems are gone before the error is logged. Other kinds of exception pass through.
        return RunFrames(options, firstScene, setUp);
    } catch (const AssetError& e) {
        Log::Error(e.what());
        return 1;
    }
}

int Application::RunFrames(const AppOptions& options, const std::string& firstScene, void (*setUp)(const AppOptions&)) {
    Current() = options;
    Log::verbose = options.verbose;
    // The root is set before Problem() and dataPath() are asked, so that both answer for the
    // folder given.
    if (!options.dataDir.empty()) Paths::UseRoot(options.dataDir);
    if (auto problem = Paths::Problem()) {
        Log::Error(*problem);
        return 1;
    }

    // A script is read whole before anything opens; what it writes stays in the data folder.
    std::optional<SessionScript> script;
    if (!options.script.empty()) {
        std::string error;
        script = SessionScript::Load(options.script, options.dataDir.empty() ? Paths::dataPath() : fs::path(options.dataDir), error);
        if (!script) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }

    // Declared before the runner below, so it is destroyed after it: the runner holds a pointer to
    // the display that the runtime owns.
    Runtime runtime;
    std::unique_ptr<Display> display;
    if (!options.headless) {
        display = Display::OpenWindow(options.width, options.height, "Korvella");
        if (!display) {
            Log::Error("No display available; run with --headless to play without a window");
            return 1;
        }
    } else {
        display = Display::OpenOffscreen(options.width, options.height);
        if (!display) return 1;
        display->drawEveryFrame = false;   // a screenshot draws its frame
    }
    // Ownership moves to the runtime here and `display` becomes empty; from now on use `screen`,
    // which lasts as long as the runtime.
    Display& screen = runtime.AddSystem(std::move(display));
    runtime.AddSystem(std::make_unique<RenderSystem>(&screen));   // cameras, then the UI
    runtime.AddSystem(std::make_unique<UISystem>());              // after the display has read input
    runtime.AddSystem(std::make_unique<PhysicsWorld>());
    runtime.AddSystem(std::make_unique<AudioSystem>(/*openDevice*/ !options.headless));
    if (options.dev) runtime.AddSystem(std::make_unique<DebugGui>(screen));   // over the frame and the UI
    Log::Engine(std::string("Started ") + (screen.windowed() ? "in a window" : "headless"));

    if (setUp) setUp(options);
    // Looked up only after `setUp`, so a scene registered there is found.
    if (!Runtime::SceneExists(firstScene)) {
        Log::Error("The first scene '" + firstScene + "' is not registered");
        return 1;
    }
    std::optional<ScriptRunner> runner;
    if (script) {
        runner.emplace(std::move(*script), &screen);
        screen.readWindowPointer = false;
        // A script refused here ends with 2 before any scene loads; a step that fails while
        // running gives 1 after the loop.
        if (std::string problem = runner->Check(); !problem.empty()) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            return 2;
        }
    }
    runtime.LoadScene(firstScene);

    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = double(SDL_GetPerformanceFrequency());
    float lastDt = 0;
    // A negative count never ends the loop by itself, so quitting or the script must; a count of 0
    // runs no frame.
    for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        // The runner hears how long the previous frame was, 0 before the first, and decides
        // whether another one runs.
        if (runner && runner->Next(lastDt) != ScriptRunner::Status::RunFrame) break;
        // Asked for before the frame runs, because the capture is made while that frame renders:
        // with `--frames 10` this happens at frame 9.
        if (!options.screenshot.empty() && options.frames >= 0 && frame == options.frames - 1)
            screen.CaptureNextFrame(options.screenshot);
        float dt = options.dt;
        if (screen.windowed() && !options.dtGiven) {
            Uint64 now = SDL_GetPerformanceCounter();
            dt = float(double(now - last) / frequency);
            last = now;
            // The clock was first read just before the loop, so the first measured interval would
            // be close to zero; an ordinary step is used instead.
            if (frame == 0) dt = 1.0f / 60.0f;
        }
        runtime.Frame(dt);
        lastDt = dt;
        if (Input::quitRequested()) {
            if (runner) runner->Stop("the program quit before the script ended");
            break;
        }
        if (screen.windowed() && Time::targetFrameRate > 0) {
            double spent = double(SDL_GetPerformanceCounter() - last) / frequency;
            double budget = 1.0 / Time::targetFrameRate;
            // With a target of 30 the budget is about 33.3 ms, so a frame that took 10 ms waits 23
            // ms, the fraction being dropped. When the clock sets `dt`, `last` was read before the
            // frame, so this wait is part of the next `dt`.
            if (spent < budget) SDL_Delay(Uint32((budget - spent) * 1000));
        }
    }
    int status = 0;
    if (runner && !runner->failure().empty()) {
        std::fprintf(stderr, "%s\n", runner->failure().c_str());
        status = 1;
    }
    // Runs that end by closing the window or with their script (no frame count) still leave
    // their picture.
    if (!options.screenshot.empty() && options.frames < 0) {
        // The loop has ended, so this draws once more without advancing the game.
        screen.CaptureNextFrame(options.screenshot);
        screen.Render();
    }
    // The snapshot is taken only when a file was named, and while the runtime still holds the UI.
    if (!options.uiDump.empty() && !Files::WriteAll(options.uiDump, UISnapshot::Take().ToJson())) {
        Log::Error("Could not write the UI dump " + options.uiDump);
        status = 1;
    }
    Log::Engine("Quit after " + std::to_string(Time::frameCount) + " frames, " + std::to_string(runtime.objectCount()) + " objects");
    return status;
}

} // namespace engine
