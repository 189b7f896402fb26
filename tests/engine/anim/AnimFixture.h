#pragma once
// Shared set-up for the animator tests: a harness with the test data as the
// resource store, and components that write down the animation events they hear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Reflect.h"
#include "engine/core/Resources.h"

namespace animtest {

inline std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// Takes every kind of event argument.
class Listener : public dw::Component {
public:
    void OnNone() { Heard().push_back("none"); }
    void OnString(const std::string& s) { Heard().push_back("string:" + s); }
    void OnFloat(float f) { Heard().push_back("float:" + std::to_string(f)); }
    void OnInt(int i) { Heard().push_back("int:" + std::to_string(i)); }
    void OnEnd() { Heard().push_back("end"); }
    template <class S> static void Reflect(S& s) {
        DW_METHODS(s, OnNone, OnString, OnFloat, OnInt, OnEnd);
    }
};

// A second receiver of one of the same methods.
class Echo : public dw::Component {
public:
    void OnString(const std::string& s) { Heard().push_back("echo:" + s); }
    template <class S> static void Reflect(S& s) { s.Method("OnString", &Echo::OnString); }
};

class AnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoots_ = dw::Resources::SearchRoots();
        dw::Paths::SetContentPath(DIGWORKS_TEST_DATA);
        dw::Resources::SetSearchRoots({std::string(DIGWORKS_TEST_DATA) + "/Resources"});
        Heard().clear();
    }
    void TearDown() override {
        dw::Paths::SetContentPath("");
        dw::Resources::SetSearchRoots(savedRoots_);
        Heard().clear();
    }

    // An object with an animator playing `controller` (a resource path).
    dw::Animator* MakeAnimated(const std::string& name, const std::string& controller) {
        auto* go = dw::GameObject::Create(name);
        auto* a = go->AddComponent<dw::Animator>();
        auto c = dw::Resources::Load<dw::AnimatorController>(controller);
        EXPECT_NE(c, nullptr) << controller;
        a->setController(c);
        return a;
    }

    float Normalized(const dw::Animator* a) const { return a->GetCurrentAnimatorStateInfo(0).normalizedTime; }
    std::string State(const dw::Animator* a) const { return a->GetCurrentAnimatorStateInfo(0).name; }

    dw::Harness h;
    std::vector<std::string> savedRoots_;
};

}  // namespace animtest
