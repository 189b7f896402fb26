#pragma once
// The animation state machine on a scene object: plays the states of an
// AnimatorController by name, follows its transitions as game code sets
// triggers, bools, floats and ints, writes the clips' curves onto the object
// and the objects below it, and fires the clips' events as method calls on
// the object's components.
//
// Content fields: "controller" (resource path), "updateMode" (Normal |
// UnscaledTime), "speed", and the usual "enabled".
//
// Timing: animators advance in the engine's animator phase, after the tweens,
// by Time::deltaTime (Normal) or Time::unscaledDeltaTime (UnscaledTime), times
// `speed` and the state's speed. A state that starts through Play (or as the
// default state) is shown at its start in that frame and advances from the
// next one. A disabled animator (or one on an inactive object) holds its pose,
// fires no events and resumes where it was when enabled again.
//
// Events fire once each time the playhead passes their time: across loop
// wraps, at the start for time 0, and at the clip's end before the state loops
// or moves on. Events go to every component of the animator's object that has
// a method of that name (registered with s.Method); one warning when none has.
//
// Transitions are instant. Each frame at most one transition is taken; "any"
// transitions are checked first. An "any" transition restarts the state
// already playing only when it tests a trigger (which it uses up), so a bool
// that stays true does not restart a state every frame. Triggers stay set
// until a transition uses them or ResetTrigger. Properties
// the current clip does not animate keep their last value.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/ClipBinding.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace dw {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1;  // multiplier of the clock; negative reads as 0 (no playing backwards)

    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    // Forgets the current state and parameters; the default state starts at the next update.
    void setController(std::shared_ptr<AnimatorController> controller);

    // Switches to the state; asking for the state already playing keeps it running.
    void Play(const std::string& stateName);
    // Starts the state at `normalizedTime` (0 = its start), also when it is playing.
    // Only layer 0 (or -1, "the layer that has it") exists; a non-finite time acts like Play(stateName).
    void Play(const std::string& stateName, int layer, float normalizedTime);
    bool HasState(int layer, const std::string& stateName) const;

    // Parameters by name; an unknown name or a type that does not fit warns once and changes nothing.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    // Layer 0; before the first update it reports the default state at its start.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class S> static void Reflect(S& s) {
        s.template Property<std::shared_ptr<AnimatorController>>("controller", &Animator::controller,
                                                                 &Animator::setController);
        DW_FIELDS(s, updateMode, speed);
        s.Method("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play));
        DW_METHODS(s, SetTrigger, ResetTrigger);
    }

    // The engine's animator phase: advances every enabled animator.
    static void UpdateAll();
    static void ResetAll();

private:
    enum class Outcome { Continue, StateChanged, Stop };

    void Tick(float frameSeconds);
    void EnterState(int index, double seconds);
    Outcome FireEvents(const AnimatorStateDef& state, double from, double to, bool includeFrom);
    Outcome Deliver(const AnimationEvent& event, const AnimatorStateDef& state, uint32_t serial);
    int PickTransition(double fromNormalized, double toNormalized, bool includeFrom) const;
    double NormalizedTime() const;
    float PoseTime() const;
    int ParameterFor(const std::string& name, const char* what, AnimatorParameterType a, AnimatorParameterType b) const;
    void WarnOnce(const std::string& key, const std::string& message) const;
    void Unlist();

    std::shared_ptr<AnimatorController> controller_;
    std::vector<double> parameters_;  // bools and triggers as 0 / 1
    int state_ = -1;
    double time_ = 0;          // seconds into the state at speed 1, unwrapped
    bool entering_ = false;    // the state's start still has to be shown and its start events fired
    double carry_ = 0;         // animator seconds a goto hands on to the next state
    uint32_t serial_ = 0;      // bumped whenever the state changes, so event callbacks can be noticed
    ClipBinding binding_;
    mutable std::unordered_set<std::string> warned_;
    int listIndex_ = -1;
};

}  // namespace dw

DW_ENUM_NAMES(dw::AnimatorUpdateMode, "Normal", "UnscaledTime")
