#pragma once
// Internal: the physics module's entries in the engine's wiring table.
namespace dw {

struct PhysicsModule {
    static void Register();  // component kinds and resource loaders, once per process
    static void Step();  // FixedStep: one Box2D step of the fixed time step, then contact dispatch
    static void Reset();
};

}  // namespace dw
