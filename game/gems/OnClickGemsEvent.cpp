/*
 * Turns a tap on the gem into a timed sequence. Start looks up the glow, the digger and the two
 * slots of its gem holder; without digger or slots a tap does nothing. An accepted tap sets
 * isCollected and starts FlyToHolder, which brings the gem to the holder in 1 s, shows its picture
 * in a slot and starts SettleInDigger. That routine dips the digger, swaps the slots, counts the
 * gem and gives control back about 3.65 s after the tap (1 + 0.1 + 0.4 + 2.15).
 */
#include "game/gems/OnClickGemsEvent.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/FingerGestures.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/common/VisibleEvent.h"
#include "game/core/App.h"
#include "game/driving/DiggerMove.h"
#include "game/gems/GemsAnimation.h"
#include "game/gems/InitGem.h"
#include "game/services/MgrAudio.h"
#include "game/services/TweenTool.h"

namespace dw {

namespace {
SpriteRenderer* RendererOf(const Transform* t) { return t ? t->gameObject()->GetComponent<SpriteRenderer>() : nullptr; }
void Play(const char* clip) {
    if (MgrAudio* audio = App::Audio()) audio->Play(clip, false, 1, 1);
}
}  // namespace

void OnClickGemsEvent::Start() {
    selfTransform = transform();
    selfObject = gameObject();
    carObject = GameObject::Find("Car");
    // The glow is found through the direct parent. A gem that does not sit right under its InitGem
    // spot has no glow but can still be collected.
    const GameObject* spot = gameObject()->parentObject();
    const InitGem* init = spot ? spot->GetComponent<InitGem>() : nullptr;
    glowAnimator = init ? init->Glod_Animator.get() : nullptr;
    if (glowAnimator) glowAnimator->setEnabled(false);
    digger = carObject ? carObject->GetComponent<DiggerMove>() : nullptr;
    if (!digger) {
        App::LogWarning("OnClickGemsEvent on \"" + name() + "\": no \"Car\" with a DiggerMove; the gem cannot be collected");
    } else if (GameObject* holder = digger->G_GemsCollectionPos.get()) {
        gemHolder = holder->transform();
        gemSlotA = holder->transform()->GetChild(0);
        gemSlotB = holder->transform()->GetChild(1);
        if (!gemSlotA || !gemSlotB) App::LogWarning("OnClickGemsEvent: the gem holder \"" + holder->name + "\" needs two slot children");
    } else {
        App::LogWarning("OnClickGemsEvent: the digger has no G_GemsCollectionPos; the gem cannot be collected");
    }
    // The glow only plays while the gem can be seen.
    VisibleEvent* visible = VisibleEvent::Get(gameObject());
    becameInvisible_ = visible->Event_BecameInvisible.Connect(this, [this] { PauseGlow(); });
    becameVisible_ = visible->Event_BecameVisible.Connect(this, [this] { ResumeGlow(); });
}

void OnClickGemsEvent::PauseGlow() {
    if (glowAnimator) glowAnimator->setEnabled(false);
}

void OnClickGemsEvent::ResumeGlow() {
    if (glowAnimator) glowAnimator->setEnabled(true);
}

void OnClickGemsEvent::ShowCollider() {
    // The grow tween is reused by the flight's shrink, whose end must not make a held gem tappable again.
    if (isCollected) return;
    if (auto* c = GetComponent<Collider2D>()) c->setEnabled(true);
}

void OnClickGemsEvent::OnClick() {
    // Both refusals come before isCollected is set, so a tap made while B_IsStartMove holds leaves
    // the gem free for a later tap.
    if ((digger && digger->B_IsStartMove) || isCollected) return;
    if (!digger || !gemHolder || !gemSlotA || !gemSlotB) return;
    isCollected = 1;
    Play("touch_gem");
    if (glowAnimator) glowAnimator->Play("Empty");
    // The root keeps its place in the world but now counts its position from the holder, which is
    // why the flight can aim at zero and still follow a moving digger.
    selfTransform->SetParent(gemHolder.get(), true);
    // From here on a change of visibility must not switch the glow animator on or off again.
    if (auto* visible = GetComponent<VisibleEvent>()) Destroy(visible);
    StartRoutine(FlyToHolder(), "OnClickGemsEvent.FlyToHolder");
}

Routine OnClickGemsEvent::FlyToHolder() {
    // The root slides into the holder while the gem rises 5 above it and drops back onto it.
    GameObject* gem = _Gem.get();
    TweenTool::TweenPositionTo(selfObject.get(), 1, {0, 0, 0}, UITweener::Method::EaseIn, UITweener::Style::Once, 0);
    if (gem) {
        // Rise and drop take 0.5 s each, together as long as the root's 1 s slide, so both motions
        // end at the same moment.
        Tween::MoveTo(gem, {0, 5, 0}, 0.5f, 0, Ease::EaseInOutQuad, true);
        TweenTool::TweenScaleTo(gem, 1, {0.7f, 0.7f, 0.7f}, UITweener::Method::Linear, UITweener::Style::Once, 0);
    }
    co_await Wait(0.5f);

    if (_Gem) Tween::MoveTo(_Gem.get(), {0, 0, 0}, 0.5f, 0, Ease::EaseInQuad, true);
    co_await Wait(0.5f);

    Play("gem_incar");
    if (!gemSlotA || !gemSlotB) co_return;
    // The slots rest at heights 0 and -1. The upper one, at 0, is the hidden spare: it takes the
    // new gem's picture and slides into view.
    Transform* upper = gemSlotA->localPosition().y > gemSlotB->localPosition().y ? gemSlotA.get() : gemSlotB.get();
    SpriteRenderer* gemPicture = _Gem ? _Gem->GetComponent<SpriteRenderer>() : nullptr;
    if (SpriteRenderer* slot = RendererOf(upper)) {
        slot->setEnabled(true);
        if (gemPicture) slot->setSprite(gemPicture->sprite());
    }
    if (auto* c = GetComponent<Collider2D>()) c->setEnabled(false);
    if (gemPicture) gemPicture->setEnabled(false);
    // Both slots go down by 1: the spare from 0 to -1, the one shown so far from -1 to -2.
    for (Transform* slot : {gemSlotA.get(), gemSlotB.get()})
        Tween::MoveTo(slot->gameObject(), slot->localPosition() - Vector3(0, 1, 0), 0.5f, 0, Ease::EaseInOutCubic, true);
    StartRoutine(SettleInDigger(), "OnClickGemsEvent.SettleInDigger");
    // The root now rides along as the holder's child, so physics must no longer move it.
    if (auto* rb = GetComponent<Rigidbody2D>()) {
        rb->setBodyType(RigidbodyType2D::Kinematic);
        rb->setVelocity({0, 0});
    }
}

// Runs beside the slots' slide. Its first two waits add up to that slide's 0.5 s, so the slots are
// swapped just as they arrive.
Routine OnClickGemsEvent::SettleInDigger() {
    co_await Wait(0.1f);

    // The digger dips as the gem lands.
    if (Rigidbody2D* body = digger ? digger->body() : nullptr) {
        // The constraints come off first, because a body with its position frozen would not give
        // way to the push.
        body->setConstraints(RigidbodyConstraints2D::None);
        body->AddRelativeForce({0, -5000});
    }
    co_await Wait(0.4f);

    // The slot with the newest gem rests at -1 and stays visible; the other waits hidden at 0.
    if (gemSlotA && gemSlotB) {
        Transform* a = gemSlotA.get();
        Transform* b = gemSlotB.get();
        // The slots' slide may still be writing its last value; it must not undo the reset.
        Tween::Stop(a->gameObject(), TweenKind::Move);
        Tween::Stop(b->gameObject(), TweenKind::Move);
        // The slot that went to about -2 is the old one. It returns to 0 as the next spare and the
        // other is set to exactly -1. The limit of -1.5 lies midway between the two, so a slide
        // that is slightly short still gives the right answer. After this swap b stands at -1, so
        // the test below fails and the gem is counted once.
        if (a->localPosition().y < -1.5f) {
            a->setLocalPosition({0, 0, 0});
            b->setLocalPosition({0, -1, 0});
            if (SpriteRenderer* r = RendererOf(a)) r->setEnabled(false);
            if (SpriteRenderer* r = RendererOf(b)) r->setEnabled(true);
            ++GemsAnimation::gemCount;
        }
        if (b->localPosition().y < -1.5f) {
            b->setLocalPosition({0, 0, 0});
            a->setLocalPosition({0, -1, 0});
            if (SpriteRenderer* r = RendererOf(b)) r->setEnabled(false);
            if (SpriteRenderer* r = RendererOf(a)) r->setEnabled(true);
            ++GemsAnimation::gemCount;
        }
    }

    Play(Random::Range(0, 2) == 1 ? "m_aha_2" : "m_aha_1");
    if (digger) digger->_state = PlayerAniState::Happy;
    co_await Wait(2.15f);

    // Control comes back only after the cheer has had its 2.15 s.
    if (digger) {
        digger->_ControllerState = ControllerType::NoneController;
        digger->_state = PlayerAniState::Idle;
        const auto& touches = FingerGestures::Fingers();
        // A finger that is already down sends no new press, so its touch is passed on by hand and
        // the digger reacts without the child lifting it. With several fingers down none is
        // chosen.
        if (touches.size() == 1) digger->OnFingerDown(0, touches.front().position);
    }
    if (glowAnimator) {
        GameObject* glow = glowAnimator->gameObject();
        glow->SetActive(false);
        if (GameObject* halo = glow->childObject(0)) Destroy(halo);
    }
}

}  // namespace dw
