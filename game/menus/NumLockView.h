#pragma once
// The parental gate ("Lock/NumLockView"): a sum of two small numbers and
// three answer buttons. Only releasing the right answer runs the pending
// action; a wrong answer shakes the gate and leaves it open for another try;
// the close button runs the cancel action. Everything here runs on the
// unscaled clock, so the gate works while the game is paused.
//
// Each gate settles at most once: after the right answer or close, further
// presses (other fingers, rapid taps) are ignored, so success and cancel
// never both run and neither runs twice.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace dw {

class Animator;
class Transform;
class UILabel;

class NumLockView : public Component {
public:
    NumLockView() { callbacks_ = 0; }

    Ref<GameObject> _Close;
    Ref<UILabel> _AddNum1, _AddNum2;
    // Where the question mark sits; the right answer flies there (same parent as the answers).
    Ref<Transform> _QuePos;
    Ref<GameObject> _HiEn, _HiCn;
    // Titles the view carries for later; they stay hidden.
    Ref<GameObject> _HiCnTr, _HiKo, _HiJa, _HiRussian, _HiSpanish, _HiFrench, _HiGerman, _Hidanish;
    // Exactly three answer buttons and their labels, in the same order.
    std::vector<Ref<GameObject>> _Anses;
    std::vector<Ref<UILabel>> _AnsNums;

    std::function<void()> onSuccess, onCancel;
    int correctSlot = 0;
    Ref<Animator> gateAnimator;
    // The answers' rest scale, taken from the first button pressed.
    Vector3 answerScale;

    void SetActions(std::function<void()> success, std::function<void()> cancel);

    // Draws a new question: a in 1..5, b in 1..4, the sum in a random slot and two
    // other different numbers in 1..9 in the other two.
    void GenerateQuiz();
    void OnAnswerPress(GameObject* button, bool pressed);
    void OnClosePress(GameObject* button, bool pressed);
    void BounceAnswer(GameObject* button);

    // The numbers on the three answer buttons as drawn (0 where a label is missing).
    int shownAnswer(int slot) const { return slot >= 0 && slot < 3 ? shown_[slot] : 0; }
    int addend1() const { return a_; }
    int addend2() const { return b_; }
    // True once the right answer was released or close pressed.
    bool settled() const { return settled_; }

    void Start() override;

    template <class S> static void Reflect(S& s) {
        s.Field("_Close", &NumLockView::_Close);
        s.Field("_AddNum1", &NumLockView::_AddNum1);
        s.Field("_AddNum2", &NumLockView::_AddNum2);
        s.Field("_QuePos", &NumLockView::_QuePos);
        s.Field("_HiEn", &NumLockView::_HiEn);
        s.Field("_HiCn", &NumLockView::_HiCn);
        s.Field("_HiCnTr", &NumLockView::_HiCnTr);
        s.Field("_HiKo", &NumLockView::_HiKo);
        s.Field("_HiJa", &NumLockView::_HiJa);
        s.Field("_HiRussian", &NumLockView::_HiRussian);
        s.Field("_HiSpanish", &NumLockView::_HiSpanish);
        s.Field("_HiFrench", &NumLockView::_HiFrench);
        s.Field("_HiGerman", &NumLockView::_HiGerman);
        s.Field("_Hidanish", &NumLockView::_Hidanish);
        s.Field("_Anses", &NumLockView::_Anses);
        s.Field("_AnsNums", &NumLockView::_AnsNums);
    }

private:
    Routine SuccessRoutine();
    Routine BounceBack(Ref<GameObject> button);
    bool IsRightAnswer(GameObject* button) const;

    int a_ = 0, b_ = 0;
    int shown_[3] = {0, 0, 0};
    bool settled_ = false;
};

}  // namespace dw
