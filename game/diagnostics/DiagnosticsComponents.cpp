// The component kinds of the diagnostics feature, registered by name (see game/GameWiring.cpp).
#include "engine/core/ComponentRegistry.h"
#include "game/diagnostics/MyDebug.h"
#include "game/diagnostics/FireBaseLog.h"
#include "game/diagnostics/TestConsole.h"

namespace dw {

void RegisterDiagnosticsComponents() {
    DW_COMPONENTS(MyDebug, FireBaseLog, TestConsole);
}

}  // namespace dw
