// The tutorial's track built and shown as the race scene does it (the creator, the pools and
// the chunk renderer wired by ShowTrack), streamed as a probe stands in for the camera.
#include "game/track/render/TrackView.h"

#include "game/core/GameVars.h"
#include "game/core/dev/GameTests.h"
#include "game/core/pools/PoolManager.h"
#include "game/track/CurveTrackCreator.h"
#include "game/track/render/Cloud.h"
#include "game/track/render/Fog.h"
#include "game/track/objects/CoinWorld.h"
#include "game/track/render/TrackChunkRenderer.h"
#include "game/track/render/TrackRenderer.h"
#include "game/track/render/TrackSpriteShapeRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace Korvella::Core;
using engine::GameObject;

namespace {

class TrackStreaming : public ::testing::Test {
protected:
    // `extra` adds to the scene before the track (the developer switch board, say).
    void Open(std::function<void()> extra = {}) {
        engine::Scenes::Register("Test Track", [extra] {
            if (extra) extra();
            auto& camera = GameObject::Create("Main Camera");
            camera.tag = "MainCamera";
            camera.AddComponent<engine::Camera>();
            ShowTrack(GameObject::Create("CurveTrackCreator").AddComponent<CurveTrackCreator>());
        });
        world.LoadScene("Test Track");
        renderer = TrackRenderer::instance.get();
        ASSERT_NE(renderer, nullptr);
        probe = &GameObject::Create("Camera probe");   // after the load, which clears the scene
        renderer->cameraTransform = &probe->transform();
        world.Frames(2);   // frame 0 builds the track, frame 1 marks the scene initialised
        ASSERT_TRUE(GameVars::sceneInitialised);
        ASSERT_GT(renderer->renderedChunks.size(), 20u);
    }
    void LookAt(float y) {
        probe->transform().SetPosition({0, y, 0});
        world.Frame();
    }
    // The pooled objects each chunk holds, by pool kind.
    static std::map<PoolId, int> Held(const TrackChunkRenderer& chunk) {
        std::map<PoolId, int> held;
        for (auto& ref : chunk.objects)
            if (auto* obj = ref.lock()) ++held[obj->poolId];
        return held;
    }

    engine::testing::World world;
    GameObject* probe = nullptr;
    TrackRenderer* renderer = nullptr;
};

} // namespace

TEST_F(TrackStreaming, ChunksSwitchOnWithinTenUnitsAheadAndBehind) {
    engine::testing::LogCapture log;
    Open();
    const float y = renderer->renderedChunks[8].myY;
    struct Case {
        const char* what;
        float camY;
        bool on;
    };
    for (const Case& c : std::vector<Case>{{"camera on the chunk", y, true},
                                           {"chunk 9.9 ahead", y - 9.9f, true},
                                           {"chunk 10.1 ahead", y - 10.1f, false},
                                           {"chunk 9.9 behind", y + 9.9f, true},
                                           {"chunk 10.1 behind", y + 10.1f, false},
                                           {"camera far down the track", y + 400, false},
                                           {"camera along a bend", renderer->renderedChunks[60].myY, false}}) {
        LookAt(c.camY);
        const RenderChunk& chunk = renderer->renderedChunks[8];
        EXPECT_EQ(chunk.isRendered, c.on) << c.what;
        EXPECT_EQ(chunk.trackChunkRenderer->gameObject().activeSelf(), c.on) << c.what;
        // Every chunk follows the same rule.
        for (const RenderChunk& other : renderer->renderedChunks) {
            float diff = other.myY - c.camY;
            EXPECT_EQ(other.isRendered, diff > -10 && diff < 10) << c.what << ", chunk at " << other.myY;
        }
    }
    // The walls of every chunk switched on went into the physics world without a complaint.
    LookAt(y);
    auto* walls = renderer->renderedChunks[8].trackChunkRenderer->worldEdgeLeftPoly.get();
    EXPECT_GT(walls->shapeCount(), 0) << "the left wall has no convex pieces";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << (log.lines.empty() ? "" : log.lines.back().text);
}

// A chunk's object, meshes, skid marks and clouds are made the first time it switches on, from
// what the track build drew, and the same object serves every later switch-on.
TEST_F(TrackStreaming, ChunksAreMadeWhenFirstSwitchedOnAndKept) {
    Open();
    for (const RenderChunk& chunk : renderer->renderedChunks) {
        EXPECT_EQ(chunk.made, chunk.isRendered);
        EXPECT_EQ(chunk.trackChunkRenderer.get() != nullptr, chunk.isRendered);
    }
    size_t cloudsDrawn = 0;
    for (const TrackChunkData& data : renderer->chunkDataList) cloudsDrawn += data.clouds.size();
    EXPECT_GT(cloudsDrawn, renderer->chunkDataList.size() / 2) << "the build draws the clouds of every chunk";

    const size_t c = 60;
    const TrackChunkData& data = renderer->chunkDataList[c];
    const std::vector<CloudPlacement> drawn = data.clouds;
    LookAt(renderer->renderedChunks[c].myY);
    TrackChunkRenderer* made = renderer->renderedChunks[c].trackChunkRenderer.get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->trackChunkData, &data);
    // Seventeen quads a segment: seven of road, four of world edge, four raised, two of side.
    const size_t segments = data.roadPoints.size();
    EXPECT_EQ(made->meshFilter->mesh->vertices.size(), segments * 7 * 6);
    EXPECT_EQ(made->edgeMeshFilter->mesh->vertices.size(), segments * 4 * 6);
    EXPECT_EQ(made->edgeRaisedMeshFilter->mesh->vertices.size(), segments * 4 * 6);
    EXPECT_EQ(made->edgeSideMeshFilter->mesh->vertices.size(), segments * 2 * 6);
    EXPECT_EQ(made->meshFilter->mesh->vertices.back(), renderer->chunkDataList[c + 1].roadPoints.front().edgeRoadRight)
        << "the last segment ends at the seam with the next chunk";
    EXPECT_TRUE(data.meshData.vertices.empty()) << "the lists moved into the mesh";
    EXPECT_EQ(made->gameObject().GetComponentsInChildren<TrackSpriteShapeRenderer>(true).size(), data.spriteShapes.size());
    auto clouds = made->gameObject().GetComponentsInChildren<Cloud>(true);
    ASSERT_EQ(clouds.size(), drawn.size());
    for (size_t i = 0; i < clouds.size(); ++i) {
        const CurveRoadPoint& under = data.roadPoints[size_t(drawn[i].roadPoint)];
        EXPECT_FLOAT_EQ(clouds[i]->pos.y, under.endRoadLeft.y + (under.endRoadRight.y - under.endRoadLeft.y) * drawn[i].across);
        EXPECT_FLOAT_EQ(clouds[i]->_cloudTransform->localPosition.z, -drawn[i].height);
    }

    LookAt(renderer->renderedChunks[c].myY + 400);
    LookAt(renderer->renderedChunks[c].myY);
    EXPECT_EQ(renderer->renderedChunks[c].trackChunkRenderer.get(), made);
    EXPECT_EQ(made->gameObject().GetComponentsInChildren<Cloud>(true).size(), drawn.size());
}

TEST_F(TrackStreaming, ChunksTakeBollardsAndFencesAndGiveThemBackWhenSwitchedOff) {
    Open();
    const float y = renderer->renderedChunks[8].myY;
    LookAt(y);
    std::vector<TrackChunkRenderer*> on;
    for (const RenderChunk& chunk : renderer->renderedChunks)
        if (chunk.isRendered) on.push_back(chunk.trackChunkRenderer.get());
    ASSERT_GE(on.size(), 2u);
    std::vector<PooledObject*> lent;
    for (TrackChunkRenderer* chunk : on) {
        // Ten bollards and ten fences a side: one of each for every pair of bollard points.
        auto held = Held(*chunk);
        EXPECT_EQ(held[PoolId::Bollard], 20);
        EXPECT_EQ(held[PoolId::Fence], 20);
        for (auto& ref : chunk->objects) {
            PooledObject* obj = ref.get();
            EXPECT_TRUE(obj->inUse);
            EXPECT_EQ(obj->chunkID, chunk->trackChunkData->chunkId);
            lent.push_back(obj);
        }
    }

    LookAt(y + 400);
    for (TrackChunkRenderer* chunk : on) EXPECT_TRUE(chunk->objects.empty());
    int stillLent = 0;
    for (PooledObject* obj : lent) stillLent += obj->inUse;
    // What is lent now belongs to the chunks around the new camera position, which may reuse
    // some of the same copies; none of those chunks is one of the old ones.
    int lentToNew = 0;
    for (const RenderChunk& chunk : renderer->renderedChunks)
        if (chunk.isRendered)
            for (auto& ref : chunk.trackChunkRenderer->objects)
                for (PooledObject* obj : lent) lentToNew += ref.get() == obj;
    EXPECT_EQ(stillLent, lentToNew);

    // Back again, once the far chunks have given theirs back: the old chunks take copies anew.
    LookAt(-1000);
    LookAt(y);
    for (TrackChunkRenderer* chunk : on) EXPECT_EQ(Held(*chunk)[PoolId::Bollard], 20);
}

TEST_F(TrackStreaming, RenderAllKeepsEveryChunkOn) {
    Open();
    renderer->renderAll = true;
    LookAt(-1000);
    for (const RenderChunk& chunk : renderer->renderedChunks) EXPECT_TRUE(chunk.isRendered);
}

TEST_F(TrackStreaming, NoFencesOnAndroidNorInZombieMode) {
    struct Case {
        const char* what;
        std::string platform;
        bool zombieMode;
    };
    for (const Case& c : std::vector<Case>{{"Android", "Android", false}, {"zombie mode", "LinuxPlayer", true}}) {
        engine::DeviceInfo device = engine::Platform::device();
        engine::DeviceInfo changed = device;
        changed.platform = c.platform;
        engine::Platform::Set(changed);
        Open([zombie = c.zombieMode] { GameObject::Create("GameTests").AddComponent<GameTests>().zombieMode = zombie; });
        LookAt(renderer->renderedChunks[8].myY);
        for (const RenderChunk& chunk : renderer->renderedChunks)
            if (chunk.isRendered) {
                EXPECT_EQ(Held(*chunk.trackChunkRenderer.get())[PoolId::Bollard], 0) << c.what;
                EXPECT_EQ(Held(*chunk.trackChunkRenderer.get())[PoolId::Fence], 0) << c.what;
            }
        engine::Platform::Set(device);
    }
}

TEST_F(TrackStreaming, FogIsColouredByTheFirstChunkAndKeepsAheadOfTheStartLine) {
    Open();
    Fog* fog = Fog::instance.get();
    ASSERT_NE(fog, nullptr);
    EXPECT_TRUE(fog->gameObject().activeSelf());
    const TrackThemeData& first = *renderer->chunkDataList[0].theme;
    EXPECT_EQ(fog->skyColor, first.fogSkyColor1);
    EXPECT_EQ(fog->floorColor, first.fogFloorColor);
    EXPECT_EQ(fog->vertices.size(), 24u);
    world.Frame();
    ASSERT_TRUE(fog->gotCar);
    EXPECT_FLOAT_EQ(fog->transform().position().y, fog->carTransform->position().y + 8);
    // The camera's background is the first road point's theme.
    EXPECT_EQ(engine::Camera::main()->backgroundColor, renderer->chunkDataList[0].roadPoints[0].theme->bgColor);
}

TEST_F(TrackStreaming, WhatLeftItsChunkByItselfIsNotGivenBackOrDestroyedTwice) {
    engine::testing::LogCapture log;
    Open();
    const float y = renderer->renderedChunks[8].myY;
    LookAt(y);
    TrackChunkRenderer* chunk = renderer->renderedChunks[8].trackChunkRenderer.get();
    auto* pools = PoolManager::instance.get();
    ASSERT_NE(pools, nullptr);

    // A spanner this chunk lent went back to its pool when it was picked up, and another chunk
    // took it since; a coin that was taken stays lent with no chunk; a sign smashed itself.
    PooledObject* spanner = nullptr;
    ASSERT_TRUE(pools->GetFromPool(PoolId::Spanner, spanner));
    chunk->objects.emplace_back(spanner);
    spanner->inUse = false;
    spanner->chunkID = -1;
    PooledObject* again = nullptr;
    ASSERT_TRUE(pools->GetFromPool(PoolId::Spanner, again));
    ASSERT_EQ(again, spanner);
    spanner->chunkID = 999;
    PooledObject* coin = nullptr;
    ASSERT_TRUE(pools->GetFromPool(PoolId::Coin, coin));
    chunk->objects.emplace_back(coin);
    coin->chunkID = -1;
    auto& sign = GameObject::Create("Smashed Sign", &chunk->transform());
    chunk->spawnedObjects.emplace_back(&sign);
    GameObject::Destroy(&sign);

    chunk->Deactivate();
    EXPECT_TRUE(spanner->inUse) << "the other chunk's spanner stays lent";
    EXPECT_FALSE(coin->inUse) << "the taken coin goes back";
    world.Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << (log.lines.empty() ? "" : log.lines.back().text);
}

TEST_F(TrackStreaming, CoinsTakenBeforeComeBackWholeWhenTheirChunkIsSwitchedOnAgain) {
    GameVars::isDemoScene = false;   // the demo race behind the menus has no coins
    Open();
    // The chunks near the first coins, switched on.
    float coinY = 0;
    for (const TrackChunkData& chunk : renderer->chunkDataList) {
        for (const auto& pooled : chunk.placedPooledObjectData)
            if (pooled.poolId == PoolId::Coin) coinY = pooled.position.y;
        if (coinY != 0) break;
    }
    ASSERT_NE(coinY, 0) << "the track has coins";
    LookAt(coinY);
    std::vector<CoinWorld*> coins;
    for (const RenderChunk& chunk : renderer->renderedChunks)
        if (chunk.isRendered)
            for (auto& ref : chunk.trackChunkRenderer->objects)
                if (auto* coin = dynamic_cast<CoinWorld*>(ref.get())) coins.push_back(coin);
    ASSERT_FALSE(coins.empty());
    // Taken by a car: hidden, no trigger, no chunk.
    for (CoinWorld* coin : coins) {
        coin->got = true;
        coin->chunkID = -1;
        coin->cc.lock()->SetEnabled(false);
        coin->_child.lock()->SetActive(false);
    }
    LookAt(coinY + 400);   // their chunks switch off and hand them back
    for (CoinWorld* coin : coins) EXPECT_FALSE(coin->inUse);
    LookAt(-1000);
    LookAt(coinY);   // and take coins again, from the same pool
    int lent = 0;
    for (const RenderChunk& chunk : renderer->renderedChunks)
        if (chunk.isRendered)
            for (auto& ref : chunk.trackChunkRenderer->objects)
                if (auto* coin = dynamic_cast<CoinWorld*>(ref.get())) {
                    ++lent;
                    EXPECT_FALSE(coin->got);
                    EXPECT_TRUE(coin->cc.lock()->enabled());
                    EXPECT_TRUE(coin->_child.lock()->activeSelf());
                }
    EXPECT_EQ(lent, int(coins.size()));
    GameVars::isDemoScene = true;
}
