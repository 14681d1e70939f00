// What dresses the track: curbs along tarmac runs, transitions where the band changes, clouds
// and the fog.
#include "game/track/CurveTrackCreator.h"
#include "game/track/RoadPointsJson.h"
#include "game/track/render/Cloud.h"
#include "game/track/render/Curb.h"
#include "game/track/render/Fog.h"
#include "game/track/render/TarmacTransition.h"
#include "game/track/render/TrackTemplates.h"

#include "game/core/util/RNG.h"

#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/WorkerPool.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

using namespace Korvella::Core;
using engine::GameObject;

namespace {

// Checks the things laid along a track against values worked out by hand. The curb, transition and
// cloud tests take a short row of points from Points, make one object from its template with Make
// and call its Init; the fog test creates its object directly. The last two tests run
// CurveTrackCreator in a live world and compare what it spawned with the tarmac flags of its road
// points. The Dress fixture gives them a world and a theme, while the random stream is global, so
// tests that depend on it reseed it or measure the draws by difference. Points slants the track,
// 0.5 in x and 3 in y a point, with a band 4 wide.
std::vector<CurveRoadPoint> Points(int n, std::shared_ptr<const TrackThemeData> theme) {
    std::vector<CurveRoadPoint> points(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto& p = points[size_t(i)];
        p.index = i;
        p.trackPointLeft = {-2 + 0.5f * float(i), 3 * float(i), 0};
        p.trackPointRight = {2 + 0.5f * float(i), 3 * float(i), 0};
        p.endRoadLeft = {-5, float(i), -0.5f};
        p.endRoadRight = {5, float(i), -0.5f};
        p.theme = theme;
    }
    return points;
}

// Registration comes before the lookup and is repeated on each call, so it must stand being run
// more than once. A missing component throws, because a gtest ASSERT can't be used in a function
// that returns a value.
template <class T> T& Make(const std::string& templateName) {
    RegisterTrackTemplates();
    auto& object = GameObject::Instantiate(engine::Templates::Get(templateName), nullptr, templateName);
    T* component = object.GetComponent<T>();
    if (!component) throw std::logic_error(templateName + " has no component of the kind asked for");
    return *component;
}

// gtest builds a new fixture for each test, so neither the world nor the theme carries over. The
// world is declared first and so is destroyed last, after the fixture has let go of its theme
// pointer.
struct Dress : ::testing::Test {
    engine::testing::World world;
    std::shared_ptr<TrackThemeData> theme = [] {
        auto t = std::make_shared<TrackThemeData>();
        t->curbOne = {1, 1, 1, 1};
        t->curbTwo = {0.8f, 0.1f, 0.1f, 1};
        t->roadColor = {0.6f, 0.5f, 0.4f, 1};
        t->cloudsLayer1 = {1, 1, 1, 1};
        t->cloudsLayer2 = {0.9f, 0.9f, 0.8f, 1};
        t->cloudShadow = {0, 0, 0, 0.3f};
        return t;
    }();
};

} // namespace

TEST_F(Dress, CurbFollowsOneEdgeOfTheRunWithStripesForItsLength) {
    auto points = Points(4, theme);
    struct Case {
        const char* what;
        int from, to;
        bool left;
        size_t positions;
        float length;
    };
    // Neighbouring edge points are 0.5 apart in x and 3 in y, so a step is the square root of
    // 9.25, about 3.04. Three points make two steps, about 6.08.
    const float step = std::sqrt(0.5f * 0.5f + 3 * 3.0f);
    // The range takes in from and leaves out to: 0 to 3 is points 0, 1 and 2, and 2 to 2 is empty.
    // One point or none has length 0, yet the curb must still get its material.
    for (const Case& c : std::vector<Case>{{"three points, left", 0, 3, true, 3, 2 * step},
                                           {"one point", 2, 3, false, 1, 0},
                                           {"no point", 2, 2, true, 0, 0}}) {
        Curb& curb = Make<Curb>("Curb");
        curb.Init(points, c.from, c.to, c.left);
        auto& line = *curb.lineRenderer.get();
        ASSERT_EQ(line.positions.size(), c.positions) << c.what;
        if (c.positions > 0) {
            EXPECT_EQ(line.positions[0], c.left ? points[size_t(c.from)].trackPointLeft : points[size_t(c.from)].trackPointRight);
        }
        ASSERT_TRUE(line.sharedMaterial);
        // The tiling depends on the curb's own length, so writing it to a shared material would
        // restretch the stripes of the other curbs.
        EXPECT_NE(line.sharedMaterial, curb.material) << "each curb has its own copy";
        EXPECT_NEAR(line.sharedMaterial->GetFloat("_Tiling"), c.length * curb.tiling, 1e-4f) << c.what;
        // The colours cross over: the shader's first colour is the theme's second, and the other
        // way round.
        EXPECT_EQ(line.sharedMaterial->GetColor("_Color1"), theme->curbTwo);
        EXPECT_EQ(line.sharedMaterial->GetColor("_Color2"), theme->curbOne);
        EXPECT_EQ(line.sharedMaterial->shader, "Lines/Stripes");
    }
}

TEST_F(Dress, TransitionSpansTheTrackBandWithAFifthToSpare) {
    auto points = Points(3, theme);
    for (const char* name : {"Tarmac Transition A", "Tarmac Transition B"}) {
        TarmacTransition& t = Make<TarmacTransition>(name);
        t.Init(points[2]);
        EXPECT_EQ(glm::vec2(t.transform().position()), points[2].GetTrackPoint(0.5f)) << name;
        EXPECT_NEAR(t.transform().angle(), 90, 1e-3f);
        auto* sprite = t.spriteRenderer.get();
        ASSERT_TRUE(sprite->sprite) << name;
        EXPECT_EQ(sprite->color, theme->roadColor);
        // At 90 degrees the sprite's y side lies across the road, so its y size is the one
        // measured. The band is 4 wide, which makes the expected span 4.8.
        float across = sprite->sprite->bounds().size().y * t.transform().localScale.x;
        EXPECT_NEAR(across, 4 * 1.2f, 1e-4f) << name;
    }
}

// Where across the road, how high, which sprite: three draws in that order. Low clouds take
// the first cloud colour, clouds from height 5 up the second.
TEST_F(Dress, CloudDrawsItsPlaceHeightAndSpriteAndDrifts) {
    auto points = Points(1, theme);
    for (int seed = 1; seed <= 12; ++seed) {
        RNG::Init(seed);
        // These two must stay in this order, since they foretell the first two draws Init makes.
        float v = RNG::Value(), h = RNG::Range(4.0f, 8.0f);
        // Seeding again rewinds the stream, so Init gets the same v and h. Making the cloud must
        // draw nothing before Init, or the values would no longer match.
        RNG::Init(seed);
        Cloud& cloud = Make<Cloud>("Cloud");
        cloud.Init(points[0]);
        // The road ends at this point are x = -5 and 5, so a draw of 0.25 puts the cloud at -2.5.
        EXPECT_FLOAT_EQ(cloud.pos.x, -5 + 10 * v);
        EXPECT_FLOAT_EQ(cloud._cloudTransform->localPosition.z, -h);
        auto* body = cloud.cloudRenderer.get();
        EXPECT_EQ(body->color, h < 5 ? theme->cloudsLayer1 : theme->cloudsLayer2) << "height " << h;
        EXPECT_EQ(cloud.shadowRenderer->color, theme->cloudShadow);
        ASSERT_TRUE(body->sprite);
        // The shadow is the matching entry of the other list.
        size_t k = size_t(std::find(cloud.cloudSprites.begin(), cloud.cloudSprites.end(), body->sprite) - cloud.cloudSprites.begin());
        // A sprite that was not found leaves k at the length of cloudSprites. With lists of equal
        // length this check then stops the test before it indexes past the end.
        ASSERT_LT(k, cloud.cloudShadowSprites.size());
        EXPECT_EQ(cloud.shadowRenderer->sprite, cloud.cloudShadowSprites[k]);
    }
    Cloud& cloud = Make<Cloud>("Cloud");
    cloud.Init(points[0]);
    float x = cloud.pos.x;
    // x was read after Init, so the random starting place doesn't matter: sixty frames should
    // carry the cloud one moveSpeed towards -x.
    world.Frames(60);
    EXPECT_NEAR(cloud.transform().position().x, x - cloud.moveSpeed, 0.05f);
}

TEST_F(Dress, FogLayersRiseAndFade) {
    Fog& fog = Fog::Create();
    fog.Init({0.2f, 0.4f, 0.6f, 1}, {0.8f, 0.7f, 0.5f, 1});
    fog.Draw();
    // Four layers of 6 vertices and 12 indices each, which is four triangles a layer.
    ASSERT_EQ(fog.vertices.size(), 24u);
    ASSERT_EQ(fog.triangles.size(), 48u);
    const float alphas[] = {1, 0.8f, 0.6f, 0.4f};
    for (int layer = 0; layer < 4; ++layer) {
        // The first vertex of the layer. Layer 2 starts at vertex 12, with alpha 0.6, its ground
        // line at y = 1 and its top at y = 101.
        size_t b = size_t(layer) * 6;
        EXPECT_FLOAT_EQ(fog.colors[b].a, alphas[layer]);
        EXPECT_FLOAT_EQ(fog.colors[b].b, 0.6f);        // sky colour at the top
        EXPECT_FLOAT_EQ(fog.colors[b + 5].r, 0.8f);    // floor colour at the ground line
        EXPECT_FLOAT_EQ(fog.vertices[b + 4].y, 0.5f * float(layer));
        EXPECT_FLOAT_EQ(fog.vertices[b].y, 100 + 0.5f * float(layer));
        EXPECT_FLOAT_EQ(fog.vertices[b].z, 20);
        EXPECT_FLOAT_EQ(fog.vertices[b + 2].z, 10);
    }
    // Index 12 is the first of layer 1, so it must point at that layer's first vertex, 6, and not
    // back into layer 0.
    EXPECT_EQ(fog.triangles[12], 6);
    EXPECT_EQ(fog.meshFilter->mesh->vertices.size(), 24u);
    EXPECT_EQ(fog.meshRenderer->sortingLayerName, "Foreground");

    // Until a car binds it the fog stays where it was put; then it keeps 8 units ahead.
    fog.gameObject().SetActive(true);
    fog.transform().SetPosition({0, 3, 0});
    world.Frames(3);
    EXPECT_EQ(fog.transform().position().y, 3);
    EXPECT_FALSE(fog.meshRenderer->enabled());
    auto& car = GameObject::Create("Car");
    car.transform().SetPosition({1, 40, 0});
    fog.SetCar(car.transform());
    EXPECT_TRUE(fog.meshRenderer->enabled());
    // Binding the car moves the fog at once, with no frame run in between: 40 + 8 = 48. Later
    // moves of the car are followed only when a frame runs, as the next step checks.
    EXPECT_FLOAT_EQ(fog.transform().position().y, 48);
    car.transform().SetPosition({1, 45, 0});
    world.Frame();
    EXPECT_FLOAT_EQ(fog.transform().position().y, 53);
}

// In a scene, the generator lays a transition at every switch of the band and a pair of
// curbs along every tarmac run; off the scene it makes the same draws and no objects.
TEST_F(Dress, GeneratorLaysTransitionsAndCurbsInTheScene) {
    RegisterTrackTemplates();
    auto& creator = GameObject::Create("CurveTrackCreator").AddComponent<CurveTrackCreator>();
    world.Frame();   // wakes, starts and builds
    const auto& p = creator.roadPoints;
    ASSERT_FALSE(p.empty());
    size_t switches = 0, runs = 0;
    // Bands of dirt, dirt, tarmac, tarmac, dirt give two switches and one run. The two are counted
    // apart because tarmac at point 0 starts a run without a switch, and a run that reaches the
    // end of the track has no closing switch.
    for (size_t i = 0; i < p.size(); ++i) {
        if (i > 0 && p[i].hasTarmac != p[i - 1].hasTarmac) ++switches;
        if (p[i].hasTarmac && (i == 0 || !p[i - 1].hasTarmac)) ++runs;
    }
    ASSERT_GT(switches, 0u);
    EXPECT_EQ(creator.spawnedTarmacTransitions.size(), switches);
    EXPECT_EQ(creator.spawnedCurbs.size(), 2 * runs);
    for (GameObject* object : creator.spawnedCurbs) {
        auto* curb = object->GetComponent<Curb>();
        ASSERT_NE(curb, nullptr);
        ASSERT_FALSE(curb->lineRenderer->positions.empty());
        EXPECT_EQ(object->transform().parent(), &creator.transform());
    }
    // Each transition sits on the tarmac side of its switch.
    for (GameObject* object : creator.spawnedTarmacTransitions) {
        int at = creator.GetRoadPoint(object->transform().position().y);
        bool nearTarmac = false;
        // Tarmac within two points either way of the index found from the object's y is enough;
        // the bounds test keeps the window on the track.
        for (int d = -2; d <= 2; ++d)
            if (at + d >= 0 && at + d < int(p.size())) nearTarmac |= p[size_t(at + d)].hasTarmac;
        EXPECT_TRUE(nearTarmac);
    }

    // Not a component of any object, so no frame will wake or start it: the event has to be chosen
    // and the build called by hand. The stream isn't reseeded between the two builds, so equal
    // results show that a build doesn't depend on where the stream was left.
    CurveTrackCreator alone;
    alone.ChooseEvent(CurveTrackCreator::TutorialEvent());
    alone.DoBoth();
    EXPECT_TRUE(alone.spawnedTarmacTransitions.empty());
    EXPECT_TRUE(alone.spawnedCurbs.empty());
    // Making the transitions and curbs draws nothing: a helper draws the crowd meanwhile, and
    // the track, its content and the crowd are those built with no objects made.
    EXPECT_EQ(RoadPointsJson(alone), RoadPointsJson(creator));
    EXPECT_EQ(alone.crowdPeople, creator.crowdPeople);
    // The counter is a running total, so only the difference across a call means anything.
    uint64_t before = RNG::drawCount();
    alone.PlaceTarmacTransitions();
    EXPECT_EQ(RNG::drawCount() - before, switches) << "one template draw a switch";
    before = RNG::drawCount();
    alone.PlaceCurbs();
    EXPECT_EQ(RNG::drawCount() - before, 0u);
}

// The curbs' lines and materials are worked out over a pool: any number of threads gives the
// same curbs, in pairs (left, then right) along the runs in track order.
TEST_F(Dress, CurbsAreTheSameForAnyNumberOfThreads) {
    RegisterTrackTemplates();
    auto& creator = GameObject::Create("CurveTrackCreator").AddComponent<CurveTrackCreator>();
    world.Frame();   // wakes, starts and builds
    const auto& p = creator.roadPoints;
    std::vector<std::pair<int, int>> runs;
    for (int s = 0; s < int(p.size()); ++s) {
        // Goes on only at the first point of a run; the later points of the same run are skipped
        // here.
        if (!p[size_t(s)].hasTarmac || (s > 0 && p[size_t(s - 1)].hasTarmac)) continue;
        int e = s + 1;
        while (e < int(p.size()) && p[size_t(e)].hasTarmac) ++e;
        // The end is exclusive but held to the last index. With 10 points, tarmac on 2 to 4 gives
        // (2, 5) and three positions, while tarmac on 7 to 9 gives (7, 9) and two, leaving out the
        // track's last point.
        runs.emplace_back(s, std::min(e, int(p.size()) - 1));
    }
    ASSERT_GT(runs.size(), 4u) << "enough curbs for several slices";
    // Holds copies of the values, so a result can still be compared after the curbs have been
    // placed again. The defaulted comparison is exact, with no tolerance for the floats.
    struct Line {
        std::vector<glm::vec3> positions;
        float tiling;
        bool operator==(const Line&) const = default;
    };
    auto lines = [&] {
        std::vector<Line> made;
        for (GameObject* object : creator.spawnedCurbs) {
            auto& line = *object->GetComponent<Curb>()->lineRenderer.get();
            made.push_back({line.positions, line.sharedMaterial->GetFloat("_Tiling")});
        }
        return made;
    };
    const std::vector<Line> built = lines();   // by the track build, beside the crowd's draws
    auto curbs = [&](engine::WorkerPool& pool) {
        creator.PlaceCurbs(pool);
        return lines();
    };
    // No helper threads against seven; the work must come out bit for bit the same either way.
    engine::WorkerPool alone(0), many(7);
    const std::vector<Line> first = curbs(alone);
    EXPECT_EQ(curbs(many), first);
    EXPECT_EQ(built, first);
    // Curbs have been placed three times by now, so this size also shows that each placing
    // replaces the list and doesn't add to it.
    ASSERT_EQ(first.size(), 2 * runs.size());
    for (size_t k = 0; k < first.size(); ++k) {
        // Curbs 2k and 2k + 1 belong to run k: curb 5 is the right edge of run 2.
        auto [from, to] = runs[k / 2];
        ASSERT_EQ(first[k].positions.size(), size_t(to - from)) << "curb " << k;
        for (int j = from; j < to; ++j)
            EXPECT_EQ(first[k].positions[size_t(j - from)], k % 2 == 0 ? p[size_t(j)].trackPointLeft : p[size_t(j)].trackPointRight)
                << "curb " << k << ", point " << j;
    }
}
