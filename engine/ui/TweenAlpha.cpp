/*
 * Fades an object through whichever component carries its alpha. Reading and writing share one
 * lookup, so both reach the same component, and each tween step looks it up again before writing.
 * Begin takes the current alpha as the start.
 */
#include "engine/ui/TweenAlpha.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace dw {

namespace {
// What the tween fades, looked up each time: content may swap the object's components.
struct Target {
    UIWidget* widget = nullptr;
    UIPanel* panel = nullptr;
    SpriteRenderer* sprite = nullptr;
};

// At most one pointer comes back set, in the order widget, panel, sprite on the object itself,
// then a widget below it. All null means there is nothing to fade.
Target FindTarget(const GameObject* go) {
    Target t;
    if ((t.widget = go->GetComponent<UIWidget>())) return t;
    if ((t.panel = go->GetComponent<UIPanel>())) return t;
    if ((t.sprite = go->GetComponent<SpriteRenderer>())) return t;
    t.widget = go->GetComponentInChildren<UIWidget>(true);
    return t;
}
}  // namespace

float TweenAlpha::value() const {
    const Target t = FindTarget(gameObject());
    if (t.widget) return t.widget->alpha();
    if (t.panel) return t.panel->alpha;
    if (t.sprite) return t.sprite->color().a;
    return 1;
}

void TweenAlpha::setValue(float alpha) {
    const Target t = FindTarget(gameObject());
    // Keeps end values outside 0..1 from reaching the component: 1.2 is stored as 1.
    alpha = Clamp01(alpha);
    if (t.widget) t.widget->setAlpha(alpha);
    else if (t.panel) t.panel->setAlpha(alpha);
    else if (t.sprite) {
        // Changes a copy of the colour so that red, green and blue survive the fade.
        Color c = t.sprite->color();
        c.a = alpha;
        t.sprite->setColor(c);
    }
}

void TweenAlpha::OnUpdate(float factor, bool) { setValue(Lerp(from, to, factor)); }

TweenAlpha* TweenAlpha::Begin(GameObject* go, float durationSeconds, float alpha) {
    TweenAlpha* t = BeginTween<TweenAlpha>(go, durationSeconds);
    if (!t) return nullptr;
    t->from = t->value();
    t->to = alpha;
    t->FinishBegin();
    return t;
}

}  // namespace dw
