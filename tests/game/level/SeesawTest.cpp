// The seesaw on real Box2D: the board rests on its starting end, a wheel
// rolling into a position trigger moves the centre of mass there and the
// board tips; knocking the floor thuds only above 1 unit per second.
#include "PropFixture.h"
#include "game/level/SeesawCollision2DEvent.h"
#include "game/level/SeesawEvent.h"

using namespace dw;

namespace {

class Seesaw : public dwtest::PropFixture {
protected:
    void SetUp() override {
        BuildTrack({{-60, -20}, {200, -20}});
        seesaw = Place("SeesawEvent", {0, 0, 0});
        board = Find<Rigidbody2D>(seesaw, "Board");
        h->Step();
    }
    float Tilt() const {
        float a = board->rotation();
        while (a > 180) a -= 360;
        while (a < -180) a += 360;
        return a;
    }
    GameObject* seesaw = nullptr;
    Rigidbody2D* board = nullptr;
};

TEST_F(Seesaw, TheBoardRestsOnItsStartingEndAndTipsUnderTheWheel) {
    const Vector3 start = Child(seesaw, "Board/StartPos")->transform()->localPosition();
    EXPECT_NEAR(board->centerOfMass().x, start.x, 1e-4);
    EXPECT_NEAR(board->centerOfMass().y, start.y, 1e-4);
    StepPhysics(100);
    const float resting = Tilt();
    EXPECT_GT(resting, 5) << "down on the left (starting) end";
    struct Step {
        const char* trigger;
        float centre;  // local x of the centre of mass after the wheel rolls in
    };
    GameObject* w = LoneWheel(PropControl::kRightWheel, {-30, 5, 0});
    for (const Step& s : {Step{"Pos0", -3}, Step{"Pos1", 0}, Step{"Pos2", 3}}) {
        GameObject* pos = Child(seesaw, std::string("Board/") + s.trigger);
        MoveWheel(w, pos->transform()->position());
        EXPECT_NEAR(board->centerOfMass().x, s.centre, 1e-4) << s.trigger;
        MoveWheel(w, {-30, 5, 0});
    }
    board->WakeUp();  // a digger on the board keeps it awake; a lone wheel in a trigger does not
    StepPhysics(400);
    EXPECT_LT(Tilt(), resting - 10) << "tipped over towards the right end";
    // The board is made resting at 14 degrees and its hinge turns 16 either way:
    // it stops just past level, the right end a little below the road.
    EXPECT_NEAR(Tilt(), 14 - 16, 0.5f);
    // Anything but a wheel leaves it be.
    GameObject* crate = LoneWheel("Crate", {-30, 5, 0});
    MoveWheel(crate, Child(seesaw, "Board/Pos0")->transform()->position());
    EXPECT_NEAR(board->centerOfMass().x, 3, 1e-4);
}

struct ThudCase {
    const char* name;
    float speed;  // units per second down onto the floor
    const char* tag;
    bool thud;
};

// A board with the seesaw's knock sensor dropped onto a floor at a set speed.
TEST_F(Seesaw, KnockingTheFloorThudsOnlyAboveOneUnitPerSecond) {
    const ThudCase cases[] = {
        {"gently", 0.6f, "Floor", false},
        {"hard", 3, "Floor", true},
        {"hard on something else", 3, "Untagged", false},
    };
    for (const auto& c : cases) {
        GameObject* floor = GameObject::Create("Floor");
        floor->tag = c.tag;
        floor->transform()->setPosition({40, -10, 0});
        floor->AddComponent<BoxCollider2D>()->setSize({4, 0.2f});
        GameObject* plank = GameObject::Create("Plank");
        plank->transform()->setPosition({40, -9.5f, 0});
        auto* rb = plank->AddComponent<Rigidbody2D>();
        rb->setGravityScale(0);
        rb->setVelocity({0, -c.speed});
        plank->AddComponent<BoxCollider2D>()->setSize({3, 0.3f});
        plank->AddComponent<SeesawCollision2DEvent>();
        const size_t before = Sounds("hit_floor").size();
        StepPhysics(40);
        EXPECT_LT(plank->transform()->position().y, -9.7f) << c.name << ": it reached the floor";
        EXPECT_EQ(Sounds("hit_floor").size() > before, c.thud) << c.name;
        DestroyImmediate(plank);
        DestroyImmediate(floor);
        StepPhysics(1);
    }
}

}  // namespace
