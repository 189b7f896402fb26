#pragma once
// Builds the child's digger in a level: instantiates the body template the
// level map carried in (MgrData::_Car), dresses it with the chosen wheels and
// arms by sprite name, picks the tool, then uncovers the screen and lets the
// driver jump in. A level opened on its own (no carried template) loads the
// body named in the configuration itself.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"

namespace dw {

class DiggerMove;
class Sprite;

class DiggerRandomInit : public Component {
public:
    DiggerRandomInit() { callbacks_ = 0; }

    void Awake() override;

    // "工具1".."工具5" -> 0..4; -1 for any other name.
    static int ToolIndexOf(const std::string& toolName);

private:
    void Build(const std::shared_ptr<Template>& car);
    void DressStep(int step);
    void FinishDressing();
    Routine WatchDressing();

    Ref<DiggerMove> digger;
    bool dressed_ = false;
    int waitingFor_ = -1;  // the chain step whose sprite has not arrived yet
};

}  // namespace dw
