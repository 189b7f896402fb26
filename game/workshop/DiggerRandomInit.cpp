#include "game/workshop/DiggerRandomInit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/App.h"
#include "game/core/FadeScene.h"
#include "game/core/MgrBundle.h"
#include "game/core/MgrData.h"
#include "game/core/MgrPrefab.h"
#include "game/driving/DiggerMove.h"
#include "game/driving/PlayerJumpAni.h"
#include "game/services/MgrTool.h"
#include "game/workshop/PartNames.h"

namespace dw {


namespace {
// How long the dressing may wait for a part picture before the level starts without it.
constexpr float kDressingPatience = 10;

void ShowSprite(GameObject* part, std::shared_ptr<Sprite> sprite) {
    if (!part || !sprite) return;
    if (auto* r = part->GetComponent<SpriteRenderer>()) r->setSprite(std::move(sprite));
}
}  // namespace

int DiggerRandomInit::ToolIndexOf(const std::string& toolName) {
    const int n = PartNames::Number(toolName, "工具", 5);
    return n > 0 ? n - 1 : -1;
}

void DiggerRandomInit::Awake() {
    MgrData* data = App::Data();
    if (!data) return;
    if (data->_Car) {
        Build(data->_Car);
    } else {
        // Opened without the level map (a test, or a player starting here): build from the configuration.
        const std::string body = data->CarInfo().carBodyName;
        App::Log("DiggerRandomInit: no digger was carried into this level; building \"" + body + "\" from the configuration");
        Ref<DiggerRandomInit> self(this);
        App::Prefab()->LoadObject(body, [self, body](std::shared_ptr<Asset> asset) {
            if (!self) return;
            auto tmpl = std::dynamic_pointer_cast<Template>(asset);
            if (!tmpl || !tmpl->root()) {
                App::LogError("DiggerRandomInit: no digger template \"" + body + "\"; the level has no digger");
                FadeScene::FadeIn();
                return;
            }
            self->Build(tmpl);
        });
    }
    data->_Car = nullptr;
    // The bundle that held the part pictures is let go once the level has settled.
    App::Tool()->DelayCall(5, [] {
        if (MgrBundle* bundles = App::Bundle()) bundles->Unload("Parts", false);
    });
}

void DiggerRandomInit::Build(const std::shared_ptr<Template>& car) {
    GameObject* made = Instantiate(car->root());
    GameObject* carObject = made->transform()->Find("Car") ? made->transform()->Find("Car")->gameObject() : nullptr;
    digger = carObject ? carObject->GetComponent<DiggerMove>() : nullptr;
    if (!digger) {
        App::LogError("DiggerRandomInit: the digger template \"" + made->name + "\" has no child \"Car\" with a DiggerMove");
        FadeScene::FadeIn();
        return;
    }
    digger->_ControllerState = ControllerType::NoneController;
    StartRoutine(WatchDressing(), "DiggerRandomInit.WatchDressing");
    DressStep(0);
    // Before the digger's own set-up, which shows the tool.
    const int tool = ToolIndexOf(App::Data()->CarInfo().carToolName);
    if (tool >= 0) digger->toolIndex = tool;
}

// The wheels, then the arms, each asked for once the previous picture arrived.
void DiggerRandomInit::DressStep(int step) {
    if (!digger) return;
    if (step == 4) {
        FinishDressing();
        return;
    }
    const SaveCarInfo& info = App::Data()->CarInfo();
    const std::string names[4] = {info.carLeftWheelName, info.carRightWheelName, info.carBigArmName, info.carSmallArmName};
    waitingFor_ = step;
    Ref<DiggerRandomInit> self(this);
    App::Prefab()->LoadSprite(names[step], [self, step](std::shared_ptr<Sprite> sprite) {
        if (!self || !self->digger || self->dressed_ || self->waitingFor_ != step) return;
        DiggerMove* d = self->digger.get();
        GameObject* part = nullptr;
        if (step < 2) part = size_t(step) < d->wheels.size() ? d->wheels[size_t(step)].get() : nullptr;
        else part = step == 2 ? d->G_BigArm.get() : d->G_SmallArm.get();
        ShowSprite(part, std::move(sprite));
        self->DressStep(step + 1);
    });
}

void DiggerRandomInit::FinishDressing() {
    if (dressed_) return;
    dressed_ = true;
    waitingFor_ = -1;
    FadeScene::FadeIn();
    if (PlayerJumpAni* jump = digger ? digger->_PlayerJumpAni.get() : nullptr) jump->setEnabled(true);
    else App::LogWarning("DiggerRandomInit: the digger has no _PlayerJumpAni; the driver does not jump in");
}

// A part picture that never arrives (a missing template or bundle) must not leave the screen white.
Routine DiggerRandomInit::WatchDressing() {
    co_await Wait(kDressingPatience);
    if (dressed_ || !digger) co_return;
    const SaveCarInfo& info = App::Data()->CarInfo();
    const std::string names[4] = {info.carLeftWheelName, info.carRightWheelName, info.carBigArmName, info.carSmallArmName};
    App::LogError("DiggerRandomInit: the picture of \"" + names[waitingFor_ < 0 ? 0 : waitingFor_] +
                  "\" did not arrive; the digger drives with the template's own parts");
    FinishDressing();
}

}  // namespace dw
