/*
 * Turns the event's counts into a placed and started field of cars. Place shuffles and fills
 * aiCars, marks each car's role by its position in that list, and later steps pick cars by those
 * marks. Rivals, opponents and the player are placed from the grid list, drones in a separate pass
 * over the road points. The creator's event, player, lines and road points must be ready before
 * the call.
 */
#include "game/race/StartingGrid.h"

#include "game/core/GameSettings.h"
#include "game/core/GameVars.h"
#include "game/core/MasterManager.h"
#include "game/core/util/RNG.h"
#include "game/core/util/Ulvo.h"
#include "game/race/Car.h"
#include "game/track/CurveTrackCreator.h"
#include "game/track/zombies/ZombieManager.h"

#include "engine/core/Math.h"

#include <limits>
#include <stdexcept>

namespace Korvella::Core {
namespace {

using engine::Mathf::Clamp01;

// Writes both copies of the position, so the car's own field agrees with its transform at once.
void Put(Car& car, glm::vec3 at) {
    car.transform().SetPosition(at);
    car.position = at;
}

// v runs from 0 at the left edge to 1 at the right: with edges at x -5 and 5, 0.7 gives x 2.
// Height is dropped to 0.
glm::vec3 AcrossTheRoad(const CurveRoadPoint& p, float v) {
    glm::vec3 at = p.endRoadLeft + (p.endRoadRight - p.endRoadLeft) * v;
    return {at.x, at.y, 0};
}

} // namespace

void StartingGrid::Place(CurveTrackCreator& creator) {
    const DailyEvent& event = creator.eventData->data;
    auto& aiCars = creator.aiCars;
    Car& player = *creator.player;
    auto* settings = GameSettings::instance.lock();
    // Without a settings object the race gets a standing start.
    const bool rollingStart = settings && settings->rollingStart;

    // 1. Zombie mode's queue starts empty.
    if (auto* zombies = creator.zombieManager.lock()) zombies->Init();

    // 2, 3. Shuffle the scene's cars, then add more from the template up to the counts.
    Ulvo::ShuffleList(aiCars);
    // A negative sum becomes 0 first, as the cast to size_t would turn it into a huge count.
    const size_t wanted = size_t(std::max(0, event.rivalCount + event.opponentCount + event.droneCount));
    while (aiCars.size() < wanted) {
        // New cars take their parent from the first one, so the list can't grow from empty. With
        // no cars wanted, an empty list is accepted.
        if (aiCars.empty() || !creator.carTemplate)
            throw std::logic_error("the race scene needs a computer car to add more like it");
        Car* added = creator.carTemplate(aiCars.front()->transform().parent());
        added->autoDrive = true;
        aiCars.push_back(added);
    }

    // 4, 5. Roles and names; rivals and opponents start now, drones when they are placed.
    int rivals = event.rivalCount, opponents = event.opponentCount;
    for (Car* car : aiCars) {
        car->transform().SetSiblingIndex(std::numeric_limits<int>::max());   // the last child
        // Every car is switched off here, so one that no later step activates stays out of the
        // race.
        car->gameObject().SetActive(false);
        car->isRival = car->isDrone = car->isLastCar = false;
        if (rivals > 0) {
            car->isRival = true;
            --rivals;
        } else if (opponents > 0) {
            car->isOpponent = true;
            --opponents;
        } else {
            // Cars beyond the event's counts land here too; step 11 starts only droneCount of them
            // and the rest stay inactive.
            car->isDrone = true;
        }
    }
    for (Car* car : aiCars) {
        if (car->isRival) car->gameObject().name = "RIVAL";
        else if (car->isDrone) car->gameObject().name = "DRONE";
        else car->gameObject().name = "OPPONENT";
        if (car->isDrone) continue;
        car->gameObject().SetActive(true);
        car->StartCar();
    }

    // 6. The grid: rivals, then opponents, with the player in its place unless rolling.
    std::vector<Car*> grid;
    for (Car* car : aiCars)
        if (car->isRival) grid.push_back(car);
    for (Car* car : aiCars)
        if (car->isOpponent && !car->isRival) grid.push_back(car);
    if (!rollingStart) {
        // playerPos counts from 1, and -1 means last. With five cars, 3 inserts the player at
        // index 2, while 6 or more puts it at the end; 0 is treated as 1.
        if (event.playerPos == -1 || event.playerPos - 1 >= int(grid.size())) grid.push_back(&player);
        else grid.insert(grid.begin() + std::max(0, event.playerPos - 1), &player);
        for (Car* car : aiCars)
            if (car->isDrone) grid.push_back(car);
    }

    // 7, 8.
    glm::vec3 start = creator.startingLine.position;
    // The demo lines up at the first road point at least 75 past the level's start; if there is
    // none, the starting line stays in use.
    if (GameVars::isDemoScene)
        for (auto& p : creator.roadPoints)
            if (p.raceLine.y >= creator.levelData->startingLineStartAt + 75) {
                start = {p.roadCenter.x, p.roadCenter.y, 0};
                break;
            }
    const glm::vec2 spacing = creator.carPositioning;
    // With no rivals or opponents the player stands on the centre line.
    float lateral = event.rivalCount == 0 && event.opponentCount == 0 ? 0.0f : spacing.x;

    if (!rollingStart) {
        // 9. Single file behind the start, alternating right and left of the centre.
        float y = start.y, sign = 1;
        for (Car* car : grid) {
            if (car->isDrone) continue;
            // Stepping back before placing keeps the first car behind the line: from start (0,
            // 100) with spacing (2, 5), cars stand at (2, 95), (-2, 90), (2, 85).
            y -= spacing.y;
            Put(*car, {start.x + lateral * sign, y, 0});
            sign = -sign;
        }
    } else {
        // 10. Spread ahead over the first stretch of the race, the first car furthest ahead.
        const float g = float(grid.size());
        const float carSpread = MasterManager::GameData().carSpread;
        float top = creator.startY + creator.span * Clamp01(carSpread), bottom = creator.startY + 2;
        for (size_t j = 0; j < grid.size(); ++j) {
            // Dividing by the car count leaves the last car short of bottom: four cars between 100
            // and 20 get 100, 80, 60, 40. An empty grid never reaches the division.
            float y = top + (bottom - top) * Clamp01(float(j) / g);
            const CurveRoadPoint& p = creator.roadPoints[size_t(creator.GetRoadPoint(y))];
            // One draw per car in grid order; an extra or skipped draw would shift the later ones.
            float v = Clamp01(RNG::Value());
            Put(*grid[j], AcrossTheRoad(p, v));
        }
        Put(player, {creator.startingLine.position.x, creator.startY, 0});
    }

    // 11. Drones along the race, facing along the road.
    const auto& points = creator.roadPoints;
    // The whole road is the fallback range when no point passes the tests below, which keep drones
    // 20 past startY and 25 short of the finish.
    int a = 0, b = int(points.size()) - 1;
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i].roadCenter.y >= creator.startY + 20) {
            a = int(i);
            break;
        }
    for (int i = int(points.size()) - 1; i >= 0; --i)
        if (points[size_t(i)].roadCenter.y <= creator.finishLine.position.y - 25) {
            b = i;
            break;
        }
    // For a = 10, b = 110 and four drones the step is 25, giving points 10, 35, 60 and 85.
    int step = event.droneCount > 0 ? engine::Mathf::FloorToInt(float(b - a) / float(event.droneCount)) : 0;
    int placed = 0;
    for (Car* car : aiCars) {
        if (car->isDrone) {
            if (placed >= event.droneCount || points.empty()) continue;
            ++placed;
            // On a short race b can lie before a, making the step negative, so the index is held
            // inside the list.
            const CurveRoadPoint& p = points[size_t(std::clamp(a, 0, int(points.size()) - 1))];
            car->gameObject().SetActive(true);
            car->StartCar();
            Put(*car, AcrossTheRoad(p, 0.7f));
            car->transform().SetAngle(Ulvo::AngleOf(p.direction) - 90);
            a += step;
        } else {
            car->transform().SetAngle(0);
        }
    }
    player.transform().SetAngle(0);

    // 12. The centre path for every car, then the player starts.
    player.pathList = creator.pathList;
    player.StartCar();
    // Computer cars already started above receive the new path only here, whereas the player has
    // it before StartCar.
    for (Car* car : aiCars) car->pathList = creator.pathList;
}

} // namespace Korvella::Core
