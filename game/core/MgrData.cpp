#include "game/core/MgrData.h"


namespace dw {

void MgrData::Start() {
    C_SaveCarInfo = std::make_unique<SaveCarInfo>("车1", "吊臂大1", "吊臂小5", "轮1", "轮1", "工具1");
}

SaveCarInfo& MgrData::CarInfo() {
    // Asked for before the manager's first frame (a test, or the very first scene): the defaults.
    if (!C_SaveCarInfo) C_SaveCarInfo = std::make_unique<SaveCarInfo>();
    return *C_SaveCarInfo;
}

}  // namespace dw
