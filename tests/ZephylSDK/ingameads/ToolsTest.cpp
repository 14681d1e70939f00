/*
 * Tests the two scene editing tools. The ad tool, once marked dirty, rebuilds its mesh on the next
 * frame from its format and moves itself into the group of its texture id, creating that group
 * when needed and dropping the one it emptied; it can also snap to a surface in front of it. The
 * extractor splits chosen material slots of a mesh into separate objects by following shared
 * vertex indices. The ad tool works only while a static editing flag is set, so a fixture turns
 * that on and resets the tool's other static state around each test.
 */
#include "ZephylSDK/ingameads/surfaces/MeshUtils.h"
#include "ZephylSDK/ingameads/tools/ZephylInGameAdTool.h"
#include "ZephylSDK/ingameads/tools/ZephylSubMeshExtractor.h"
#include "ZephylSDK/support/InGameAdsTestKit.h"
#include "engine/core/Runtime.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

using namespace QuillfenZephylSDK;
using engine::GameObject;

namespace {

// Stands in for the editor: it switches editing on and answers material requests from a map, where
// an unknown path gives null. The loader hook captures this fixture, so the destructor has to
// clear it before the map goes away. The default format data is static and is reset at both ends,
// so no test sees the preview sizes of another.
struct EditingScene : ::testing::Test {
    engine::testing::World world;
    std::map<std::string, std::shared_ptr<engine::Material>> materials;
    EditingScene() {
        ZephylInGameAdTool::EditingScene = true;
        ZephylInGameAdTool::ResetDefaultFormatData();
        ZephylInGameAdTool::LoadMaterial = [this](const std::string& path) {
            auto it = materials.find(path);
            return it == materials.end() ? nullptr : it->second;
        };
    }
    ~EditingScene() override {
        ZephylInGameAdTool::EditingScene = false;
        ZephylInGameAdTool::LoadMaterial = nullptr;
        ZephylInGameAdTool::ResetDefaultFormatData();
    }
    // Only the width and height matter to the tests, since the tool takes its aspect from the
    // preview picture.
    void Preview(const char* path, int w, int h) {
        auto m = std::make_shared<engine::Material>();
        m->SetMainTexture(std::make_shared<engine::Texture>(w, h));
        materials[path] = m;
    }
    ZephylInGameAdTool& Tool(const char* name) {
        auto& tool = GameObject::Create(name).AddComponent<ZephylInGameAdTool>();
        tool.MarkDirty();
        // The tool reacts to being dirty on the next frame, so one is run here and the caller gets
        // a tool with its mesh and group in place.
        world.Frame();
        return tool;
    }
    static std::vector<std::string> GroupNames() {
        std::vector<std::string> names;
        for (auto* g : engine::Runtime::current().FindObjectsOfType<ZephylInGameAdGroup>()) names.push_back(g->gameObject().name);
        return names;
    }
};

glm::vec3 Size(const engine::Mesh& mesh) { return mesh.bounds().size(); }

} // namespace

TEST_F(EditingScene, TheToolShapesItsAdByFormatAndFilesItIntoTheGroupOfItsTextureId) {
    auto& fresh = Tool("Fresh");   // no preview picture: a square aspect
    ASSERT_TRUE(fresh.mesh());
    EXPECT_EQ(fresh.mesh()->vertices.size(), 4u);
    EXPECT_EQ(Size(*fresh.mesh()), glm::vec3(5, 5, 0));
    EXPECT_EQ(GroupNames(), std::vector<std::string>{"AdGroup_ZephylInGameAdTool_Landscape"});

    // The format data was already worked out without pictures for the first tool. Without this
    // reset the previews added below would have no effect.
    ZephylInGameAdTool::ResetDefaultFormatData();
    Preview(ZephylInGameAdTool::DefaultPreviewMaterialResourcePaths[0], 1024, 512);
    Preview(ZephylInGameAdTool::DefaultPreviewMaterialResourcePaths[1], 512, 1024);
    fresh.MarkDirty();
    world.Frame();
    // The longer side stays 5 and the other follows the picture: 1024 by 512 gives 5 by 2.5. The
    // portrait preview further down gives 2.5 by 5.
    EXPECT_EQ(Size(*fresh.mesh()), glm::vec3(5, 2.5f, 0));
    auto& other = Tool("Other");   // the same texture id: the same group
    EXPECT_EQ(GroupNames().size(), 1u);
    EXPECT_EQ(ZephylInGameAdTool::GetExistingAdGroupByTextureId("ZephylInGameAdTool_Landscape")->Ads.size(), 2u);

    other._format = ZephylInGameAdFormat::Portrait;
    other.MarkDirty();
    world.Frame();
    EXPECT_EQ(Size(*other.mesh()), glm::vec3(2.5f, 5, 0));
    fresh._format = ZephylInGameAdFormat::Square;
    fresh.MarkDirty();
    world.Frame();
    // The landscape group lost its last ad and went.
    EXPECT_EQ(GroupNames(), (std::vector<std::string>{"AdGroup_ZephylInGameAdTool_Portrait", "AdGroup_ZephylInGameAdTool_Square"}));

    other._format = ZephylInGameAdFormat::Custom;
    other.MarkDirty();
    world.Frame();
    auto* custom = ZephylInGameAdTool::GetExistingAdGroupByTextureId("MyTextureID");
    ASSERT_TRUE(custom);
    // The custom format has no preview material to hand to its new group, so the group starts
    // without one.
    EXPECT_FALSE(custom->Material);

    other._radius = 0.5f;   // fully bent: both edges, no flat middle
    other.MarkDirty();
    world.Frame();
    // Two bent edges of 32 segments with four vertices each: 2 * 32 * 4 = 256.
    EXPECT_EQ(other.mesh()->vertices.size(), size_t(8 * 32));
    GameObject::DestroyImmediate(&other.gameObject());
    // Destroying the tool takes its ad out of the group, and a group left without ads is removed
    // as it is after a format change.
    EXPECT_FALSE(ZephylInGameAdTool::GetExistingAdGroupByTextureId("MyTextureID"));
}

TEST_F(EditingScene, SnappingFindsTheSurfaceInFrontWithinFortyFiveDegrees) {
    auto& wall = GameObject::Create("Wall");
    wall.transform().SetPosition({0, 0, 20});
    wall.AddComponent<engine::MeshFilter>().mesh = MeshUtils::CreateQuadMesh({30, 30}, {0, 0}, {1, 1});
    auto& tool = Tool("Ad");
    EXPECT_EQ(tool.TrySnapToSurface(), TrySnapToSurfaceResult::Success);
    // The tool stops 0.01 in front of the wall, at 19.99, so that the two faces don't lie in the
    // same plane.
    EXPECT_NEAR(tool.transform().position().z, 20 - 0.01f, 1e-4);

    auto& lost = Tool("Lost");
    lost.transform().SetPosition({0, 0, 0});
    lost.transform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));   // facing away
    EXPECT_EQ(lost.TrySnapToSurface(), TrySnapToSurfaceResult::SurfaceNotFound);
    // A failed search leaves the tool where it was.
    EXPECT_EQ(lost.transform().position(), glm::vec3(0));

    // Added without being marked dirty and without a frame, so it has no mesh to measure from yet.
    auto& bare = GameObject::Create("Bare").AddComponent<ZephylInGameAdTool>();
    EXPECT_EQ(bare.TrySnapToSurface(), TrySnapToSurfaceResult::MissingMesh);
}

// Uses no fixture, so the editing flag is off: even a dirty tool builds neither a mesh nor a
// group.
TEST(ZephylInGameAdTool, DoesNothingWhileTheGameRuns) {
    engine::testing::World world;
    auto& tool = GameObject::Create("Ad").AddComponent<ZephylInGameAdTool>();
    tool.MarkDirty();
    world.Frames(2);
    EXPECT_FALSE(tool.mesh());
    EXPECT_TRUE(engine::Runtime::current().FindObjectsOfType<ZephylInGameAdGroup>().empty());
}

TEST(ZephylSubMeshExtractor, SplitsSelectedSlotsIntoPiecesAndKeepsTheRestTogether) {
    engine::testing::World world;
    engine::testing::LogCapture log;
    auto& object = GameObject::Create("Sign");
    auto& filter = object.AddComponent<engine::MeshFilter>();
    auto mesh = std::make_shared<engine::Mesh>();
    for (int q = 0; q < 4; ++q)   // four quads side by side, none sharing a vertex
        for (auto c : {glm::vec3(0, 0, 0), {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}) mesh->vertices.push_back(c + glm::vec3(float(q) * 2, 0, 0));
    filter.mesh = mesh;
    object.AddComponent<engine::MeshRenderer>();
    auto& slots = object.AddComponent<ZephylMultiMaterialMesh>();
    // Two triangles over the four vertices of quad q, with indices into the whole mesh: quad 2
    // gives 8, 9, 10, 8, 10, 11.
    auto quad = [](int q) { return std::vector<int>{q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3}; };
    std::vector<int> pair = quad(1);
    auto third = quad(2);
    pair.insert(pair.end(), third.begin(), third.end());
    // The middle slot holds two quads that share no index, so extracting it has to give two
    // pieces.
    slots.subMeshes = {quad(0), pair, quad(3)};
    for (const char* name : {"Frame", "Ad", "Back"}) {
        slots.materials.push_back(std::make_shared<engine::Material>());
        slots.materials.back()->name = name;
    }
    auto& extractor = object.AddComponent<ZephylSubMeshExtractor>();
    // A bit mask over the slots: 2 is bit 1, which selects the slot named Ad.
    extractor.MaterialFlags = 2;
    std::vector<ZephylSubMeshExtractor::ExtractSubMeshResult> results;
    extractor.ExtractSubMeshes(results);
    ASSERT_EQ(results.size(), 3u);
    // The slots that weren't selected come first, together in one object that still has a submesh
    // for each: Frame and Back, two quads with 8 vertices.
    EXPECT_EQ(results[0].SceneObject->name, "Sign_Frame_Back_SubMesh");
    EXPECT_EQ(results[0].Mesh->vertices.size(), 8u);
    EXPECT_EQ(results[0].SceneObject->GetComponent<ZephylMultiMaterialMesh>()->subMeshes.size(), 2u);
    EXPECT_EQ(results[1].SceneObject->name, "Sign_Ad_SubMesh_0");   // corners may meet; indices do not
    EXPECT_EQ(results[2].SceneObject->name, "Sign_Ad_SubMesh_1");
    EXPECT_EQ(results[2].Mesh->vertices.size(), 4u);
    // Each piece gets its own vertex list, so the indices 8 to 11 of the original mesh are
    // renumbered to 0 to 3.
    EXPECT_EQ(results[2].Mesh->triangles, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_FALSE(object.GetComponent<engine::MeshRenderer>()->enabled());

    slots.materials.push_back(nullptr);   // more slots than the mesh has
    // Bit 3 selects the fourth slot, which has a material but no submesh. It is logged and passed
    // over, and the one result is the object with everything that wasn't extracted.
    extractor.MaterialFlags = 8;
    results.clear();
    extractor.ExtractSubMeshes(results);
    EXPECT_TRUE(log.Contains("Material index 3 out of bounds."));
    EXPECT_EQ(results.size(), 1u);
}

TEST(ZephylSubMeshExtractor, ConnectedGroupsShareVertexIndices) {
    using E = ZephylSubMeshExtractor;
    EXPECT_EQ(E::GetConnectedTriangleGroups({}).size(), 1u);
    // The first and third triangles are joined by index 2 even though another triangle stands
    // between them in the list. The second shares no index with them and forms its own group.
    auto groups = E::GetConnectedTriangleGroups({0, 1, 2, 5, 6, 7, 2, 3, 4, 0, 1, 2});
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0], (std::vector<int>{0, 1, 2, 2, 3, 4}));   // the repeated triangle only once
    EXPECT_EQ(groups[1], (std::vector<int>{5, 6, 7}));
    std::vector<int> strip;   // a long chain: no deep recursion
    // Each triangle shares two indices with the next, so all 5000 belong to one group and the
    // search has to follow the chain from end to end.
    for (int i = 0; i < 5000; ++i) strip.insert(strip.end(), {i, i + 1, i + 2});
    EXPECT_EQ(E::GetConnectedTriangleGroups(strip).size(), 1u);
}
