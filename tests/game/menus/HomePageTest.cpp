/*
 * Tests the title page, first as the real scene from the content folder and then piece by piece.
 * The scene text is read from disk, registered under its name and loaded, after which the truck is
 * left to drive or is pressed. The other two fixtures build only the objects they need: one moves
 * a car by hand to make the background pieces leapfrog, the other drops wheels into a trigger area
 * that lays new ground. Results are read from positions, counters and the log after stepping.
 */
#include <fstream>
#include <sstream>

#include "MenusFixture.h"
#include "engine/core/Platform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UIEventSystem.h"
#include "game/menus/HomePageCameraFloow.h"
#include "game/menus/HomePageCarMoveController.h"
#include "game/menus/HomePage_BackgroundMove.h"
#include "game/services/MgrAudio.h"

using namespace dw;

namespace {

// A file that cannot be opened gives an empty string and no error here, so a wrong name shows only
// when the caller uses the text.
std::string ReadContentScene(const std::string& name) {
    std::ifstream in(std::string(DIGWORKS_CONTENT_DIR) + "/scenes/" + name + ".json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class TitleScene : public dwtest::MenusFixture {
protected:
    void SetUp() override {
        // `this` marks the scene as belonging to the fixture, and TearDown uses the same key to
        // remove it. gtest runs TearDown even when an ASSERT in SetUp fails, so the registration
        // does not outlive the test.
        SceneManager::RegisterSceneText("title", ReadContentScene("title"), this);
        ASSERT_TRUE(h->LoadScene("title"));
        h->Step();
        truck = GameObject::Find("Truck");
        ASSERT_NE(truck, nullptr);
    }
    void TearDown() override { SceneManager::UnregisterScenesOf(this); }
    GameObject* truck = nullptr;
};

TEST_F(TitleScene, TheTruckDrivesOnWithItsSpeedCappedAndTheCameraFollows) {
    EXPECT_TRUE(App::Audio()->IsPlaying("index_loop"));
    EXPECT_TRUE(GameObject::Find("Main Camera/EnglishTitle") != nullptr);
    EXPECT_TRUE(GameObject::Find("Main Camera/ChinaTitle") == nullptr) << "hidden for an English player";
    const float x0 = truck->transform()->position().x;
    h->StepSeconds(6);
    const float x1 = truck->transform()->position().x;
    EXPECT_GT(x1 - x0, 6) << "it drives right";
    Rigidbody2D* wheel = GameObject::Find("轮_R")->GetComponent<Rigidbody2D>();
    EXPECT_LT(wheel->angularVelocity(), 0) << "clockwise: forwards";
    // The torque stops at 250 degrees per second; the further 50 leave room for what the ground
    // and the truck's weight add.
    EXPECT_GT(wheel->angularVelocity(), -300) << "no torque beyond 250 degrees per second";
    auto* camera = Camera::main();
    EXPECT_NEAR(camera->transform()->position().x, x1 + camera->GetComponent<HomePageCameraFloow>()->F_OffestX, 0.2f);
    auto* smoke = truck->GetComponentInChildren<ParticleSystem>();
    EXPECT_TRUE(smoke->emissionEnabled);
    EXPECT_FLOAT_EQ(smoke->rateOverTime, 10);
    EXPECT_FLOAT_EQ(smoke->startLifetime, 1.2f);
    EXPECT_GE(smoke->startSize, 2);
    EXPECT_LE(smoke->startSize, 8);
    // The truck stands on ground all the way, never falling through a gap (its origin is its axle line).
    EXPECT_GT(truck->transform()->position().y, -2.86f);
}

TEST_F(TitleScene, PressingTheTruckTwiceLoadsTheWorkshopOnce) {
    h->StepSeconds(0.5f);
    TapWorld(truck->transform()->position());
    EXPECT_EQ(requested, std::vector<std::string>{"assembly"});
    EXPECT_FALSE(truck->GetComponent<CircleCollider2D>()->enabled());
    // Worked out again after the press, since the truck and the camera may both have moved.
    const Vector3 px = Camera::main()->WorldToScreenPoint(truck->transform()->position());
    EXPECT_NE(UIEventSystem::Raycast({px.x, px.y}), truck) << "the truck cannot be pressed again";
    TapWorld(truck->transform()->position());
    EXPECT_EQ(requested.size(), 1u);
    // The workshop scene is not in this test's content: the loader reports it and stays.
    h->StepSeconds(3);
    EXPECT_TRUE(h->LogContains("assembly"));
}

TEST_F(TitleScene, BackQuitsFromTheHomePage) {
    PressBack();
    EXPECT_TRUE(Platform::QuitRequested());
    // The request is held by Platform and not by the fixture, so it is cleared here for whatever
    // runs next.
    Platform::ResetQuit();
}

class BackgroundPieces : public dwtest::MenusFixture {
protected:
    void SetUp() override {
        MakeCamera();
        car = GameObject::Create("car");
        piece0 = GameObject::Create("piece0");
        // One piece length of 206 to the left of piece1, which stays at the origin, so the two
        // begin side by side.
        piece0->transform()->setPosition({-206, 0, 0});
        piece1 = GameObject::Create("piece1");
        follow = Camera::main()->gameObject()->AddComponent<HomePageCameraFloow>();
        follow->G_Car = car;
        follow->F_OffestX = 3;
        follow->G_Background = {piece0, piece1};
    }
    // Takes exactly one frame, so each call allows at most one leap.
    void DriveTo(float x) {
        car->transform()->setPosition({x, -1, 0});
        h->Step();
    }
    GameObject *car = nullptr, *piece0 = nullptr, *piece1 = nullptr;
    HomePageCameraFloow* follow = nullptr;
};

TEST_F(BackgroundPieces, PiecesLeapfrogAheadOneAFrame) {
    // The rows build on each other: each starts from where the previous one left the pieces, so
    // their order matters.
    struct Step {
        float carX;
        int leaps;
        float x0, x1;
    };
    // The camera is 3 right of the car; a piece more than 200 behind it leaps to leaps * 206,
    // piece 0 first, so far behind the same piece leaps again next frame.
    for (const Step& s : {Step{0, 1, 206, 0}, Step{10, 1, 206, 0}, Step{197, 1, 206, 0}, Step{198, 2, 206, 412},
                          Step{403, 2, 206, 412}, Step{404, 3, 618, 412}, Step{2000, 4, 824, 412}, Step{2000, 5, 1030, 412}}) {
        // At car 197 the camera is at 200, exactly 200 past piece1, which stays. At 198 the
        // distance is 201, so it leaps to 2 * 206 = 412. After the jump to 2000 both pieces are
        // far behind, yet piece0 takes both leaps, to 824 and then 1030, because it is checked
        // first.
        DriveTo(s.carX);
        EXPECT_FLOAT_EQ(Camera::main()->transform()->position().x, s.carX + 3);
        EXPECT_EQ(follow->leapCount, s.leaps) << s.carX;
        EXPECT_FLOAT_EQ(piece0->transform()->position().x, s.x0) << s.carX;
        EXPECT_FLOAT_EQ(piece1->transform()->position().x, s.x1) << s.carX;
    }
    EXPECT_FLOAT_EQ(Camera::main()->transform()->position().y, 0) << "only x follows";
}

TEST_F(BackgroundPieces, MissingPiecesAreReportedOnce) {
    follow->G_Background = {piece0};
    // Three frames with a piece missing must still give a single log line.
    h->Step(3);
    EXPECT_EQ(h->CountLog("G_Background needs two pieces"), 1);
}

class TriggerArea : public dwtest::MenusFixture {
protected:
    void SetUp() override {
        GameObject* area = GameObject::Create("area");
        area->AddComponent<BoxCollider2D>()->setSize({4, 4});
        // As a trigger it reports the wheels but does not stop them, so they fall through.
        area->GetComponent<BoxCollider2D>()->setIsTrigger(true);
        mover = area->AddComponent<HomePage_BackgroundMove>();
        mover->G_Background = Resources::Load<Template>("Prefabs/menus/HomeGroundPiece");
        ASSERT_NE(mover->G_Background, nullptr);
    }
    GameObject* Drop(const std::string& name, float x) {
        GameObject* go = GameObject::Create(name);
        // The wheel's lower edge starts at 5.5 and the area's top is at 2, so it enters by falling
        // and is not inside from the start.
        go->transform()->setPosition({x, 6, 0});
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>()->setRadius(0.5f);
        return go;
    }
    static int Pieces() {
        int n = 0;
        for (BoxCollider2D* b : GameObject::FindObjectsOfType<BoxCollider2D>())
            if (b->gameObject()->name.rfind("HomeGroundPiece", 0) == 0) ++n;
        return n;
    }
    HomePage_BackgroundMove* mover = nullptr;
};

// Either wheel raises the count, but only 轮_R lays a piece, at count * 206. The left wheel makes
// it 1 and lays nothing; the right one makes it 2, so the only piece lies at 412 and not at 206.
TEST_F(TriggerArea, OnlyTheRightWheelLaysThePieceAtTheCount) {
    Drop("轮_L", 0);
    h->StepSeconds(1.2f);
    EXPECT_EQ(mover->placedCount, 1);
    EXPECT_EQ(Pieces(), 0);
    EXPECT_TRUE(h->LogContains("1"));
    Drop("轮_R", 1);
    h->StepSeconds(1.2f);
    EXPECT_EQ(mover->placedCount, 2);
    ASSERT_EQ(Pieces(), 1);
    GameObject* piece = nullptr;
    for (BoxCollider2D* b : GameObject::FindObjectsOfType<BoxCollider2D>())
        if (b->gameObject()->name.rfind("HomeGroundPiece", 0) == 0) piece = b->gameObject();
    EXPECT_EQ(piece->transform()->position(), Vector3(2 * 206, 0, 0));
}

}  // namespace
