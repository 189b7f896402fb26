/*
 * Checks the order in which components get their calls, how long objects and references live, and
 * whether the object tree stays consistent through edits. Most cases add a recording component,
 * change objects or step the harness, and compare the shared call list with an exact sequence.
 * What must happen at once is checked before a step, and what waits for a frame after one. Later
 * parts cover transform arithmetic through a parent, exceptions thrown by hooks and Euler angles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "Recorder.h"
#include "engine/app/Harness.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace dw;
using dwtest::Calls;
using dwtest::Recorder;

DW_REGISTER_COMPONENT(Recorder)

namespace {

class Lifecycle : public ::testing::Test {
protected:
    // The call list is shared by the whole process, so entries from an earlier test would break
    // the exact comparisons. The harness member is already built when this runs.
    void SetUp() override { Calls().clear(); }
    Harness h;
};

GameObject* Make(const std::string& name, Transform* parent = nullptr) {
    auto* go = GameObject::Create(name);
    // Passing false keeps the local values instead of the world position.
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

TEST_F(Lifecycle, AddComponentRunsAwakeAndOnEnableAtOnceAndStartBeforeFirstUpdate) {
    auto* go = Make("a");
    go->AddComponent<Recorder>();
    // Both calls were made inside AddComponent, as no frame has run yet.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    h.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(Lifecycle, InstantiateAwakesTheRootBeforeItsChildren) {
    // Build a template-like hierarchy inactive, then copy it active.
    auto* root = Make("root");
    // An inactive root keeps its whole subtree inactive, so the labels can be set before any Awake
    // is recorded.
    root->SetActive(false);
    auto* child = Make("child", root->transform());
    auto* grandchild = Make("grandchild", child->transform());
    // Components are added from the deepest object upwards, so the root-first order expected below
    // cannot come from the order of adding.
    grandchild->AddComponent<Recorder>()->label = "grandchild";
    child->AddComponent<Recorder>()->label = "child";
    root->AddComponent<Recorder>()->label = "root";
    EXPECT_TRUE(Calls().empty()) << "inactive objects get no calls";

    // Each object gets both Awake and OnEnable before its child gets its first call.
    root->SetActive(true);
    const std::vector<std::string> expected{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable",
                                            "grandchild.Awake", "grandchild.OnEnable"};
    EXPECT_EQ(Calls(), expected);

    Calls().clear();
    // The root is active by now, so the copy is too, and its six calls are made inside Instantiate
    // without a step.
    GameObject* copy = Instantiate(root);
    EXPECT_EQ(Calls(), expected);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->Find("child/grandchild")->gameObject()->name, "grandchild");
}

TEST_F(Lifecycle, InactiveObjectsWaitForActivationAndDisabledComponentsForEnable) {
    auto* go = Make("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    h.Step(3);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(r->updates, 0);

    // Disabled while still inactive, so the activation that follows meets a component that is
    // switched off.
    r->setEnabled(false);
    go->SetActive(true);
    // Awake runs on activation even for a disabled component; OnEnable and Start wait.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Awake"}));
    h.Step();
    EXPECT_EQ(r->updates, 0);
    r->setEnabled(true);
    h.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));

    // OnDisable comes at once with the deactivation, and the count then stands still over two
    // frames.
    go->SetActive(false);
    EXPECT_EQ(Calls().back(), "a.OnDisable");
    const int before = r->updates;
    h.Step(2);
    EXPECT_EQ(r->updates, before);
}

TEST_F(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrameBeforeItsUpdate) {
    struct Spawner : Component {
        void Update() override {
            // Adds the recorder while the frame's updates are running, and only once, so the
            // second step does not add another.
            if (!spawned) spawned = gameObject()->AddComponent<Recorder>();
        }
        Recorder* spawned = nullptr;
    };
    auto* go = Make("s");
    auto* sp = go->AddComponent<Spawner>();
    h.Step();
    ASSERT_NE(sp->spawned, nullptr);
    // Awake and OnEnable ran inside AddComponent, but the new component gets neither Start nor
    // Update in the frame that created it.
    EXPECT_EQ(sp->spawned->updates, 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
    h.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"s.Awake", "s.OnEnable", "s.Start", "s.Update"}));
}

TEST_F(Lifecycle, HandlesReadNullAfterDestruction) {
    auto* go = Make("a");
    auto* child = Make("child", go->transform());
    auto* r = child->AddComponent<Recorder>();
    // One reference each to the destroyed object, its child and a component on the child, to show
    // that destruction reaches all three although only the parent is named.
    Ref<GameObject> goRef(go);
    Ref<GameObject> childRef(child);
    Ref<Recorder> compRef(r);
    EXPECT_TRUE(goRef && childRef && compRef);

    Destroy(go);
    EXPECT_TRUE(goRef) << "Destroy waits for the end of the frame";
    EXPECT_NE(GameObject::Find("a"), nullptr);
    h.Step();
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(compRef);
    EXPECT_TRUE(goRef.IsDestroyed());
    EXPECT_EQ(GameObject::Find("a"), nullptr);
    // The component on the child got its OnDestroy although Destroy was called on the parent.
    EXPECT_EQ(Calls().back(), "child.OnDestroy");
}

TEST_F(Lifecycle, DestroyImmediateIsAtOnceAndDelayedDestroyFollowsGameTime) {
    auto* a = Make("a");
    a->AddComponent<Recorder>();
    Ref<GameObject> ra(a);
    DestroyImmediate(a);
    EXPECT_FALSE(ra);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));

    auto* b = Make("b");
    Ref<GameObject> rb(b);
    Destroy(b, 2.0f);
    // Game time stands at 1.9 of the 2.0 seconds. The five paused seconds add nothing, and the
    // last 0.2 brings it to about 2.1, past the limit.
    h.StepSeconds(1.9f);
    EXPECT_TRUE(rb);
    Time::setTimeScale(0);
    h.StepSeconds(5);
    EXPECT_TRUE(rb) << "a paused game holds a delayed destroy";
    Time::setTimeScale(1);
    h.StepSeconds(0.2f);
    EXPECT_FALSE(rb);
}

TEST_F(Lifecycle, DestroyInsideCallbacksIsSafe) {
    struct SelfDestroyer : Component {
        void Update() override {
            DestroyImmediate(gameObject());
            DestroyImmediate(gameObject());  // twice: the second is a no-op
            touched = true;                  // memory stays valid until the frame ends
        }
        bool touched = false;
    };
    // The objects that destroy themselves are made before the one that stays, so the update pass
    // loses objects ahead of it and must still reach it in both frames.
    for (int i = 0; i < 5; ++i) Make("x" + std::to_string(i))->AddComponent<SelfDestroyer>();
    auto* keep = Make("keep");
    auto* r = keep->AddComponent<Recorder>();
    h.Step(2);
    EXPECT_EQ(GameObject::Find("x0"), nullptr);
    EXPECT_EQ(r->updates, 2) << "other components still update in the same frame";
}

TEST_F(Lifecycle, FindByNamePathTagAndKind) {
    auto* a = Make("a");
    auto* b = Make("b", a->transform());
    auto* c = Make("c", b->transform());
    c->tag = "Car";
    c->AddComponent<Recorder>();
    EXPECT_EQ(GameObject::Find("c"), c);
    EXPECT_EQ(GameObject::Find("a/b/c"), c);
    EXPECT_EQ(GameObject::Find("b/c"), nullptr) << "a path starts at a root";
    EXPECT_EQ(GameObject::FindWithTag("Car"), c);
    EXPECT_EQ(GameObject::FindObjectsOfType<Recorder>().size(), 1u);
    // Only the middle object is switched off; c disappears from the searches because an ancestor
    // is inactive, and passing true brings it back.
    b->SetActive(false);
    EXPECT_EQ(GameObject::Find("c"), nullptr) << "only active objects are found";
    EXPECT_EQ(GameObject::FindObjectsOfType<Recorder>().size(), 0u);
    EXPECT_EQ(GameObject::FindObjectsOfType<Recorder>(true).size(), 1u);
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(true), c->GetComponent<Recorder>());
    // The search upwards begins with the object itself, so c finds its own transform and not b's.
    EXPECT_EQ(c->GetComponentInParent<Transform>(), c->transform());
}

TEST_F(Lifecycle, ReferencesInsideACopyPointIntoTheCopy) {
    auto* root = Make("root");
    auto* child = Make("child", root->transform());
    auto* outside = Make("outside");
    auto* r = root->AddComponent<Recorder>();
    // One reference points inside the tree to be copied and the other outside it: the first must
    // be redirected to the copy's child, the second kept.
    r->other = child;
    auto* r2 = child->AddComponent<Recorder>();
    r2->other = outside;
    GameObject* copy = Instantiate(root);
    auto* cr = copy->GetComponent<Recorder>();
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cr->other.get(), copy->transform()->GetChild(0)->gameObject());
    EXPECT_NE(cr->other.get(), child);
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->GetComponent<Recorder>()->other.get(), outside)
        << "a reference to something outside the copy stays as it was";
}

TEST_F(Lifecycle, PersistentObjectsSurviveASceneChange) {
    auto* keep = Make("keep");
    DontDestroyOnLoad(keep);
    auto* lose = Make("lose");
    // After the scene change the raw pointer to the lost object can no longer be read, so the
    // handles answer whether each object lives.
    Ref<GameObject> rk(keep), rl(lose);
    // The old scene's objects go during this call, without a step.
    SceneManager::CreateEmptyScene("next");
    EXPECT_TRUE(rk);
    EXPECT_FALSE(rl);
    EXPECT_EQ(keep->scene(), SceneManager::PersistentScene());
}

// The placement of a parent, a child's local position under it, and the world position that must
// result; only x and y are compared.
struct TransformCase {
    Vector3 parentPos;
    float parentRotZ;
    Vector3 parentScale;
    Vector3 childLocal;
    Vector3 expectedWorld;
};

class TransformMath : public ::testing::TestWithParam<TransformCase> {
protected:
    Harness h;
};

TEST_P(TransformMath, WorldPositionAndBack) {
    const auto& c = GetParam();
    auto* p = GameObject::Create("p");
    p->transform()->setPosition(c.parentPos);
    p->transform()->setLocalEulerAngles({0, 0, c.parentRotZ});
    p->transform()->setLocalScale(c.parentScale);
    auto* ch = GameObject::Create("c");
    ch->transform()->SetParent(p->transform(), false);
    ch->transform()->setLocalPosition(c.childLocal);
    const Vector3 w = ch->transform()->position();
    EXPECT_NEAR(w.x, c.expectedWorld.x, 1e-4);
    EXPECT_NEAR(w.y, c.expectedWorld.y, 1e-4);
    // Re-parenting with keepWorld keeps the world position.
    ch->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(ch->transform()->position().x, c.expectedWorld.x, 1e-4);
    // The way back needs the inverse of the parent's transform, so the child's first local
    // position must come out again, also under the mirrored and rotated parent.
    ch->transform()->SetParent(p->transform(), true);
    EXPECT_NEAR(ch->transform()->localPosition().x, c.childLocal.x, 1e-4);
    EXPECT_NEAR(ch->transform()->localPosition().y, c.childLocal.y, 1e-4);
}

// Scale applies first, then rotation, then the parent's position. In the second case (1,1) doubles
// to (2,2) and lands at (7,3). In the last, (2,0) is mirrored to (-2,0), turned by 180 degrees to
// (2,0), and moved by (1,1) to (3,1).
INSTANTIATE_TEST_SUITE_P(Cases, TransformMath,
                         ::testing::Values(TransformCase{{0, 0, 0}, 0, {1, 1, 1}, {1, 2, 0}, {1, 2, 0}},
                                           TransformCase{{5, 1, 0}, 0, {2, 2, 1}, {1, 1, 0}, {7, 3, 0}},
                                           TransformCase{{0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
                                           TransformCase{{1, 1, 0}, 180, {-1, 1, 1}, {2, 0, 0}, {3, 1, 0}}));

// Every object is listed exactly once: among its parent's children, or among its scene's roots.
void ExpectConsistentTree(const std::string& step) {
    // Adds the edit's name to a failure, as the same checks run after many edits.
    SCOPED_TRACE(step);
    // Fetched anew on each call, so the checks use the scene that is active at that moment.
    std::vector<Scene*> scenes{SceneManager::GetActiveScene(), SceneManager::PersistentScene()};
    for (Scene* s : scenes)
        for (GameObject* r : s->roots) {
            EXPECT_EQ(r->transform()->parent(), nullptr) << r->name << " is a root with a parent";
            EXPECT_EQ(r->scene(), s) << r->name;
            EXPECT_EQ(std::count(s->roots.begin(), s->roots.end(), r), 1) << r->name;
        }
    // Checks from the child's side, inactive objects included: the parent that a transform names
    // must list it exactly once, and neither scene may list it as a root.
    for (Transform* t : GameObject::FindObjectsOfType<Transform>(true)) {
        GameObject* o = t->gameObject();
        if (Transform* p = t->parent()) {
            const auto& c = p->children();
            EXPECT_EQ(std::count(c.begin(), c.end(), o->transform()), 1) << o->name << " under " << p->gameObject()->name;
            for (Scene* s : scenes) EXPECT_EQ(std::count(s->roots.begin(), s->roots.end(), o), 0) << o->name << " is a child and a root";
            // A child belongs to the scene of its topmost ancestor, so moving a root to another
            // scene has to carry its descendants along.
            EXPECT_EQ(o->scene(), p->root()->gameObject()->scene()) << o->name;
        }
    }
}

TEST_F(Lifecycle, EveryHierarchyEditKeepsChildrenAndRootsInStep) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    GameObject* c = Make("c", a->transform());
    ExpectConsistentTree("made");
    // The tree is now a, then c, then b, and b must have left the scene's roots.
    b->transform()->SetParent(c->transform());
    ExpectConsistentTree("a root moved under a child");
    b->transform()->SetParent(nullptr);
    EXPECT_EQ(b->scene(), SceneManager::GetActiveScene());
    ExpectConsistentTree("back to the root");
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(SceneManager::GetActiveScene()->roots.front(), b);
    // b is a root again, so it can take a copy of a. The copy brings its own c, hence the one
    // child expected.
    GameObject* copy = Instantiate(a, b->transform());
    ExpectConsistentTree("a copy under b");
    ASSERT_EQ(copy->childObjectCount(), 1);
    EXPECT_EQ(copy->childObject(0)->name, "c");
    GameObject* placed = Instantiate(c, {1, 2, 0}, Quaternion::Identity(), a->transform());
    EXPECT_EQ(placed->transform()->parent(), a->transform());
    EXPECT_NEAR(placed->transform()->position().y, 2, 1e-5);
    // a holds c and then the placed copy; index 0 moves the copy in front of c.
    placed->transform()->SetSiblingIndex(0);
    EXPECT_EQ(a->childObject(0), placed);
    ExpectConsistentTree("a placed copy");
    // Only b is named, but the copy beneath it must change scene as well.
    DontDestroyOnLoad(b);
    EXPECT_EQ(copy->scene(), SceneManager::PersistentScene());
    ExpectConsistentTree("kept across scene changes");
    DestroyImmediate(c);
    ExpectConsistentTree("a child destroyed");
    // Of c and the placed copy, only the copy is left.
    EXPECT_EQ(a->childObjectCount(), 1);
}

// A component whose one hook throws (the first time it runs), as a bug in game code would.
struct Thrower : Component {
    // The name of the hook that is to throw; while empty it matches none.
    std::string in;
    bool thrown = false;
    void Throw(const char* hook) {
        // The flag is set before the throw, so a hook that runs every frame, such as Update,
        // throws once and the log count can be exactly 1.
        if (in != hook || thrown) return;
        thrown = true;
        throw std::runtime_error(std::string("broken ") + hook);
    }
    void Awake() override { Throw("Awake"); }
    void OnEnable() override { Throw("OnEnable"); }
    void Start() override { Throw("Start"); }
    void Update() override { Throw("Update"); }
    void FixedUpdate() override { Throw("FixedUpdate"); }
    void LateUpdate() override { Throw("LateUpdate"); }
    void OnDisable() override { Throw("OnDisable"); }
    void OnDestroy() override { Throw("OnDestroy"); }
};

class ThrowingHooks : public ::testing::TestWithParam<const char*> {};

TEST_P(ThrowingHooks, AreLoggedWithTheHookAndObjectAndTheFrameGoesOn) {
    Harness h;
    Calls().clear();
    auto* neighbour = GameObject::Create("neighbour")->AddComponent<Recorder>();
    GameObject* go = GameObject::Create("thrower");
    // On an active object AddComponent would run Awake before the hook name is set, and the Awake
    // and OnEnable cases would never throw.
    go->SetActive(false);
    go->AddComponent<Thrower>()->in = GetParam();
    go->SetActive(true);
    h.Step(3);
    // Brings on OnDisable, and the Destroy after it OnDestroy, so that each listed hook has had
    // its turn before the log is counted.
    go->SetActive(false);
    Destroy(go);
    h.Step(2);
    EXPECT_EQ(h.CountLog(std::string(".") + GetParam() + " on 'thrower': broken " + GetParam()), 1) << GetParam();
    // Three frames before the thrower is destroyed and two after. The call list below still has a
    // single Update, as the recorder lists only the first and counts the rest.
    EXPECT_EQ(neighbour->updates, 5) << "the other components keep their frames";
    EXPECT_EQ(Calls(), (std::vector<std::string>{"neighbour.Awake", "neighbour.OnEnable", "neighbour.Start", "neighbour.Update"}));
}

INSTANTIATE_TEST_SUITE_P(Hooks, ThrowingHooks,
                         ::testing::Values("Awake", "OnEnable", "Start", "Update", "FixedUpdate", "LateUpdate", "OnDisable",
                                           "OnDestroy"));

TEST(Euler, RoundTripsThroughQuaternions) {
    // Angles come back in the range from 0 to 360: 270 must return as 270, not as -90.
    for (float z : {0.f, 15.f, 90.f, 179.f, 270.f, 359.f}) {
        const Vector3 e = Quaternion::Euler(0, 0, z).eulerAngles();
        EXPECT_NEAR(e.z, z, 1e-3) << z;
    }
    // With three different angles the result is right only if building and reading the quaternion
    // apply the axes in the same order.
    const Vector3 e = Quaternion::Euler(10, 20, 30).eulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 30, 1e-3);
}

}  // namespace
