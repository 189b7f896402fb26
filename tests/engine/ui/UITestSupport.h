#pragma once
// Small scenes for the UI toolkit's tests: a root, buttons with colliders,
// a component that writes down the pointer events it hears, and fingers.
#include <string>
#include <vector>

#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

namespace uitest {

// Every event of every EventLog, as "name:event" in the order heard.
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class EventLog : public dw::Component, public dw::UIEventHandler {
public:
    void OnPress(bool pressed) override { Add(pressed ? "press" : "release"); }
    void OnClick() override { Add("click"); }
    void OnDragStart() override { Add("dragstart"); }
    void OnDrag(dw::Vector2 delta) override {
        dragged += delta;
        Add("drag");
    }
    void OnDragEnd() override { Add("dragend"); }
    void Add(const std::string& e) { Events().push_back(name() + ":" + e); }
    dw::Vector2 dragged;
};

inline int Count(const std::string& entry) {
    int n = 0;
    for (const auto& e : Events()) n += e == entry;
    return n;
}

// The name of what a press at `screen` would hit; "" for nothing.
inline std::string NameAt(dw::Vector2 screen);

inline dw::UIRoot* MakeRoot(const std::string& name = "UI Root") {
    return dw::GameObject::Create(name)->AddComponent<dw::UIRoot>();
}

inline dw::GameObject* MakeChild(const std::string& name, dw::GameObject* parent, dw::Vector3 localPos = {}) {
    dw::GameObject* go = dw::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    go->transform()->setLocalPosition(localPos);
    return go;
}

// A button: a sprite of `size` virtual pixels with a box collider of the same size and an event log.
inline dw::GameObject* MakeButton(const std::string& name, dw::GameObject* parent, dw::Vector3 localPos,
                                  dw::Vector2 size = {100, 100}, int depth = 0) {
    dw::GameObject* go = MakeChild(name, parent, localPos);
    auto* s = go->AddComponent<dw::UISprite>();
    s->spriteName = "button_ok";
    s->width = int(size.x);
    s->height = int(size.y);
    s->depth = depth;
    go->AddComponent<dw::BoxCollider2D>()->setSize(size);
    go->AddComponent<EventLog>();
    return go;
}

// Screen pixels (origin bottom-left) of a UI point at the default 1280 x 720 screen.
inline dw::Vector2 ScreenOfUI(dw::Vector2 ui) { return {ui.x + 640, ui.y + 360}; }

inline void Down(dw::Harness& h, int finger, dw::Vector2 screen) {
    dw::Input::InjectFingerDown(finger, screen);
    h.Step();
}
inline void Move(dw::Harness& h, int finger, dw::Vector2 screen) {
    dw::Input::InjectFingerMove(finger, screen);
    h.Step();
}
inline void Up(dw::Harness& h, int finger) {
    dw::Input::InjectFingerUp(finger);
    h.Step();
}
inline void Tap(dw::Harness& h, int finger, dw::Vector2 screen) {
    Down(h, finger, screen);
    Up(h, finger);
}

inline std::string NameAt(dw::Vector2 screen) {
    dw::GameObject* go = dw::UIEventSystem::Raycast(screen);
    return go ? go->name : std::string();
}

}  // namespace uitest
