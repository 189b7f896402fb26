/*
 * Keeps one list of callbacks per engine phase, sorted on every add, so running a phase is a plain
 * walk.
 */
#include "engine/core/EngineHooks.h"

#include <algorithm>
#include <string>
#include <vector>

namespace dw {
namespace {
struct Hook {
    int order;
    std::string name;
    std::function<void()> fn;
};
std::vector<Hook>& Hooks(EnginePhase p) {
    // Built on first use, so static registrars in other files can add hooks before main.
    static std::vector<Hook> hooks[int(EnginePhase::kCount)];
    return hooks[int(p)];
}
}  // namespace

void EngineHooks::Add(EnginePhase phase, int order, const char* name, std::function<void()> fn) {
    auto& h = Hooks(phase);
    h.push_back({order, name ? name : "", std::move(fn)});
    // Stable, so hooks of equal order run in the order added.
    std::stable_sort(h.begin(), h.end(), [](const Hook& a, const Hook& b) { return a.order < b.order; });
}

void EngineHooks::Run(EnginePhase phase) {
    for (auto& h : Hooks(phase))
        if (h.fn) h.fn();
}

}  // namespace dw
