// Cameras: world to screen and back at several screen shapes, the GUI flip,
// and which camera is the main one.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/app/Harness.h"

using namespace dw;
using namespace dwtest;

namespace {

// The expected aspect is stored next to the size, so the camera's own division is checked against
// a value it did not compute.
struct ScreenShape {
    int width, height;
    float aspect;
};

class CameraAtShape : public ::testing::TestWithParam<ScreenShape> {};

TEST_P(CameraAtShape, WorldToScreenAndBack) {
    const ScreenShape shape = GetParam();
    EngineOptions o;
    o.width = shape.width;
    o.height = shape.height;
    Harness h(o);
    Camera* cam = MainCamera({3, -2, -10}, 5);
    h.Step();

    EXPECT_EQ(Screen::width(), shape.width);
    EXPECT_EQ(Screen::height(), shape.height);
    EXPECT_NEAR(cam->aspect(), shape.aspect, 1e-3);
    EXPECT_NEAR(cam->pixelsPerUnit(), shape.height / 10.0f, 1e-3) << "screen height / (2 * orthographic size)";

    const float halfW = 5 * cam->aspect();
    // Screen z is the distance from the camera: world z 0 lies 10 in front of z -10, and z 5 lies
    // 15 in front. The last probe is one unit right and up of the centre, at (712, 432) for 1280 x
    // 720; its extra depth must not shift x or y.
    struct Probe {
        Vector3 world;
        Vector3 screen;
    } probes[] = {
        {{3, -2, 0}, {shape.width / 2.0f, shape.height / 2.0f, 10}},
        {{3 - halfW, -7, 0}, {0, 0, 10}},                                    // bottom-left corner
        {{3 + halfW, 3, 0}, {float(shape.width), float(shape.height), 10}},  // top-right corner
        {{4, -1, 5}, {shape.width / 2.0f + cam->pixelsPerUnit(), shape.height / 2.0f + cam->pixelsPerUnit(), 15}},
    };
    for (const Probe& p : probes) {
        const Vector3 s = cam->WorldToScreenPoint(p.world);
        EXPECT_NEAR(s.x, p.screen.x, 1e-2) << "world x " << p.world.x;
        EXPECT_NEAR(s.y, p.screen.y, 1e-2) << "world y " << p.world.y;
        EXPECT_NEAR(s.z, p.screen.z, 1e-4);
        // The way back needs the z from the first conversion, since the depth of 10 is what
        // restores world z 0.
        const Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, p.world.x, 1e-3);
        EXPECT_NEAR(back.y, p.world.y, 1e-3);
        EXPECT_NEAR(back.z, p.world.z, 1e-3);
    }
    // The bottom-right corner: viewport coordinates run from 0 to 1 whatever the pixel size.
    const Vector3 vp = cam->WorldToViewportPoint({3 + halfW, -7, 0});
    EXPECT_NEAR(vp.x, 1, 1e-4);
    EXPECT_NEAR(vp.y, 0, 1e-4);

    // At height 720, y 20 becomes 700, and the same flip turns 700 back into 20.
    const Vector2 gui = Camera::ScreenToGUI({10, 20});
    EXPECT_NEAR(gui.y, shape.height - 20, 1e-4) << "GUI points count from the top";
    EXPECT_NEAR(Camera::GUIToScreen(gui).y, 20, 1e-4);

    const Rect seen = cam->worldRect();
    EXPECT_NEAR(seen.x, 3 - halfW, 1e-3);
    EXPECT_NEAR(seen.height, 10, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Render, CameraAtShape,
                         ::testing::Values(ScreenShape{1280, 720, 1280.0f / 720}, ScreenShape{2560, 1080, 2560.0f / 1080},
                                           ScreenShape{1024, 768, 1024.0f / 768}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // sizes are joined as in 1280x720.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST(CameraMain, IsTheFirstEnabledCameraTaggedMainCamera) {
    Harness h;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* untagged = GameObject::Create("side")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr) << "a camera needs the tag to be the main one";
    Camera* first = MainCamera();
    Camera* second = MainCamera();
    EXPECT_EQ(Camera::main(), first);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // The component itself stays enabled here; its inactive object alone takes it out of both
    // main() and allCameras().
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{untagged});
    // Enabled again before it is destroyed, so that the null below comes from the destruction and
    // not from the disabled state. The second camera is still inactive and cannot step in.
    first->setEnabled(true);
    DestroyImmediate(first->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST(CameraMain, WideScreensAreWiderThanTwoToOne) {
    EngineOptions o;
    o.width = 2560;
    o.height = 1080;
    Harness h(o);
    EXPECT_GT(MainCamera()->aspect(), 2.0f);
}

}  // namespace
