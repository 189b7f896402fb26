#pragma once
// The driving fixture with gem ore: a level digger with a chosen body and tool
// on a track of our own, ores and gem spots placed from the game's own
// templates, taps on them through the real pointer path, and waits for the
// phases of a dig. Everything runs on real Box2D with the project's fixed step.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../driving/DrivingFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gems/GemsAnimation.h"
#include "game/gems/GemsOreEvent.h"
#include "game/gems/InitGem.h"
#include "game/gems/OnClickGemsEvent.h"
#include "game/gems/SaveRandomInitGem.h"
#include "game/gems/TestGemsDestroy.h"

namespace dwtest {

// How high above flat ground an ore's middle (its spot, the gem) stands in the levels.
constexpr float kOreMiddle = 1.152f;
// The drawn tool contact window per tool index, from the arms' start (seconds).
constexpr float kWindowOpen = 1.0f;

// What a dig looks like frame by frame, from the frame the arms start (the digger's
// state turns to Mine) until the digger is handed back. Times are game seconds after the arms start.
struct DigRecord {
    float armsStart = -1;                     // game seconds
    float windowOpen = -1, windowClose = -1;  // DiggerMove::isTriggerAni
    std::vector<float> knocks;                // one entry per chunk knocked out
    float end = -1;                           // handed back: NoneController, clickNumber 1
};

class GemsFixture : public DrivingFixture {
protected:
    GemsFixture() {
        // The managers start in the first frame, and the data manager with the default digger.
        dw::App::Data();
        h->Step();
    }

    // A level digger with `body` and tool `tool` (0..4) parked on the ground at `at`,
    // handed to the child as after the driver's jump.
    dw::DiggerMove* SpawnDiggerWithTool(const std::string& body, int tool, dw::Vector3 at = {0, 0, 0}) {
        dw::App::Data()->CarInfo().carBodyName = body;
        auto tmpl = dw::Resources::Load<dw::Template>("Prefabs/" + body);
        EXPECT_TRUE(tmpl && tmpl->root()) << body;
        if (!tmpl || !tmpl->root()) return nullptr;
        root = dw::Instantiate(tmpl->root(), at, dw::Quaternion::Identity());
        digger = root->transform()->Find("Car")->gameObject()->GetComponent<dw::DiggerMove>();
        digger->toolIndex = tool;
        if (dw::Transform* jump = root->transform()->Find("JumpIn")) dw::DestroyImmediate(jump->gameObject());
        StepPhysics(3);
        digger->isStartController = true;
        digger->_ControllerState = dw::ControllerType::NoneController;
        digger->_state = dw::PlayerAniState::Idle;
        h->StepSeconds(0.5f);  // settled on its springs
        return digger;
    }

    // A gem spot at (x, y), the ore's middle, that draws the ore (its memory already holds all ten
    // props); the ore it placed, not started yet.
    dw::GameObject* SpotWithOre(float x, float y, const std::string& tmpl) {
        dw::GameObject* spot = dw::GameObject::Create("GemSpot");
        spot->SetActive(false);
        spot->transform()->setPosition({x, y, 0});
        auto* memory = spot->AddComponent<dw::SaveRandomInitGem>();
        memory->randomValue = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        auto* init = spot->AddComponent<dw::InitGem>();
        init->G_Gem = dw::Resources::Load<dw::Template>(tmpl);
        EXPECT_TRUE(init->G_Gem) << tmpl;
        init->sc_SaveRandomInitGem = memory;
        spot->SetActive(true);
        EXPECT_NE(init->placed(), nullptr);
        return init->placed();
    }
    // An ore from its template with its middle at (x, y), started.
    dw::GameObject* PlaceOre(float x, float y, const std::string& tmpl = "Prefabs/level/gems/GemOre_meadow_ruby") {
        dw::GameObject* ore = SpotWithOre(x, y, tmpl);
        h->Step();
        return ore;
    }

    static dw::GemsOreEvent* OreOf(const dw::GameObject* ore) { return ore->GetComponentInChildren<dw::GemsOreEvent>(true); }
    static dw::GameObject* Layer(const dw::GameObject* ore, int i) { return OreOf(ore)->G_GemsColliderArray[size_t(i)].get(); }
    static int Standing(const dw::GameObject* group) {
        int n = 0;
        for (int i = 0; i < group->childObjectCount(); ++i) n += group->childObject(i)->activeSelf() ? 1 : 0;
        return n;
    }
    static bool Burst(const dw::GameObject* ore) { return OreOf(ore)->colliderCount == dw::GemsOreEvent::kBurstDone; }

    dw::Vector2 ScreenOf(dw::Vector3 world) const { return dw::Camera::main()->WorldToScreenPoint(world).xy(); }
    // A child's tap (down, then up the next frame) at a world point.
    void TapAt(dw::Vector3 world, int finger = 0) {
        Down(finger, ScreenOf(world));
        Up(finger);
    }
    // A tap on the middle of an ore: its core, layer 3.
    void TapOre(const dw::GameObject* ore) { TapAt(OreOf(ore)->transform()->position()); }
    // A tap on a layer's ring, `dy` above the middle (the outer ring lies 1.0 to 1.2 up).
    void TapOreAt(const dw::GameObject* ore, float dy) { TapAt(OreOf(ore)->transform()->position() + dw::Vector3(0, dy, 0)); }

    // The state the ore's glow plays ("GemAnimation" while it waits, "Empty" while it is worked on).
    static std::string GlowOf(const dw::GameObject* ore) {
        const dw::TestGemsDestroy* layer = ore->GetComponentInChildren<dw::TestGemsDestroy>(true);
        return layer && layer->Glod_animator ? layer->Glod_animator->GetCurrentAnimatorStateInfo(0).name : std::string();
    }
    int CountSounds(const std::string& clip) const { return int(Sounds(clip).size()); }

    bool DigIsOver() const {
        return digger->clickNumber == 1 && !digger->B_IsStartMove && digger->_ControllerState == dw::ControllerType::NoneController;
    }
    // Until the digger has stopped at the ore and lowers its arms (it is mining).
    bool WaitForArms(float seconds = 15) {
        return h->StepUntil([&] { return digger->_state == dw::PlayerAniState::Mine; }, int(seconds * 60));
    }
    bool WaitForDigEnd(float seconds = 20) { return h->StepUntil([&] { return DigIsOver(); }, int(seconds * 60)); }

    // Steps frames until the current dig is over and tells what happened in it.
    DigRecord WatchDig(const dw::GemsOreEvent* ore, float seconds = 20) {
        DigRecord r;
        int last = ore->colliderCount;
        bool wasOpen = false;
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            h->Step();
            const float now = dw::Time::time();
            if (r.armsStart < 0) {
                if (digger->_state != dw::PlayerAniState::Mine) continue;
                r.armsStart = now;
            }
            const float t = now - r.armsStart;
            const bool open = dw::DiggerMove::isTriggerAni;
            if (open && !wasOpen && r.windowOpen < 0) r.windowOpen = t;
            if (!open && wasOpen) r.windowClose = t;
            wasOpen = open;
            const int count = ore->colliderCount;
            if (count < last)
                for (int i = count; i < last; ++i) r.knocks.push_back(t);
            if (count != dw::GemsOreEvent::kBurstDone) last = count;
            if (DigIsOver()) {
                r.end = t;
                break;
            }
        }
        return r;
    }

    // An ore with only `left` chunks (taken out before it starts, outer layer first): with 8 or
    // fewer it bursts in its first frame.
    dw::GameObject* OreWith(int left, float x, const std::string& tmpl = "Prefabs/level/gems/GemOre_river_drop") {
        dw::GameObject* ore = SpotWithOre(x, kOreMiddle, tmpl);
        int standing = 24;
        for (int g = 0; g < 3 && standing > left; ++g) {
            dw::GameObject* group = OreOf(ore)->G_GemsColliderArray[size_t(g)].get();
            while (group->childObjectCount() > 0 && standing > left) {
                dw::DestroyImmediate(group->childObject(0));
                --standing;
            }
        }
        return ore;
    }
    // An ore already burst open with its gem grown and tappable, `x` ahead of the digger.
    dw::GameObject* GrownGem(float x, const std::string& tmpl = "Prefabs/level/gems/GemOre_river_drop") {
        dw::GameObject* ore = OreWith(0, bodyX() + x, tmpl);
        dw::Collider2D* target = ore->GetComponent<dw::Collider2D>();
        EXPECT_TRUE(h->StepUntil([&] { return target->enabled(); }, 180)) << "the gem never grew";
        return ore;
    }
    static dw::GameObject* GemPicture(const dw::GameObject* ore) { return ore->GetComponent<dw::OnClickGemsEvent>()->_Gem.get(); }
    void TapGem(const dw::GameObject* ore, int finger = 0) { TapAt(GemPicture(ore)->transform()->position(), finger); }
    dw::Transform* Holder() const { return digger->G_GemsCollectionPos->transform(); }

    // Taps the ore's middle and lets each dig run out until the ore has burst; the number of digs, or -1.
    int DigUntilBurst(const dw::GameObject* ore, int maxDigs = 4) {
        for (int dig = 1; dig <= maxDigs; ++dig) {
            TapOre(ore);
            if (!WaitForDigEnd()) return -1;
            h->StepSeconds(0.1f);
            if (Burst(ore)) return dig;
        }
        return -1;
    }
};

}  // namespace dwtest

