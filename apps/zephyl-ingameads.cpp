// The SDK's in-game ads harness: the sample scene in a window (or headless, with a
// screenshot), and the editing tools run headless over a small scene.
//
//   zephyl-ingameads sample [--headless --frames N --screenshot FILE ...]   loads the test ads at once
//   zephyl-ingameads place [landscape|portrait|square] [SIZE] [RADIUS] [ANGLE] [convex|concave]
//   zephyl-ingameads extract [MATERIAL_FLAGS] [separate|combined]
#include "ZephylSDK/core/ZephylConnectInternal.h"
#include "ZephylSDK/ingameads/sample/InGameAdSampleDirector.h"
#include "ZephylSDK/ingameads/sample/InGameAdsSampleScene.h"
#include "ZephylSDK/ingameads/surfaces/MeshUtils.h"
#include "ZephylSDK/ingameads/tools/ZephylInGameAdTool.h"
#include "ZephylSDK/ingameads/tools/ZephylSubMeshExtractor.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/testing/World.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace QuillfenZephylSDK;
using engine::GameObject;

namespace {

// Presses the sample's Load button on its first frame.
class LoadAtStart final : public engine::Behaviour {
protected:
    void Start() override {
        // FindObjectOfType can come back null, and then nothing is pressed and the scene just runs
        // on.
        if (auto* director = engine::Runtime::current().FindObjectOfType<InGameAdSampleDirector>()) director->OnLoadInGameAds();
    }
};

// The caller passes argc and argv moved on by one, so argv[0] is "sample" and the engine's parser
// sees only the options after it. When parsing yields no options, its message and exit code are
// passed on, with code 0 going to stdout and any other to stderr.
int Sample(int argc, char** argv) {
    auto parsed = engine::Application::ParseCommandLine(argc, argv, "zephyl-ingameads sample");
    if (!parsed.options) {
        std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    // The scene name given to Run is the same one registered inside the callback, so the two
    // strings must change together.
    return engine::Application::Run(*parsed.options, "InGameAdsSampleHarness", [](const engine::AppOptions&) {
        InGameAdsSampleScene::Register();
        engine::Scenes::Register("InGameAdsSampleHarness", [] {
            // Build runs before the LoadAtStart object is made, so the director it looks for
            // should already be in the scene when Start is called.
            InGameAdsSampleScene::Build();
            GameObject::Create("LoadAtStart").AddComponent<LoadAtStart>();
        });
    });
}

// The fallback covers only an argument that is absent. Text that is no number reads as 0 through
// atof, so a SIZE of "abc" becomes 0 and is then raised to MinSize by the clamp in Place.
float Number(char** argv, int argc, int i, float fallback) { return i < argc ? float(std::atof(argv[i])) : fallback; }

// Unlike Sample, this gets the whole command line, so FORMAT is argv[2] and BEND is argv[6]. The
// arguments go by position: to give an angle, the size and radius must be given too.
int Place(int argc, char** argv) {
    engine::testing::World world;
    // This flag is static, so it outlives the world. It is set before the tool is created and put
    // back before returning.
    ZephylInGameAdTool::EditingScene = true;
    auto& wall = GameObject::Create("Wall");
    // The wall stands 12 units along z from the origin, which gives the tool a surface to snap to.
    wall.transform().SetPosition({0, 0, 12});
    wall.AddComponent<engine::MeshFilter>().mesh = MeshUtils::CreateQuadMesh({40, 40}, {0, 0}, {1, 1});
    auto& tool = GameObject::Create("Ad").AddComponent<ZephylInGameAdTool>();
    const std::string format = argc > 2 ? argv[2] : "landscape";
    // An unknown format falls through to Landscape without an error, and "custom" is accepted as
    // well.
    tool._format = format == "portrait" ? ZephylInGameAdFormat::Portrait
                   : format == "square" ? ZephylInGameAdFormat::Square
                   : format == "custom" ? ZephylInGameAdFormat::Custom
                                        : ZephylInGameAdFormat::Landscape;
    tool._size = std::clamp(Number(argv, argc, 3, 5), ZephylInGameAdTool::MinSize, ZephylInGameAdTool::MaxSize);
    tool._radius = std::clamp(Number(argv, argc, 4, 0), ZephylInGameAdTool::MinRadius, ZephylInGameAdTool::MaxRadius);
    tool._angle = std::clamp(Number(argv, argc, 5, 90), ZephylInGameAdTool::MinAngle, ZephylInGameAdTool::MaxAngle);
    tool._bend = argc > 6 && std::string(argv[6]) == "concave" ? ZephylInGameAdBend::Concave : ZephylInGameAdBend::Convex;
    // The fields above are written directly, so the tool is marked dirty and given one frame
    // before its mesh is read.
    tool.MarkDirty();
    world.Frame();
    // Snapping comes before the position is read, so the printed position includes any move it
    // made. A failed snap still exits with 0; the caller has to look at the "snap" field, printed
    // as 0 or 1.
    auto snap = tool.TrySnapToSurface();
    const auto size = tool.mesh()->bounds().size();
    const auto position = tool.transform().position();
    auto groups = ZephylInGameAdTool::GetCurrentAdGroupsForAd(tool.gameObject());
    std::printf("{\"vertices\":%zu,\"size\":[%g,%g,%g],\"snap\":%d,\"position\":[%g,%g,%g],\"group\":\"%s\"}\n", tool.mesh()->vertices.size(),
                double(size.x), double(size.y), double(size.z), int(snap), double(position.x), double(position.y), double(position.z),
                groups.empty() ? "" : groups[0]->gameObject().name.c_str());
    ZephylInGameAdTool::EditingScene = false;
    return 0;
}

// Builds one mesh of four quads shared out over three material slots, runs the extractor on it and
// prints a line for each result. No results means no output, still with exit code 0.
int Extract(int argc, char** argv) {
    engine::testing::World world;
    auto& object = GameObject::Create("Sign");
    auto mesh = std::make_shared<engine::Mesh>();
    auto& slots = object.AddComponent<ZephylMultiMaterialMesh>();
    for (int q = 0; q < 4; ++q) {   // four quads, slot q % 3
        // Indices count from the vertices already present. For q = 3, o is 12, the quad is shifted
        // to x = 6, and 12,13,14,12,14,15 go to slot 0, which already holds quad 0. Slots 1 and 2
        // get one quad each.
        int o = int(mesh->vertices.size());
        for (auto c : {glm::vec3(0, 0, 0), {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}) mesh->vertices.push_back(c + glm::vec3(float(q) * 2, 0, 0));
        slots.subMeshes.resize(3);
        auto& list = slots.subMeshes[size_t(q % 3)];
        list.insert(list.end(), {o, o + 1, o + 2, o, o + 2, o + 3});
    }
    // Materials are pushed in slot order, so Frame belongs to slot 0, Ad to slot 1 and Back to
    // slot 2.
    for (const char* name : {"Frame", "Ad", "Back"}) {
        slots.materials.push_back(std::make_shared<engine::Material>());
        slots.materials.back()->name = name;
    }
    object.AddComponent<engine::MeshFilter>().mesh = mesh;
    object.AddComponent<engine::MeshRenderer>();
    auto& extractor = object.AddComponent<ZephylSubMeshExtractor>();
    extractor.MaterialFlags = argc > 2 ? std::atoi(argv[2]) : 1;
    // Only the exact word "combined" clears the flags. "separate", or anything else, leaves the
    // extractor's own default in place.
    if (argc > 3 && std::string(argv[3]) == "combined") extractor.Flags = ExtractSubMeshFlags::None;
    std::vector<ZephylSubMeshExtractor::ExtractSubMeshResult> results;
    extractor.ExtractSubMeshes(results);
    // The triangles list holds three indices per triangle, so two quads with 12 indices print as 4
    // triangles.
    for (auto& r : results) std::printf("%s %zu vertices %zu triangles\n", r.SceneObject->name.c_str(), r.Mesh->vertices.size(), r.Mesh->triangles.size() / 3);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    // Only Sample gets shifted arguments; the other two commands count from the program name.
    if (command == "sample") return Sample(argc - 1, argv + 1);
    if (command == "place") return Place(argc, argv);
    if (command == "extract") return Extract(argc, argv);
    std::fputs("usage: zephyl-ingameads sample [engine options] | place [FORMAT SIZE RADIUS ANGLE BEND] | extract [MATERIAL_FLAGS separate|combined]\n",
               command.empty() || command == "--help" ? stdout : stderr);
    // No command or --help counts as a request for help and exits with 0; an unknown command exits
    // with 2.
    return command.empty() || command == "--help" ? 0 : 2;
}
