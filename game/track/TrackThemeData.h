#pragma once
// The colours of one track theme. Every road point carries the theme of its stretch.
#include "engine/core/Assets.h"
#include "engine/core/Math.h"

namespace Korvella::Core {

struct TrackThemeData {
    using Color = engine::Color;
    Color fogSkyColor1{1, 0, 1, 1};    // upper colour of the fog
    Color fogFloorColor{0, 1, 1, 1};   // lower colour of the fog
    Color gradient = Color::White();   // authored; nothing reads it
    Color bgColor = Color::White();    // camera background, world edge, raised edge
    Color tarmacColor = Color::White();
    Color dirtTrackColor = Color::White();
    Color roadColor = Color::White();
    Color roadEdgeColor = Color::White();
    Color roadEndColor = Color::White();
    Color bollardColor = Color::White();
    Color fenceColor = Color::White();
    Color dirtTrailColor = Color::White();        // authored; nothing reads it
    Color dustTrailColor = Color::White();        // authored; nothing reads it
    Color dustTrailSmallColor = Color::White();   // authored; nothing reads it
    Color puddleLayer2 = Color::White();          // authored; nothing reads it
    Color tarmacSkidColor = Color::White();
    Color skidColor = Color::White();
    Color rocks1 = Color::White();
    Color rocks2 = Color::White();
    Color moundLayer1 = Color::White();
    Color puddleLayer1 = Color::White();
    Color dustTrailRoadSmallColor = Color::White();
    Color cloudsLayer1 = Color::White();
    Color cloudsLayer2 = Color::White();
    Color curbOne = Color::White();
    Color curbTwo{1, 0, 0, 1};
    Color trees = Color::White();
    Color bushes = Color::White();
    Color cloudShadow = Color::White();

    // Themes are never blended: the first one is returned as it is.
    static const TrackThemeData& Lerp(const TrackThemeData& one, const TrackThemeData& /*two*/, float /*t*/) { return one; }

    void Read(engine::AssetReader& r) {
        r.Optional("fogSkyColor1", fogSkyColor1);
        r.Optional("fogFloorColor", fogFloorColor);
        r.Optional("gradient", gradient);
        r.Optional("bgColor", bgColor);
        r.Optional("tarmacColor", tarmacColor);
        r.Optional("dirtTrackColor", dirtTrackColor);
        r.Optional("roadColor", roadColor);
        r.Optional("roadEdgeColor", roadEdgeColor);
        r.Optional("roadEndColor", roadEndColor);
        r.Optional("bollardColor", bollardColor);
        r.Optional("fenceColor", fenceColor);
        r.Optional("dirtTrailColor", dirtTrailColor);
        r.Optional("dustTrailColor", dustTrailColor);
        r.Optional("dustTrailSmallColor", dustTrailSmallColor);
        r.Optional("puddleLayer2", puddleLayer2);
        r.Optional("tarmacSkidColor", tarmacSkidColor);
        r.Optional("skidColor", skidColor);
        r.Optional("rocks1", rocks1);
        r.Optional("rocks2", rocks2);
        r.Optional("moundLayer1", moundLayer1);
        r.Optional("puddleLayer1", puddleLayer1);
        r.Optional("dustTrailRoadSmallColor", dustTrailRoadSmallColor);
        r.Optional("cloudsLayer1", cloudsLayer1);
        r.Optional("cloudsLayer2", cloudsLayer2);
        r.Optional("curbOne", curbOne);
        r.Optional("curbTwo", curbTwo);
        r.Optional("trees", trees);
        r.Optional("bushes", bushes);
        r.Optional("cloudShadow", cloudShadow);
    }
};

} // namespace Korvella::Core
