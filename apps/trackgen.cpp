// trackgen EVENT --json FILE [--png FILE] [--placed FILE]
// trackgen ISLAND --level N --json FILE [--png FILE] [--placed FILE]
//
// Builds the track of an authored race event, as a race would (seed 1), and writes its road
// points as JSON and, on request, a picture of it: the road bands in their theme colours, the
// race line and the starting and finish lines. EVENT is an asset path such as
// "Events List/000 - Starting Rally"; with --level, the asset is an island variant such as
// "Islands/Variants/Sandbar Isle A" and N picks its level, counted from 0 as the save counts
// them (the last one is the boss). The picture is drawn here with SDL's software renderer,
// without a display. --placed writes what the content stages placed (objects, coins, pooled
// decoration, a summary of the crowd).
#include "game/core/data/ActiveDailyEvent.h"
#include "game/core/data/DailyEventData.h"
#include "game/menus/Island.h"
#include "game/track/CurveTrackCreator.h"
#include "game/track/RoadPointsJson.h"

#include "engine/core/Assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using namespace Korvella::Core;

namespace {

// Returns 2 so that main can print the text and exit with the bad-arguments code in one statement;
// --help discards that value and exits with 0.
int Usage() {
    std::fprintf(stderr, "usage: trackgen EVENT --json FILE [--png FILE] [--placed FILE]\n"
                         "       trackgen ISLAND --level N --json FILE [--png FILE] [--placed FILE]\n"
                         "  EVENT   an event asset path, e.g. \"Events List/000 - Starting Rally\"\n"
                         "  ISLAND  an island variant, e.g. \"Islands/Variants/Sandbar Isle A\"\n"
                         "  N       the island's level, counted from 0 (the last one is the boss)\n");
    return 2;
}

SDL_Color ToSdl(engine::Color c) {
    // Adding 0.5 rounds to nearest, so 0.5 becomes 128 and 1.0 stays 255. The clamp comes first
    // because a value outside the range of Uint8 cannot be converted reliably.
    auto channel = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// The constructor fixes the bounds, scale and pixel size, Save owns the SDL objects while it
// draws, and Map turns world positions into pixels for every shape. The creator is held by
// reference: it must outlive the picture, and its road points must stay unchanged until Save is
// done.
class Picture {
public:
    Picture(const CurveTrackCreator& creator) : creator_(creator) {
        const auto& points = creator.roadPoints;
        // Reading front() needs at least one road point; main checks this before it constructs a
        // Picture.
        minX_ = maxX_ = points.front().roadCenter.x;
        minY_ = maxY_ = points.front().roadCenter.y;
        for (auto& p : points) {
            // Width is taken from the outer world edges, with the left edge expected at the
            // smaller x; height is taken from the road centres.
            minX_ = std::min(minX_, p.worldEdgeLeft.x);
            maxX_ = std::max(maxX_, p.worldEdgeRight.x);
            minY_ = std::min(minY_, p.roadCenter.y);
            maxY_ = std::max(maxY_, p.roadCenter.y);
        }
        const float longest = 4000;
        // Four pixels per world unit, reduced when the longer side would pass 4000 pixels: a track
        // 500 long keeps 4, one 2000 long gets 4000 / 2000 = 2.
        scale_ = std::min(4.0f, longest / std::max(maxX_ - minX_, maxY_ - minY_));
        // The extra pixel holds the far edge: 500 units at scale 4 map to pixel 2000, which needs
        // a width of 2001.
        width_ = int((maxX_ - minX_) * scale_) + 1;
        height_ = int((maxY_ - minY_) * scale_) + 1;
    }

    bool Save(const std::string& file) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return Fail("surface");
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        if (!renderer) { SDL_FreeSurface(surface); return Fail("renderer"); }
        SDL_SetRenderDrawColor(renderer, 40, 40, 40, 255);
        SDL_RenderClear(renderer);
        Draw(renderer);
        // SDL may queue draw calls; presenting flushes them into the surface, so it has to come
        // before the PNG is written.
        SDL_RenderPresent(renderer);
        bool ok = IMG_SavePNG(surface, file.c_str()) == 0;
        // The renderer draws into the surface, so it is destroyed before the surface is freed.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        return ok || Fail("PNG");
    }

private:
    // World y grows upwards and picture y downwards, so maxY lands on row 0 and the track's lowest
    // point at the bottom.
    SDL_FPoint Map(float x, float y) const { return {(x - minX_) * scale_, (maxY_ - y) * scale_}; }

    // One band between two lines of the cross-section, from point to point.
    template <class Left, class Right, class Colour>
    void Band(std::vector<SDL_Vertex>& v, Left left, Right right, Colour colour) const {
        const auto& points = creator_.roadPoints;
        // Comparing i + 1 with the size avoids the unsigned wrap that size() - 1 would give for an
        // empty list. N points make N - 1 quads.
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const auto &a = points[i], &b = points[i + 1];
            // The nearer point colours the whole quad, so a theme change shows as a hard step, not
            // a blend.
            SDL_Color c = colour(a);
            glm::vec2 al = left(a), ar = right(a), bl = left(b), br = right(b);
            SDL_Vertex q[4] = {{Map(al.x, al.y), c, {0, 0}}, {Map(ar.x, ar.y), c, {0, 0}},
                               {Map(bl.x, bl.y), c, {0, 0}}, {Map(br.x, br.y), c, {0, 0}}};
            // Splits the quad into two triangles sharing the diagonal q[1] to q[2]; six vertices
            // are stored because the draw call uses no index list.
            v.insert(v.end(), {q[0], q[1], q[2], q[1], q[3], q[2]});
        }
    }

    void Draw(SDL_Renderer* renderer) const {
        auto theme = [](const CurveRoadPoint& p) -> const TrackThemeData& {
            // Stands in for points without a theme. It is static because the lambda returns a
            // reference to it.
            static const TrackThemeData none;
            return p.theme ? *p.theme : none;
        };
        using P = const CurveRoadPoint&;
        std::vector<SDL_Vertex> v;
        auto xy = [](glm::vec3 p) { return glm::vec2(p.x, p.y); };
        auto bg = [&](P p) { return ToSdl(theme(p).bgColor); };
        auto end = [&](P p) { return ToSdl(theme(p).roadEndColor); };
        auto edge = [&](P p) { return ToSdl(theme(p).roadEdgeColor); };
        auto road = [&](P p) { return ToSdl(theme(p).roadColor); };
        // Later triangles paint over earlier ones, so the order of the Band calls matters: the
        // track strip comes last and covers the road surface.
        Band(v, [&](P p) { return xy(p.worldEdgeLeft); }, [&](P p) { return xy(p.endRoadLeft); }, bg);
        Band(v, [&](P p) { return xy(p.endRoadRight); }, [&](P p) { return xy(p.worldEdgeRight); }, bg);
        Band(v, [&](P p) { return xy(p.endRoadLeft); }, [&](P p) { return xy(p.edgeRoadLeft); }, end);
        Band(v, [&](P p) { return xy(p.edgeRoadRight); }, [&](P p) { return xy(p.endRoadRight); }, end);
        Band(v, [&](P p) { return xy(p.edgeRoadLeft); }, [&](P p) { return xy(p.sideRoadLeft); }, edge);
        Band(v, [&](P p) { return xy(p.sideRoadRight); }, [&](P p) { return xy(p.edgeRoadRight); }, edge);
        Band(v, [&](P p) { return xy(p.sideRoadLeft); }, [&](P p) { return xy(p.sideRoadRight); }, road);
        Band(v, [&](P p) { return xy(p.trackPointLeft); }, [&](P p) { return xy(p.trackPointRight); },
             [&](P p) { return ToSdl(p.hasTarmac ? theme(p).tarmacColor : theme(p).dirtTrackColor); });
        // With no indices, each three vertices form a triangle; the null texture leaves just the
        // vertex colours.
        SDL_RenderGeometry(renderer, nullptr, v.data(), int(v.size()), nullptr, 0);

        // The race line, coloured from green (easy) to red (stress).
        const auto& points = creator_.roadPoints;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            float s = points[i].stress;
            // Expects stress from 0 to 1: 0.25 gives red 63 and green 191.
            SDL_SetRenderDrawColor(renderer, Uint8(255 * s), Uint8(255 * (1 - s)), 40, 255);
            SDL_FPoint a = Map(points[i].raceLine.x, points[i].raceLine.y);
            SDL_FPoint b = Map(points[i + 1].raceLine.x, points[i + 1].raceLine.y);
            SDL_RenderDrawLineF(renderer, a.x, a.y, b.x, b.y);
        }
        // Drawn after the race line so that both lines stay visible across it.
        Line(renderer, creator_.startingLine, {255, 255, 255, 255});
        Line(renderer, creator_.finishLine, {20, 20, 20, 255});
    }

    void Line(SDL_Renderer* renderer, const CurveTrackCreator::LineSprite& line, SDL_Color c) const {
        if (!line.placed) return;
        // The top edge uses y + 1 because Map flips y, making a the upper left corner and b the
        // lower right. The bar is 2 world units thick whatever size.y says.
        SDL_FPoint a = Map(line.position.x - line.size.x / 2, line.position.y + 1);
        SDL_FPoint b = Map(line.position.x + line.size.x / 2, line.position.y - 1);
        // Keeps the bar visible on long tracks: at scale 0.5 its 2 units would be 1 pixel high, so
        // it is raised to 2.
        SDL_FRect rect{a.x, a.y, std::max(1.0f, b.x - a.x), std::max(2.0f, b.y - a.y)};
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer, &rect);
    }

    bool Fail(const char* what) const {
        std::fprintf(stderr, "trackgen: could not write the picture (%s): %s\n", what, SDL_GetError());
        return false;
    }

    const CurveTrackCreator& creator_;
    float minX_, maxX_, minY_, maxY_, scale_;
    int width_, height_;
};

} // namespace

// Exits with 2 for bad arguments, 1 when the event, the build or an output fails, and 0 on
// success. Outputs are written in the order JSON, placed content, picture, so a late failure
// leaves the earlier files behind.
int main(int argc, char** argv) {
    std::string eventPath, jsonFile, pngFile, placedFile, levelText;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option given last without its value fails the i + 1 test, falls through the chain and
        // ends in Usage.
        if (arg == "--json" && i + 1 < argc) jsonFile = argv[++i];
        else if (arg == "--level" && i + 1 < argc) levelText = argv[++i];
        else if (arg == "--png" && i + 1 < argc) pngFile = argv[++i];
        else if (arg == "--placed" && i + 1 < argc) placedFile = argv[++i];
        else if (arg == "--help" || arg == "-h") return Usage(), 0;
        else if (!arg.empty() && arg[0] != '-' && eventPath.empty()) eventPath = arg;
        else return Usage();
    }
    if (eventPath.empty() || jsonFile.empty()) return Usage();
    // Level 0 is valid, so -1 marks an event given without --level.
    int level = -1;
    if (!levelText.empty()) {
        char* end = nullptr;
        long n = std::strtol(levelText.c_str(), &end, 10);
        // Text such as "3x" leaves end before the terminator and is refused; the upper limit also
        // keeps the later conversion to int in range.
        if (*end != '\0' || n < 0 || n > 1000) {
            std::fprintf(stderr, "trackgen: --level takes a level number from 0, not \"%s\"\n", levelText.c_str());
            return 2;
        }
        level = int(n);
    }

    // Declared outside the try block because the outputs below read the finished track from it.
    CurveTrackCreator creator;
    try {
        if (!engine::Assets::Exists(eventPath)) {
            std::fprintf(stderr, "trackgen: no event asset \"%s\" under %s\n", eventPath.c_str(),
                         engine::Assets::root().string().c_str());
            return 1;
        }
        if (level < 0) {
            creator.ChooseEvent(ActiveDailyEvent(engine::AssetRef<DailyEventData>(eventPath)));
        } else {
            auto island = engine::Assets::Read<Island>(eventPath);
            // Levels count from 0, so an island with 5 locations accepts 0 to 4.
            if (size_t(level) >= island.locations.size()) {
                std::fprintf(stderr, "trackgen: %s has levels 0 to %zu, not %d\n", eventPath.c_str(),
                             island.locations.size() - 1, level);
                return 1;
            }
            // As a race of the day's island builds it (the level's event, raced from a copy).
            creator.ChooseEvent(ActiveDailyEvent(island.locations[size_t(level)].eventData));
        }
        // Needs the event picked by ChooseEvent above; loading and building errors both end in the
        // handler below.
        creator.DoBoth();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "trackgen: %s\n", e.what());
        return 1;
    }

    std::ofstream json(jsonFile, std::ios::binary);
    json << RoadPointsJson(creator);
    // One test covers everything: a file that could not be opened has already put the stream in a
    // failed state, and flushing brings out late write errors.
    if (!json.flush()) {
        std::fprintf(stderr, "trackgen: could not write %s\n", jsonFile.c_str());
        return 1;
    }
    if (!placedFile.empty()) {
        std::ofstream placed(placedFile, std::ios::binary);
        placed << PlacedContentJson(creator);
        if (!placed.flush()) {
            std::fprintf(stderr, "trackgen: could not write %s\n", placedFile.c_str());
            return 1;
        }
    }
    if (!pngFile.empty()) {
        // Only the picture needs road points; the JSON has been written by now even for an empty
        // track.
        if (creator.roadPoints.empty()) {
            std::fprintf(stderr, "trackgen: the track has no road points to draw\n");
            return 1;
        }
        if (!Picture(creator).Save(pngFile)) return 1;
    }
    std::string what = level < 0 ? eventPath : eventPath + " level " + std::to_string(level);
    std::printf("%s: %zu road points, path %.1f long\n", what.c_str(), creator.roadPoints.size(),
                double(creator.pathComponent.length()));
    return 0;
}
