/*
 * Builds the table through which the engine learns the game's component kinds and the functions
 * that reset its state. The registration functions are declared here by hand and defined in their
 * feature folders, so a listed name without a definition fails at link time. The table only stores
 * function pointers; nothing is registered or reset by building it. The common, level and water
 * features have a registration but no reset hook.
 */
#include "game/GameWiring.h"

#include "game/core/CoreState.h"
#include "game/diagnostics/DiagnosticsState.h"
#include "game/driving/DrivingState.h"
#include "game/gems/GemsState.h"
#include "game/menus/MenusState.h"
#include "game/promotion/PromotionState.h"
#include "game/services/ServicesState.h"
#include "game/workshop/WorkshopState.h"

namespace dw {

// One per feature folder, each in FEATURE/FEATUREComponents.cpp.
void RegisterCommonComponents();
void RegisterCoreComponents();
void RegisterServicesComponents();
void RegisterWorkshopComponents();
void RegisterDrivingComponents();
void RegisterGemsComponents();
void RegisterLevelComponents();
void RegisterWaterComponents();
void RegisterMenusComponents();
void RegisterPromotionComponents();
void RegisterDiagnosticsComponents();

const Wiring& GameWiring() {
    using enum EnginePhase;
    // Built on the first call and kept until the process exits, so the pointer placed in
    // EngineOptions::modules stays valid across engine restarts.
    static const Wiring wiring{
        .name = "game",
        .registrations = {&RegisterCommonComponents, &RegisterCoreComponents, &RegisterServicesComponents,
                          &RegisterWorkshopComponents, &RegisterDrivingComponents, &RegisterGemsComponents,
                          &RegisterLevelComponents, &RegisterWaterComponents,
                          &RegisterMenusComponents, &RegisterPromotionComponents, &RegisterDiagnosticsComponents},
        .hooks = {
            {Reset, "core state", &CoreState::Reset},
            {Reset, "services state", &ServicesState::Reset},
            {Reset, "workshop state", &WorkshopState::Reset},
            {Reset, "driving state", &DrivingState::Reset},
            {Reset, "gems state", &GemsState::Reset},
            {Reset, "menus state", &MenusState::Reset},
            {Reset, "promotion state", &PromotionState::Reset},
            {Reset, "diagnostics state", &DiagnosticsState::Reset},
        },
    };
    return wiring;
}

}  // namespace dw
