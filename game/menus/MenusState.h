#pragma once
// The menus' class-wide state in one record, forgotten when the engine resets (GameWiring).
namespace dw {

struct MenusState {
    bool consentSettled = false;  // the privacy consent was given or refused this run (ConsentSettled)

    static MenusState& Get();
    static void Reset();
};

}  // namespace dw
