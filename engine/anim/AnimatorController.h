#pragma once
// The states an Animator moves between, authored as JSON under assets/:
//   { "defaultState": "Hidden",
//     "parameters": [ { "name": "Show", "default": false } ],
//     "states": [
//       { "name": "Hidden" },
//       { "name": "Show", "duration": 0.33, "next": "Shown",
//         "events": [ { "time": 0.33, "function": "Anim_OnShown" } ],
//         "curves": [ { "property": "scale", "curve": { "keys": [[0, 0.8], [0.33, 1]] } } ] } ],
//     "transitions": [ { "from": "*", "to": "Show", "parameter": "Show", "value": true } ] }
// A state lasts `duration` seconds; it loops when `loop` is set, else it holds its end or,
// with `next`, moves on. Curves drive "scale", "alpha", "positionX", "positionY" or "angle"
// of the animator's object (or of the child at `path`, "Panel/Icon").
#include "engine/anim/AnimationCurve.h"

#include <string>
#include <vector>

namespace engine {

struct AnimationEventData {
    float time = 0;
    std::string function;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
    void Read(AssetReader& r) {
        r("time", time);
        r("function", function);
        r.Optional("stringParameter", stringParameter);
        r.Optional("floatParameter", floatParameter);
        r.Optional("intParameter", intParameter);
    }
};

struct AnimatedProperty {
    std::string property;
    std::string path;
    AnimationCurve curve;
    void Read(AssetReader& r) {
        r("property", property);
        r.Optional("path", path);
        r("curve", curve);
    }
};

struct AnimatorState {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::string next;
    std::vector<AnimationEventData> events;
    std::vector<AnimatedProperty> curves;
    void Read(AssetReader& r) {
        r("name", name);
        r.Optional("duration", duration);
        r.Optional("loop", loop);
        r.Optional("next", next);
        r.Optional("events", events);
        r.Optional("curves", curves);
    }
};

struct AnimatorParameter {
    std::string name;
    bool defaultValue = false;
    void Read(AssetReader& r) {
        r("name", name);
        r.Optional("default", defaultValue);
    }
};

struct AnimatorTransition {
    std::string from = "*";   // "*": from any other state
    std::string to;
    std::string parameter;
    bool value = true;
    void Read(AssetReader& r) {
        r.Optional("from", from);
        r("to", to);
        r("parameter", parameter);
        r.Optional("value", value);
    }
};

struct AnimatorController {
    std::string name;
    std::string defaultState;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    void Read(AssetReader& r) {
        r.Optional("name", name);
        r.Optional("defaultState", defaultState);
        r.Optional("parameters", parameters);
        r("states", states);
        r.Optional("transitions", transitions);
    }
    const AnimatorState* Find(const std::string& state) const {
        for (auto& s : states) if (s.name == state) return &s;
        return nullptr;
    }
};

} // namespace engine
