/*
 * Starts two promotion caches the first time it is called and remembers that in the shared menu
 * state. The cache methods are looked up on MgrData by name, so one that is absent there costs a
 * warning and leaves the other unaffected.
 */
#include "game/menus/ConsentSettled.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/MethodArg.h"
#include "game/core/App.h"
#include "game/core/MgrData.h"
#include "game/menus/MenusState.h"

namespace dw {

namespace {
bool& Settled() { return MenusState::Get().consentSettled; }

void StartCache(MgrData* data, const char* method) {
    const ComponentSchema* schema = data->schema();
    if (!schema || !schema->FindMethod(method)) {
        App::LogWarning(std::string("ConsentSettled: MgrData has no ") + method + "; that promotion cache stays empty");
        return;
    }
    data->Invoke(method, MethodArg::None());
}
}  // namespace

void ConsentSettled() {
    if (Settled()) return;
    // Set before the data lookup, so a call that finds no MgrData also counts as the one run.
    Settled() = true;
    App::Log("ConsentSettled: the promotion caches start");
    MgrData* data = App::Data();
    if (!data) return;
    StartCache(data, "StartAdCache");
    StartCache(data, "StartAdTopCache");
}

bool IsConsentSettled() { return Settled(); }

}  // namespace dw
