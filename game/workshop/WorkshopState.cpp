#include "game/workshop/WorkshopState.h"

#include "game/workshop/BigArmCollider.h"
#include "game/workshop/CursorPosition.h"
#include "game/workshop/DiggerDemoSelect.h"
#include "game/workshop/IsDrag.h"
#include "game/workshop/LeftWheelsCollider.h"
#include "game/workshop/RightWheelsCollider.h"
#include "game/workshop/SmallArmCollider.h"
#include "game/workshop/TopToolCollider.h"
#include "game/workshop/WaitTimeAni.h"

namespace dw {

void WorkshopState::Reset() {
    DiggerDemoSelect::ResetShared();
    LeftWheelsCollider::ResetShared();
    RightWheelsCollider::ResetShared();
    BigArmCollider::ResetShared();
    SmallArmCollider::ResetShared();
    TopToolCollider::ResetShared();
    IsDrag::Reset();
    CursorPosition::cusorCount = 0;
    WaitTimeAni::isStartCoroutine = false;
}

}  // namespace dw
