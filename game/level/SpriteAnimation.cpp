/*
 * Steps a UI sprite through the sorted atlas names that match a prefix. PlayFrames sets direction,
 * first index and timer; Update then counts time and hands each new index to ShowFrame, which
 * alone changes the picture. Progress lives in isActive, frameIndex and frameTimer, while
 * visibility is separate and works through the sprite's alpha. RebuildFrames has to find the
 * sprite before anything can be drawn.
 */
#include "game/level/SpriteAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Atlas.h"
#include "engine/ui/UISprite.h"
#include "game/core/App.h"

namespace dw {


void SpriteAnimation::Start() {
    RebuildFrames();
    if (m_LastFrameType == LastFrameType::Empty || m_LastFrameType == LastFrameType::FirstFrame) m_Loop = false;
    // Hiding comes before autoplay: without a delay PlayFrames shows the sprite again at once,
    // with one it stays hidden until ShowAfter runs.
    if (m_StartHide) HideSprite();
    if (m_AutoPlay) PlayFrames(true);
}

void SpriteAnimation::SetPrefix(const std::string& prefix) {
    if (prefix == m_Prefix) return;
    m_Prefix = prefix;
    RebuildFrames();
}

void SpriteAnimation::RebuildFrames() {
    if (!sprite) {
        sprite = GetComponent<UISprite>();
        if (!sprite) {
            App::LogWarning("SpriteAnimation on \"" + name() + "\": no UISprite to animate");
            return;
        }
    }
    frameNames.clear();
    if (const auto atlas = sprite->atlas()) {
        for (const std::string& n : atlas->spriteNames())
            if (m_Prefix.empty() || n.starts_with(m_Prefix)) frameNames.push_back(n);
        // Plain string order: "a_10" sorts before "a_2", so frame numbers need leading zeros.
        std::sort(frameNames.begin(), frameNames.end());
    }
    if (m_FixedDeltas.empty()) m_FixedDeltas.assign(frameNames.size(), m_DefaultDelta);
}

void SpriteAnimation::PlayFrames(bool forward) {
    isForward = forward;
    RebuildFrames();
    // Drops a delayed show left from an earlier call, which could otherwise reveal the sprite too
    // early.
    StopRoutine(showing);
    if (m_Delay > 0) showing = StartRoutine(ShowAfter(m_Delay), "SpriteAnimation.ShowAfter");
    else ShowSprite();
    isActive = true;
    frameTimer = -m_Delay;
    // With five frames last is 4: a backward pass from index 0 or 7 starts at 4, one from 2 stays
    // at 2. With no frames it is -1 and ShowFrame draws nothing.
    const int last = int(frameNames.size()) - 1;
    if (forward) frameIndex = m_StartFrame;
    else if (frameIndex == 0 || frameIndex > last) frameIndex = last;
    ShowFrame(frameIndex);
}

Routine SpriteAnimation::ShowAfter(float seconds) {
    co_await Wait(seconds);
    ShowSprite();
}

float SpriteAnimation::DeltaOf(int index) const {
    // A list shorter than the frames (frames added under a new prefix) gives the rest the default.
    return index >= 0 && index < int(m_FixedDeltas.size()) ? m_FixedDeltas[size_t(index)] : m_DefaultDelta;
}

void SpriteAnimation::Update() {
    if (!isActive || frameNames.size() < 2) return;
    frameTimer += Time::deltaTime();
    if (m_FixedDeltas.size() < 2) return;
    if (frameTimer <= DeltaOf(frameIndex)) return;
    // Restarts from zero instead of carrying the overshoot, so a long frame advances the animation
    // by one picture at most.
    frameTimer = 0;
    frameIndex += isForward ? 1 : -1;
    const int count = int(frameNames.size());
    if (frameIndex >= count || frameIndex < 0) {
        if (m_LastFrameType == LastFrameType::FirstFrame) ResetToFirst();
        else if (m_LastFrameType == LastFrameType::Empty) HideSprite();
        // Must follow ResetToFirst, which clears isActive; m_Loop has the last word.
        isActive = m_Loop;
        // Backward passes start over from the end, as a backward start from frame 0 does.
        frameIndex = isForward ? m_StartFrame : count - 1;
    }
    if (isActive) ShowFrame(frameIndex);
}

void SpriteAnimation::ShowFrame(int index) {
    if (!sprite || frameNames.empty()) return;
    // Clamps only what is drawn; frameIndex keeps its value.
    const int i = std::clamp(index, 0, int(frameNames.size()) - 1);
    sprite->spriteName = frameNames[size_t(i)];
    if (m_PixelPerfect) sprite->MakePixelPerfect();
}

void SpriteAnimation::StopAtFrame(int frame) {
    isActive = false;
    frameIndex = frame;
    ShowFrame(frame);
    ShowSprite();
}

void SpriteAnimation::ResetToFirst() {
    isActive = false;
    frameIndex = 0;
    ShowFrame(0);
}

void SpriteAnimation::ShowSprite() {
    if (sprite) sprite->setAlpha(1);
}

void SpriteAnimation::HideSprite() {
    if (sprite) sprite->setAlpha(0);
}

bool SpriteAnimation::IsHidden() const { return sprite && sprite->alpha() == 0; }

}  // namespace dw
