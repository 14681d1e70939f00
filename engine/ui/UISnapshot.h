#pragma once
// What the UI shows now, object by object in drawing order: the shown canvases in their
// order, each tree depth-first (nested canvases at their own place in that order), inactive
// subtrees left out. It lays the UI out first, so it is right whether or not a frame was drawn.
//
//   auto ui = engine::UISnapshot::Take();
//   if (auto* play = ui.FindTappable("Play")) Input::FeedPointerDown(0, play->rect.center());
//
// Rectangles are screen pixels, lower-left origin (the coordinates Input uses).
#include "engine/render/Rect.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class UISnapshot {
public:
    struct Entry {
        GameObject* object = nullptr;
        std::string name;
        std::string path;      // names from the root down, joined by '/'
        Rect rect;             // on the screen
        // Something of it can be seen on the screen: a graphic of its own or something inside
        // it is drawn (with some colour, not cut away by a mask), and less than half of it is
        // hidden by plain colours drawn later over all of it (a fade, a cover).
        bool visible = false;
        // It takes taps: an enabled pointer handler, interactable when it is a selectable.
        bool interactable = false;
        std::optional<std::string> text;     // its label's text without tags
        std::optional<std::string> sprite;   // its image's sprite name ("" for a plain colour)
        std::optional<float> fill;           // its image's fill amount
        int parent = -1;                     // index of the nearest listed ancestor
    };

    static UISnapshot Take();

    std::string scene;
    int screenWidth = 0, screenHeight = 0;
    std::vector<Entry> entries;

    // The topmost (last drawn) visible, interactable object with this name, or null.
    const Entry* FindTappable(const std::string& name) const;
    // The topmost visible, interactable object that holds (or is) a visible label reading
    // `text`; both sides compared after the culture's upper-casing.
    const Entry* FindTappableByText(const std::string& text) const;
    // The first visible object with this name, or null.
    const Entry* FindVisible(const std::string& name) const;
    // The first visible label reading `text` (compared as above), or null.
    const Entry* FindVisibleText(const std::string& text) const;
    // Whether entry `inner` is entry `outer` or lies inside it.
    bool Within(int inner, int outer) const;

    // Names of the entries that pass `keep`, in order, joined by ", " and cut short after a
    // few hundred characters ("none" when there are none): for messages.
    template <class F> std::string Names(F&& keep) const;

    // JSON: { "scene", "screen": {width, height}, "objects": [ one object a line ] }.
    std::string ToJson() const;

private:
    std::string NameList(const std::vector<const Entry*>& list) const;
};

template <class F> std::string UISnapshot::Names(F&& keep) const {
    std::vector<const Entry*> list;
    for (auto& e : entries)
        if (keep(e)) list.push_back(&e);
    return NameList(list);
}

} // namespace engine
