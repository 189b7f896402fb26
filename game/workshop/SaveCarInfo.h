#pragma once
// The digger the child built: one part name per slot. Held by MgrData for the
// whole run and never stored, so every start begins with the defaults.
#include <string>

namespace dw {

struct SaveCarInfo {
    std::string carBodyName = "车1";
    std::string carBigArmName = "吊臂大1";
    std::string carSmallArmName = "吊臂小5";
    std::string carLeftWheelName = "轮1";
    std::string carRightWheelName = "轮1";
    std::string carToolName = "工具1";

    SaveCarInfo() = default;
    SaveCarInfo(std::string body, std::string bigArm, std::string smallArm, std::string leftWheel, std::string rightWheel,
                std::string tool)
        : carBodyName(std::move(body)), carBigArmName(std::move(bigArm)), carSmallArmName(std::move(smallArm)),
          carLeftWheelName(std::move(leftWheel)), carRightWheelName(std::move(rightWheel)), carToolName(std::move(tool)) {}
};

}  // namespace dw
