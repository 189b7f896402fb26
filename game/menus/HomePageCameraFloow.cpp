/*
 * Keeps a camera at a fixed x distance from a vehicle and recycles two background pieces as it
 * advances. Awake picks the title picture and Start begins the music. Update moves the camera
 * first, so the leap test uses this frame's position.
 */
#include "game/menus/HomePageCameraFloow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/App.h"
#include "game/services/MgrAudio.h"
#include "game/services/MgrLanguage.h"

namespace dw {

void HomePageCameraFloow::Awake() {
    MgrLanguage* language = App::Language();
    const bool chinese = language && language->CurrentLanguage() == LanguageType::Chinese;
    if (_ChinaTitle) _ChinaTitle->SetActive(chinese);
    if (_EnglishTitle) _EnglishTitle->SetActive(!chinese);
}

void HomePageCameraFloow::Start() { App::Audio()->Play("index_loop", true, 1, 1); }

void HomePageCameraFloow::Update() {
    if (G_Car) {
        Vector3 p = transform()->position();
        p.x = G_Car->transform()->position().x + F_OffestX;
        transform()->setPosition(p);
    }
    if (G_Background.size() < 2 || !G_Background[0] || !G_Background[1]) {
        if (!warnedPieces_) App::LogWarning("HomePageCameraFloow: G_Background needs two pieces; the ground will end");
        warnedPieces_ = true;
        return;
    }
    const float x = transform()->position().x;
    // A piece at x 0 leaps once the camera is beyond 200. At most one piece moves per frame.
    if (x - G_Background[0]->transform()->position().x > kLeapDistance)
        Leap(G_Background[0].get());
    else if (x - G_Background[1]->transform()->position().x > kLeapDistance)
        Leap(G_Background[1].get());
}

void HomePageCameraFloow::Leap(GameObject* piece) {
    ++leapCount;
    // The place comes from the running count, not from the other piece: a count of 1 becomes 2,
    // which gives x 412. The starting leapCount therefore has to match how the pieces are laid
    // out.
    piece->transform()->setPosition({leapCount * kPieceSpacing, 0, 0});
}

}  // namespace dw
