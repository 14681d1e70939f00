/*
 * Resizes one rectangle to a width-to-height ratio, working from its own other side or from its
 * parent's size; a ratio that is not above zero leaves it as it is.
 */
#include "engine/ui/layout/AspectRatioFitter.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void AspectRatioFitter::Fit() {
    auto* r = GetComponent<RectTransform>();
    if (!r || aspectMode == AspectMode::None || !(aspectRatio > 0)) return;
    glm::vec2 s = r->size();
    switch (aspectMode) {
    case AspectMode::WidthControlsHeight: r->SetSizeWithCurrentAnchors(1, s.x / aspectRatio); break;
    case AspectMode::HeightControlsWidth: r->SetSizeWithCurrentAnchors(0, s.y * aspectRatio); break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        auto* p = r->parentRect();
        if (!p) return;
        glm::vec2 ps = p->size();
        glm::vec2 want{ps.x, ps.x / aspectRatio};
        bool tooTall = want.y > ps.y;
        // Parent 200x100, ratio 1: the first try, 200x200, is too tall, so FitInParent takes
        // 100x100 and EnvelopeParent keeps 200x200.
        if ((aspectMode == AspectMode::FitInParent) == tooTall) want = {ps.y * aspectRatio, ps.y};
        r->anchorMin = r->anchorMax = {0.5f, 0.5f};
        r->anchoredPosition = {0, 0};
        r->sizeDelta = want;
        break;
    }
    case AspectMode::None: break;
    }
}

} // namespace engine
