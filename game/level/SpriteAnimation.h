#pragma once
// Plays a frame-by-frame animation on the UI sprite of its object: the frames
// are the sprites of the sprite's atlas whose names start with m_Prefix, in
// name order, each shown for its entry in m_FixedDeltas (seconds). It plays
// forward or backward, once or looping, and may end on an empty picture or on
// its first frame.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace dw {

class UISprite;

// What is left on screen after the last frame of a pass that does not loop.
enum class LastFrameType { Null = 0, Empty = 1, FirstFrame = 2 };

class SpriteAnimation : public Component {
public:
    SpriteAnimation() { callbacks_ = kUpdate; }

    float m_Delay = 0;           // seconds from PlayFrames until the sprite shows and the frames start
    std::string m_Prefix;        // empty: every sprite of the atlas
    bool m_Loop = true;
    bool m_AutoPlay = true;
    bool m_StartHide = false;    // invisible (alpha 0) until shown
    bool m_PixelPerfect = false; // each frame sized to its sprite's pixels
    LastFrameType m_LastFrameType = LastFrameType::Null;  // Empty and FirstFrame play once
    float m_DefaultDelta = 0.1f; // seconds per frame when m_FixedDeltas is not given
    int m_StartFrame = 0;        // where a forward pass starts
    std::vector<float> m_FixedDeltas;  // seconds per frame, by frame index

    bool isActive = false;
    int frameIndex = 0;
    Ref<UISprite> sprite;
    std::vector<std::string> frameNames;
    float frameTimer = 0;  // seconds into the frame shown; negative while the start delay runs
    bool isForward = true;

    void Start() override;
    void Update() override;

    const std::string& GetPrefix() const { return m_Prefix; }
    void SetPrefix(const std::string& prefix);
    void RebuildFrames();
    // Starts a pass: forward from m_StartFrame, or backward from the frame shown (the last one when that is frame 0).
    void PlayFrames(bool forward);
    void PauseFrames() { isActive = false; }
    void ResumeFrames() { isActive = true; }
    // Stops on frame `frame`, fully shown.
    void StopAtFrame(int frame);
    void ResetToFirst();
    void ShowSprite();
    void HideSprite();
    bool IsAnimating() const { return isActive; }
    bool IsHidden() const;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, m_Delay, m_Prefix, m_Loop, m_AutoPlay, m_StartHide, m_PixelPerfect, m_LastFrameType, m_DefaultDelta,
                  m_StartFrame, m_FixedDeltas);
        DW_METHODS(s, SetPrefix, RebuildFrames, PlayFrames, PauseFrames, ResumeFrames, StopAtFrame, ResetToFirst, ShowSprite,
                   HideSprite);
    }

private:
    void ShowFrame(int index);
    float DeltaOf(int index) const;
    Routine ShowAfter(float seconds);
    RoutineHandle showing;
};

}  // namespace dw

DW_ENUM_NAMES(dw::LastFrameType, "Null", "Empty", "FirstFrame")
