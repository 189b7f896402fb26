/*
 * Runs an addition quiz as a gate in front of a pending action. Start draws the question and
 * connects the close and answer buttons; a press only gives feedback, and the release decides.
 * Both ways out pass through settled_, which is set before any callback or wait, and both end by
 * destroying the view. The caller should hand over its callbacks with SetActions before the player
 * can answer, since they are read only when the gate settles.
 */
#include "game/menus/NumLockView.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "game/core/App.h"
#include "game/services/MgrLanguage.h"

namespace dw {

namespace {
constexpr int kAnswers = 3;

void ShowNumber(const Ref<UILabel>& label, int n) {
    if (label) label->setText(std::to_string(n));
}

// Begin can give back null, so callers must not rely on the returned tween.
TweenScale* ScaleUnscaled(GameObject* go, float seconds, Vector3 scale) {
    TweenScale* t = TweenScale::Begin(go, seconds, scale);
    if (t) t->ignoreTimeScale = true;
    return t;
}
}  // namespace

void NumLockView::SetActions(std::function<void()> success, std::function<void()> cancel) {
    onSuccess = std::move(success);
    onCancel = std::move(cancel);
}

void NumLockView::Start() {
    // Wrong list sizes do not stop Start: IsRightAnswer then refuses each button, so no answer can
    // settle the gate.
    if (_Anses.size() != kAnswers || _AnsNums.size() != kAnswers)
        App::LogError("NumLockView: \"" + name() + "\" needs exactly three _Anses and three _AnsNums (has " +
                      std::to_string(_Anses.size()) + " and " + std::to_string(_AnsNums.size()) +
                      "); only the close button works");
    GenerateQuiz();

    MgrLanguage* language = App::Language();
    const bool chinese = language && language->CurrentLanguage() == LanguageType::Chinese;
    for (const Ref<GameObject>* hidden : {&_HiCnTr, &_HiKo, &_HiJa, &_HiRussian, &_HiSpanish, &_HiFrench, &_HiGerman, &_Hidanish})
        if (*hidden) (*hidden)->SetActive(false);
    if (_HiCn) _HiCn->SetActive(chinese);
    if (_HiEn) _HiEn->SetActive(!chinese);

    gateAnimator.reset(GetComponent<Animator>());
    // The handlers hold a Ref and test it, so a press that arrives after the view is gone does
    // nothing.
    Ref<NumLockView> self(this);
    if (UIEventListener* close = UIEventListener::Get(_Close.get()))
        close->onPress.Connect(this, [self](GameObject* b, bool pressed) { if (self) self->OnClosePress(b, pressed); });
    else
        App::LogWarning("NumLockView: _Close is not set; the gate can only be left with the back key");
    for (const Ref<GameObject>& answer : _Anses)
        if (UIEventListener* l = UIEventListener::Get(answer.get()))
            l->onPress.Connect(this, [self](GameObject* b, bool pressed) { if (self) self->OnAnswerPress(b, pressed); });
}

void NumLockView::GenerateQuiz() {
    // The upper bound of Range is exclusive. The sum runs from 2 to 9, which keeps it within the
    // 1..9 span of the wrong answers, so its size does not give it away.
    a_ = Random::Range(1, 6);
    b_ = Random::Range(1, 5);
    const int sum = a_ + b_;
    int c = 0, d = 0;
    // Redrawing until the numbers differ leaves exactly one button with the right sum.
    do c = Random::Range(1, 10); while (c == sum);
    do d = Random::Range(1, 10); while (d == sum || d == c);
    correctSlot = Random::Range(0, kAnswers);
    int f = 0;
    do f = Random::Range(0, kAnswers); while (f == correctSlot);
    // The slots 0, 1 and 2 add up to 3, so subtracting two of them leaves the free one:
    // correctSlot 2 and f 0 give 3 - 2 - 0 = 1.
    const int third = kAnswers - correctSlot - f;
    shown_[correctSlot] = sum;
    shown_[f] = c;
    shown_[third] = d;

    ShowNumber(_AddNum1, a_);
    ShowNumber(_AddNum2, b_);
    if (_AnsNums.size() == kAnswers)
        for (int i = 0; i < kAnswers; ++i) ShowNumber(_AnsNums[i], shown_[i]);
}

bool NumLockView::IsRightAnswer(GameObject* button) const {
    // The size checks come before the indexing, because correctSlot can be up to 2 whatever the
    // list holds.
    return button && _Anses.size() == kAnswers && _AnsNums.size() == kAnswers && _Anses[correctSlot] == button;
}

void NumLockView::OnAnswerPress(GameObject* button, bool pressed) {
    if (settled_ || !dw::IsAlive(gameObject())) return;
    if (pressed) {
        BounceAnswer(button);
        if (!IsRightAnswer(button) && gateAnimator) {
            // The switch to unscaled time comes before Play so that the shake also moves while the
            // game is paused.
            gateAnimator->updateMode = AnimatorUpdateMode::UnscaledTime;
            gateAnimator->Play("Shake", 0, 0);
        }
        return;
    }
    if (!IsRightAnswer(button)) return;
    // Set before the routine starts, because its 0.5 s wait would otherwise let a second release
    // start another success.
    settled_ = true;
    if (_QuePos) {
        // The 0.3 s flight ends within the 0.5 s that SuccessRoutine waits before it runs the
        // action.
        TweenPosition* fly = TweenPosition::Begin(button, 0.3f, _QuePos->localPosition());
        if (fly) fly->ignoreTimeScale = true;
    }
    StartRoutine(SuccessRoutine(), "gate success");
}

Routine NumLockView::SuccessRoutine() {
    co_await WaitRealtime(0.5f);
    // The action may open another view or load a scene; it gets its own copy.
    if (std::function<void()> success = onSuccess) success();
    co_await WaitRealtime(0.1f);
    Destroy(gameObject());
}

void NumLockView::OnClosePress(GameObject* /*button*/, bool pressed) {
    if (!pressed || settled_ || !dw::IsAlive(gameObject())) return;
    // Set before the callback, so a press that arrives while cancel runs finds the gate settled.
    settled_ = true;
    if (std::function<void()> cancel = onCancel) cancel();
    Destroy(gameObject());
}

void NumLockView::BounceAnswer(GameObject* button) {
    if (!dw::IsAlive(button)) return;
    // The rest scale is taken once, while no bounce is running; a default Vector3 means not taken
    // yet. Read again in mid-bounce, a button at 1.2 would grow to 1.44 and keep drifting.
    if (answerScale == Vector3()) answerScale = button->transform()->localScale();
    ScaleUnscaled(button, 0.2f, answerScale * 1.2f);
    StartRoutine(BounceBack(Ref<GameObject>(button)), "answer bounce");
}

Routine NumLockView::BounceBack(Ref<GameObject> button) {
    // The way back begins when the 0.2 s growth is half done. The Ref covers a button destroyed
    // during the wait.
    co_await WaitRealtime(0.1f);
    if (button) ScaleUnscaled(button.get(), 0.2f, answerScale);
}


}  // namespace dw
