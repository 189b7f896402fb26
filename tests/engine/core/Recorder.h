/*
 * Logs its own lifecycle callbacks as "label.Callback" strings, so that a test can compare the
 * order of calls across objects with one expected list. Nothing here empties the list, so entries
 * stay until a test clears them.
 */
#pragma once
// Test components that write every lifecycle call they get into one shared list.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace dwtest {

// A static local of an inline function is one object for the whole program, so test files that
// include this header share the list.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Recorder : public dw::Component {
public:
    std::string label;
    dw::Ref<dw::GameObject> other;
    void Awake() override { Calls().push_back(Label() + ".Awake"); }
    void OnEnable() override { Calls().push_back(Label() + ".OnEnable"); }
    void Start() override { Calls().push_back(Label() + ".Start"); }
    // Only the first Update is listed; later ones just raise the counter, which keeps the list
    // independent of how many frames ran.
    void Update() override {
        ++updates;
        if (updates == 1) Calls().push_back(Label() + ".Update");
    }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Calls().push_back(Label() + ".OnDisable"); }
    void OnDestroy() override { Calls().push_back(Label() + ".OnDestroy"); }
    void Ping(const std::string& s) { Calls().push_back(Label() + ".Ping(" + s + ")"); }
    std::string Label() const { return label.empty() ? name() : label; }
    int updates = 0;
    int fixedUpdates = 0;

    template <class S> static void Reflect(S& s) {
        DW_FIELDS(s, label, other);
        DW_METHODS(s, Ping);
    }
};

}  // namespace dwtest
