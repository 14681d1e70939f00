/*
 * Turns a track creator into text by appending JSON piece by piece to one string, in a fixed key
 * order. Both functions share a small writer that adds single values and knows nothing about
 * nesting, which leaves commas, brackets and line breaks to the calling code. The creator is only
 * read, and its event may be null: the name then comes out empty, and the seed as 0 where a seed
 * is written.
 */
#include "game/track/RoadPointsJson.h"

#include <cstdio>

namespace Korvella::Core {
namespace {

// Methods append their piece with no separator around it. No record is kept of what is open, so a
// comma left out or doubled by a caller goes straight into the text.
class Writer {
public:
    std::string out;
    void Raw(const char* s) { out += s; }
    void Float(float v) {
        // A finite float takes at most 15 characters here, such as -1.17549435e-38, so 32 bytes
        // are ample; 0.1f comes out as 0.100000001.
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.9g", double(v));
        out += buffer;
    }
    void Int(long long v) { out += std::to_string(v); }
    void Bool(bool v) { out += v ? "true" : "false"; }
    void Str(const std::string& s) {
        out += '"';
        // The cast below matters where char is signed: a UTF-8 byte such as 0xC3 would be negative
        // there and be taken for a control character. With it, bytes from 0x80 up are copied as
        // they are.
        for (char c : s) {
            if (c == '"' || c == '\\') { out += '\\'; out += c; }
            else if (static_cast<unsigned char>(c) < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out += buffer;
            } else out += c;
        }
        out += '"';
    }
    void V2(glm::vec2 v) { Raw("["); Float(v.x); Raw(","); Float(v.y); Raw("]"); }
    void V3(glm::vec3 v) { Raw("["); Float(v.x); Raw(","); Float(v.y); Raw(","); Float(v.z); Raw("]"); }
    // The key is written without escaping, so it has to be free of quotes and backslashes.
    void Key(const char* k) { Raw("\""); Raw(k); Raw("\":"); }
};

} // namespace

std::string RoadPointsJson(const CurveTrackCreator& creator) {
    Writer w;
    w.Raw("{\n");
    w.Key("event");
    w.Str(creator.eventData ? creator.eventData->eventName : "");
    w.Raw(",\n");
    w.Key("seed");
    w.Int(creator.eventData ? creator.eventData->seed : 0);
    w.Raw(",\n");
    w.Key("pathLength");
    w.Float(creator.pathComponent.length());
    w.Raw(",\n");
    w.Key("finishLineY");
    w.Float(creator.finishLineY);
    w.Raw(",\n");
    w.Key("pathList");
    w.Raw("[");
    for (size_t i = 0; i < creator.pathList.size(); ++i) {
        if (i) w.Raw(",");
        w.V2(creator.pathList[i]);
    }
    w.Raw("],\n");
    // Ends with a comma, so another member has to follow each call; after the finish line that is
    // the themes list.
    auto line = [&](const char* key, const CurveTrackCreator::LineSprite& l) {
        w.Key(key);
        w.Raw("{\"placed\":");
        w.Bool(l.placed);
        w.Raw(",\"position\":");
        w.V3(l.position);
        w.Raw(",\"size\":");
        w.V2(l.size);
        w.Raw("},\n");
    };
    line("startingLine", creator.startingLine);
    line("finishLine", creator.finishLine);
    w.Key("themes");
    w.Raw("[");
    for (size_t i = 0; i < creator.themes.size(); ++i) {
        if (i) w.Raw(",");
        w.Raw("{\"pos\":");
        w.Float(creator.themes[i].pos);
        w.Raw(",\"theme\":");
        w.Str(creator.themes[i].theme.path());
        w.Raw("}");
    }
    w.Raw("],\n");

    // A point's theme as the index of its theme position, -1 when it has none.
    auto themeIndex = [&](const CurveRoadPoint& p) -> long long {
        // Matches by address, not by colours: a theme object outside the list gives -2 even if its
        // colours are equal, and where two positions share one object the lower index wins. A
        // point that took its theme through ThemeShare still matches, because that share points at
        // the given object.
        if (!p.theme) return -1;
        for (size_t k = 0; k < creator.themes.size(); ++k)
            if (&creator.themes[k].theme.Get().theme == p.theme.get()) return (long long)k;
        return -2;
    };

    w.Key("roadPoints");
    w.Raw("[\n");
    for (size_t i = 0; i < creator.roadPoints.size(); ++i) {
        const CurveRoadPoint& p = creator.roadPoints[i];
        w.Raw(i ? ",\n{" : "{");
        w.Key("index"); w.Int(p.index);
        w.Raw(","); w.Key("worldEdgeLeft"); w.V3(p.worldEdgeLeft);
        w.Raw(","); w.Key("worldEdgeRight"); w.V3(p.worldEdgeRight);
        w.Raw(","); w.Key("endRoadLeft"); w.V3(p.endRoadLeft);
        w.Raw(","); w.Key("endRoadRight"); w.V3(p.endRoadRight);
        w.Raw(","); w.Key("edgeRoadLeft"); w.V3(p.edgeRoadLeft);
        w.Raw(","); w.Key("edgeRoadRight"); w.V3(p.edgeRoadRight);
        w.Raw(","); w.Key("sideRoadRight"); w.V3(p.sideRoadRight);
        w.Raw(","); w.Key("sideRoadLeft"); w.V3(p.sideRoadLeft);
        w.Raw(","); w.Key("trackPointLeft"); w.V3(p.trackPointLeft);
        w.Raw(","); w.Key("trackPointRight"); w.V3(p.trackPointRight);
        w.Raw(","); w.Key("roadCenter"); w.V2(p.roadCenter);
        w.Raw(","); w.Key("bollardLeft"); w.V2(p.bollardLeft);
        w.Raw(","); w.Key("bollardRight"); w.V2(p.bollardRight);
        w.Raw(","); w.Key("raceLine"); w.V2(p.raceLine);
        w.Raw(","); w.Key("direction"); w.V2(p.direction);
        w.Raw(","); w.Key("powerOn"); w.Bool(p.powerOn);
        w.Raw(","); w.Key("normal"); w.V2(p.normal);
        w.Raw(","); w.Key("hasTarmac"); w.Bool(p.hasTarmac);
        w.Raw(","); w.Key("stress"); w.Float(p.stress);
        w.Raw(","); w.Key("straightValue"); w.Float(p.straightValue);
        w.Raw(","); w.Key("trackT"); w.Float(p.trackT);
        w.Raw(","); w.Key("theme"); w.Int(themeIndex(p));
        w.Raw("}");
    }
    w.Raw("\n]\n}\n");
    // A member of a local object is not moved by itself on return, so the explicit move is what
    // spares a copy of the long text.
    return std::move(w.out);
}

// Entries come out in the order the creator holds them, so the same objects in another order give
// different text. The placedObjects entries are dereferenced unchecked and must be non-null.
std::string PlacedContentJson(const CurveTrackCreator& creator) {
    Writer w;
    w.Raw("{\n");
    w.Key("event");
    w.Str(creator.eventData ? creator.eventData->eventName : "");
    w.Raw(",\n");
    w.Key("placedObjects");
    w.Raw("[");
    for (size_t i = 0; i < creator.placedObjects.size(); ++i) {
        const PlacedObject& o = *creator.placedObjects[i];
        w.Raw(i ? ",\n" : "\n");
        w.Raw("{");
        w.Key("i");
        w.Int(o.roadPointIndex);
        w.Raw(",");
        w.Key("obj");
        w.Str(o.obj);
        w.Raw(",");
        w.Key("pos");
        w.V2(o.pos);
        w.Raw(",");
        w.Key("rotation");
        w.Float(o.rotation);
        w.Raw(",");
        w.Key("warning");
        w.Bool(o.doesWarning);
        w.Raw("}");
    }
    w.Raw("],\n");
    w.Key("pooled");
    w.Raw("[");
    // Crowd people are skipped inside the nested loops, so no loop index tells whether an entry
    // was already written. If point 0 holds only crowd people and point 1 a coin, the coin must
    // still come out without a leading comma.
    bool first = true;
    for (const auto& p : creator.roadPoints)
        for (const auto& pooled : p.placedPooledObjectData) {
            if (pooled.poolId == PoolId::CrowdPerson) continue;
            w.Raw(first ? "\n" : ",\n");
            first = false;
            w.Raw("{");
            w.Key("i");
            w.Int(p.index);
            w.Raw(",");
            w.Key("pool");
            w.Str(std::string(ToString(pooled.poolId)));
            w.Raw(",");
            w.Key("pos");
            w.V2(pooled.position);
            w.Raw("}");
        }
    w.Raw("],\n");
    // Positions (1,2) and (3,4) give a count of 2 and a sum of [4,6]; an empty crowd gives 0 and
    // [0,0]. Float addition rounds at each step, so a change in the order of the people alone can
    // alter the last digits.
    glm::vec2 sum{0, 0};
    for (glm::vec2 c : creator.crowdPeople) sum += c;
    w.Key("crowd");
    w.Int(static_cast<long long>(creator.crowdPeople.size()));
    w.Raw(",\n");
    w.Key("crowdSum");
    w.V2(sum);
    w.Raw("\n}\n");
    return w.out;
}

} // namespace Korvella::Core
