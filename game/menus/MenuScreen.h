#pragma once
// The base of every full-screen menu, and the pair of a menu's layer and its screen.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Korvella::Core {

class MenuScreen : public engine::Behaviour {
public:
    // Called right after the screen's canvas has been enabled; screens start their opening here.
    virtual void OpenScreen() {}
    // Called right after the screen's canvas has been disabled.
    virtual void CloseScreen(engine::Canvas& /*canvas*/) {}
};

struct MenuCanvas {
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> rect;   // not read
    engine::Ref<MenuScreen> screen;

    void Open() const {
        if (auto* c = canvas.lock()) c->SetEnabled(true);
        if (auto* s = screen.lock()) s->OpenScreen();
    }
    void Close() const {
        auto* c = canvas.lock();
        if (!c) return;
        c->SetEnabled(false);
        if (auto* s = screen.lock()) s->CloseScreen(*c);
    }
};

enum class NavigationPage { CarSelect = 0, Home = 1, Events = 2 };

} // namespace Korvella::Core
