// Which sprite ends up on top, and where transforms put the pixels: checked
// on an offscreen render of small solid-colour sprites.
#include <gtest/gtest.h>

#include <functional>

#include "RenderTestSupport.h"
#include "engine/app/Harness.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using namespace dw;
using namespace dwtest;

namespace {

// 320 x 180 with orthographic size 5: 18 pixels per world unit, the origin at (160, 90).
EngineOptions Small() {
    EngineOptions o;
    o.width = 320;
    o.height = 180;
    return o;
}
// Rows of the rendered surface count downwards, so a point one unit up in the world is at row kCy
// - kUnit = 72.
constexpr int kCx = 160, kCy = 90, kUnit = 18;

class DrawOrder : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so each one starts with its own
    // harness, already running when the test body creates its objects.
    Harness h{Small()};
};

// The scene is kept as a function because the table is filled during static initialisation, before
// a harness exists to hold any objects.
struct OrderCase {
    const char* name;
    std::function<void()> build;
    Color32 expected;
};

class DrawOrderCases : public DrawOrder, public ::testing::WithParamInterface<OrderCase> {};

// The camera is made before build() runs, since some cases change Camera::main(). The sprites all
// sit at the origin, so the centre pixel shows whichever was drawn last.
TEST_P(DrawOrderCases, TopColourAtTheOverlap) {
    MainCamera();
    GetParam().build();
    h.Step();
    auto shot = RenderScreen();
    EXPECT_PRED2(Near, PixelAt(shot.get(), kCx, kCy), GetParam().expected) << PixelAt(shot.get(), kCx, kCy);
}

const OrderCase kOrderCases[] = {
    {"LayerBeatsSceneOrder",
     [] {
         // Scene order alone would put the green sprite on top, as it is created second; red can
         // win only through its layer.
         SpriteObject("a", SolidSprite(kRed), {0, 0})->sortingLayerName = "Foreground";
         SpriteObject("b", SolidSprite(kGreen), {0, 0})->sortingLayerName = "Default";
     },
     kRed},
    {"UnknownLayerSortsAsDefault",
     [] {
         // Red comes first in the scene, so it shows on top only if Props ranks above the place
         // given to the unknown name. Were the unknown layer sorted last, green would win.
         SpriteObject("a", SolidSprite(kRed), {0, 0})->sortingLayerName = "Props";
         SpriteObject("b", SolidSprite(kGreen), {0, 0})->sortingLayerName = "NoSuchLayer";
     },
     kRed},
    {"OrderBeatsSceneOrder",
     [] {
         SpriteObject("a", SolidSprite(kRed), {0, 0})->sortingOrder = 3;
         SpriteObject("b", SolidSprite(kGreen), {0, 0})->sortingOrder = -1;
     },
     kRed},
    {"LaterInSceneDrawsOnTop",
     [] {
         SpriteObject("a", SolidSprite(kRed), {0, 0});
         SpriteObject("b", SolidSprite(kGreen), {0, 0});
     },
     kGreen},
    {"ChildrenBeforeTheNextRoot",
     [] {
         // The child is created last but belongs to a, so the scene is walked as a, a_child, b.
         // Blue therefore covers the green child; order of creation would have left green on top.
         auto* a = SpriteObject("a", SolidSprite(kRed), {0, 0});
         SpriteObject("b", SolidSprite(kBlue), {0, 0});
         SpriteObject("a_child", SolidSprite(kGreen), {0, 0}, a->transform());
     },
     kBlue},
    {"ChildAfterItsParent",
     [] {
         // Moving the parent to the end of its siblings takes the child along, and the child still
         // draws after it.
         auto* a = SpriteObject("a", SolidSprite(kRed), {0, 0});
         SpriteObject("a_child", SolidSprite(kGreen), {0, 0}, a->transform());
         a->transform()->SetAsLastSibling();
     },
     kGreen},
    {"DisabledRendererIsNotDrawn",
     [] {
         SpriteObject("a", SolidSprite(kRed), {0, 0});
         SpriteObject("b", SolidSprite(kGreen), {0, 0})->setEnabled(false);
     },
     kRed},
    {"InactiveObjectIsNotDrawn",
     [] {
         SpriteObject("a", SolidSprite(kRed), {0, 0});
         SpriteObject("b", SolidSprite(kGreen), {0, 0})->gameObject()->SetActive(false);
     },
     kRed},
    {"DeeperCameraDrawsOverEverything",
     [] {
         // The second camera has the higher depth, so it draws after the main one. Its mask 1 << 8
         // admits layer 8 alone, and clearing only depth keeps the colours the main camera has
         // already drawn.
         auto* overlay = GameObject::Create("Overlay Camera");
         overlay->transform()->setPosition({0, 0, -10});
         auto* cam = overlay->AddComponent<Camera>();
         cam->depth = 1;
         cam->cullingMask = 1 << 8;
         cam->clearFlags = CameraClearFlags::Depth;
         // Without this the main camera would draw the red sprite too; now red can reach the
         // screen only through the overlay camera.
         Camera::main()->cullingMask = ~(1 << 8);
         auto* low = SpriteObject("low", SolidSprite(kRed), {0, 0});
         // Within one camera, Background would lose to UI. Red winning shows that camera depth is
         // decided before sorting layers.
         low->sortingLayerName = "Background";
         low->gameObject()->layer = 8;
         SpriteObject("high", SolidSprite(kGreen), {0, 0})->sortingLayerName = "UI";
     },
     kRed},
    {"CullingMaskHidesLayers",
     [] {
         SpriteObject("a", SolidSprite(kRed), {0, 0});
         auto* b = SpriteObject("b", SolidSprite(kGreen), {0, 0});
         // A layer is a bit number in the mask: layer 5 is bit 1 << 5 = 32, the one bit cleared
         // from the camera's mask below. Green would otherwise be on top as the later sprite.
         b->gameObject()->layer = 5;
         Camera::main()->cullingMask = ~(1 << 5);
     },
     kRed},
    {"TintMultipliesTheSprite",
     [] { SpriteObject("a", SolidSprite({255, 255, 255, 255}), {0, 0})->setColor({1, 1, 0, 1}); },
     kYellow},
    {"HalfTransparentBlendsOverWhatIsBelow",
     [] {
         SpriteObject("a", SolidSprite(kRed), {0, 0});
         // Blue at half alpha adds 255 * 0.5 = 127.5 and leaves as much of the red, hence 128 and
         // 127 after rounding.
         SpriteObject("b", SolidSprite(kBlue), {0, 0})->setColor({1, 1, 1, 0.5f});
     },
     Color32{128, 0, 127, 255}},
};

INSTANTIATE_TEST_SUITE_P(Render, DrawOrderCases, ::testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The sprite exists from the start, so the first black pixel shows that a missing camera, not an
// empty scene, leaves the screen blank. The second render reads a corner, where only the
// background can show, and the centre, where the sprite covers it.
TEST_F(DrawOrder, NoCameraClearsToBlackAndTheCameraToItsBackground) {
    SpriteObject("a", SolidSprite(kRed), {0, 0});
    h.Step();
    auto shot = RenderScreen();
    EXPECT_PRED2(Near, PixelAt(shot.get(), kCx, kCy), (Color32{0, 0, 0, 255})) << "nothing is drawn without a camera";

    Camera* cam = MainCamera();
    cam->backgroundColor = {0, 0, 1, 1};
    h.Step();
    shot = RenderScreen();
    EXPECT_PRED2(Near, PixelAt(shot.get(), 5, 5), kBlue);
    EXPECT_PRED2(Near, PixelAt(shot.get(), kCx, kCy), kRed);
}

// The arrange function runs after the sprite has been scaled to 4, so a case may replace that
// scale, its rotation or its parent. Cases that leave the scale alone cover -2 to 2 on both axes.
struct PlaceCase {
    const char* name;
    std::function<void(SpriteRenderer*)> arrange;
    // Pixels (from the screen centre, in world units) and the colour each must show.
    std::vector<std::pair<Vector2, Color32>> expect;
};

class Placement : public DrawOrder, public ::testing::WithParamInterface<PlaceCase> {};

// A 4 x 4 unit sprite, red on its left half and blue on its right.
TEST_P(Placement, PixelsLandWhereTheTransformPutsThem) {
    MainCamera();
    auto* sr = SpriteObject("s", SolidSprite(kRed, {0.5f, 0.5f}, &kBlue), {0, 0});
    sr->transform()->setLocalScale({4, 4, 1});
    GetParam().arrange(sr);
    h.Step();
    auto shot = RenderScreen();
    for (const auto& [at, colour] : GetParam().expect) {
        // World y is subtracted because rows count downwards: (0, 2.5) is read at (160, 45), above
        // the sprite's top edge at row 54. The offsets in the table are multiples of half a unit,
        // 9 pixels, so the cast to int cuts nothing off.
        const int x = kCx + int(at.x * kUnit), y = kCy - int(at.y * kUnit);
        EXPECT_PRED2(Near, PixelAt(shot.get(), x, y), colour) << "at world (" << at.x << ", " << at.y << ")";
    }
}

const Color32 kBlack{0, 0, 0, 255};
const PlaceCase kPlaceCases[] = {
    {"Upright", [](SpriteRenderer*) {}, {{{-1, 0}, kRed}, {{1, 0}, kBlue}, {{0, 2.5f}, kBlack}, {{2.5f, 0}, kBlack}}},
    {"NegativeScaleMirrors", [](SpriteRenderer* s) { s->transform()->setLocalScale({-4, 4, 1}); },
     {{{-1, 0}, kBlue}, {{1, 0}, kRed}}},
    {"FlipXMirrors", [](SpriteRenderer* s) { s->flipX = true; }, {{{-1, 0}, kBlue}, {{1, 0}, kRed}}},
    {"FlipXAndNegativeScaleCancel",
     [](SpriteRenderer* s) {
         // Each of the two mirrors swaps the halves once, so together they put red back on the
         // left.
         s->flipX = true;
         s->transform()->setLocalScale({-4, 4, 1});
     },
     {{{-1, 0}, kRed}, {{1, 0}, kBlue}}},
    {"RotationTurnsCounterClockwise", [](SpriteRenderer* s) { s->transform()->setLocalEulerAngles({0, 0, 90}); },
     {{{0, -1}, kRed}, {{0, 1}, kBlue}, {{-1.5f, 0.5f}, kBlue}}},
    {"RotatedAndMirrored",
     [](SpriteRenderer* s) {
         // The scale acts before the rotation, whatever order the setters are called in. The
         // mirror first moves blue to the left, then the quarter turn counter-clockwise carries
         // left to the bottom, so blue ends below and red above.
         s->transform()->setLocalEulerAngles({0, 0, 90});
         s->transform()->setLocalScale({-4, 4, 1});
     },
     {{{0, -1}, kBlue}, {{0, 1}, kRed}}},
    {"HalfTurnAboutY", [](SpriteRenderer* s) { s->transform()->setLocalEulerAngles({0, 180, 0}); },
     {{{-1, 0}, kBlue}, {{1, 0}, kRed}}},
    {"ParentMovesAndTurnsTheChild",
     [](SpriteRenderer* s) {
         // The child lands at (-3, 3), because the parent's x axis points up. At scale 2 it covers
         // y 2 to 4, with red up to 3 and blue above, hence the probes at 2.5 and 3.5. The child's
         // own rotation is not set, so the turn comes from the parent. The origin, where the
         // sprite started, must be empty.
         auto* parent = GameObject::Create("parent");
         parent->transform()->setPosition({-3, 0, 0});
         parent->transform()->setLocalEulerAngles({0, 0, 90});
         s->transform()->SetParent(parent->transform(), false);
         s->transform()->setLocalPosition({3, 0, 0});  // 3 units up the parent's turned x axis
         s->transform()->setLocalScale({2, 2, 1});
     },
     {{{-3, 2.5f}, kRed}, {{-3, 3.5f}, kBlue}, {{0, 0}, kBlack}}},
};

INSTANTIATE_TEST_SUITE_P(Render, Placement, ::testing::ValuesIn(kPlaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With the pivot at the bottom-left corner and scale 3, the sprite covers columns 160 to 214 and
// rows 36 to 90. The probe at (178, 72) is inside; the one at (142, 108), down and left of the
// position, is outside.
TEST_F(DrawOrder, PivotSitsOnThePosition) {
    MainCamera();
    auto* sr = SpriteObject("s", SolidSprite(kGreen, {0, 0}), {0, 0});
    sr->transform()->setLocalScale({3, 3, 1});
    h.Step();
    auto shot = RenderScreen();
    EXPECT_PRED2(Near, PixelAt(shot.get(), kCx + kUnit, kCy - kUnit), kGreen) << "a bottom-left pivot grows up and right";
    EXPECT_PRED2(Near, PixelAt(shot.get(), kCx - kUnit, kCy + kUnit), kBlack);
    // The bounds are in world units and must describe the same rectangle as the pixels, from (0,
    // 0) to (3, 3).
    const Bounds b = sr->bounds();
    EXPECT_NEAR(b.min.x, 0, 1e-4);
    EXPECT_NEAR(b.min.y, 0, 1e-4);
    EXPECT_NEAR(b.max.x, 3, 1e-4);
    EXPECT_NEAR(b.max.y, 3, 1e-4);
}

// The quad is 2 units wide around x 2, so it spans columns 178 to 214 and its centre is column
// 196. Column 160 therefore lies outside it.
TEST_F(DrawOrder, MeshDrawsItsTrianglesInVertexColours) {
    MainCamera();
    auto* go = GameObject::Create("water");
    go->transform()->setPosition({2, 0, 0});
    auto* filter = go->AddComponent<MeshFilter>();
    auto* mr = go->AddComponent<MeshRenderer>();
    Mesh& m = filter->mesh();
    m.vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    m.triangles = {0, 1, 2, 0, 2, 3};
    // One colour per vertex, matched by index with the vertices above.
    m.colors = {Color{0, 0, 1, 1}, Color{0, 0, 1, 1}, Color{0, 0, 1, 1}, Color{0, 0, 1, 1}};
    // The red sprite is created after the mesh and would cover it by scene order, so the mesh
    // needs the higher sorting order.
    mr->sortingOrder = 1;
    SpriteObject("under", SolidSprite(kRed), {2, 0});
    h.Step();
    auto shot = RenderScreen();
    EXPECT_PRED2(Near, PixelAt(shot.get(), kCx + 2 * kUnit, kCy), kBlue);
    EXPECT_PRED2(Near, PixelAt(shot.get(), kCx, kCy), kBlack) << "outside the quad";

    // Triangles that point past the vertices are dropped, the others still draw.
    m.triangles = {0, 1, 2, 0, 2, 99};
    h.Step();
    shot = RenderScreen();
    // The two probes lie on opposite sides of the diagonal that splits the quad. At 6 pixels from
    // the centre both are still over the red sprite, which reaches 9 pixels each way, so a missing
    // triangle shows red instead of background.
    EXPECT_PRED2(Near, PixelAt(shot.get(), kCx + 2 * kUnit + 6, kCy + 6), kBlue) << "the good triangle (lower right)";
    EXPECT_PRED2(Near, PixelAt(shot.get(), kCx + 2 * kUnit - 6, kCy - 6), kRed) << "the bad one is not drawn";
}

TEST_F(DrawOrder, MeshTextureCoordinatesStartAtTheBottomLeft) {
    MainCamera();
    // Top half red, bottom half blue.
    std::vector<uint8_t> px(16 * 16 * 4);
    // Row 0 of the pixel data is the top of the picture, while v counts from the bottom, so rows 0
    // to 7 belong to v above 0.5.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Four bytes per pixel, row by row: x 0 in row 15 starts at byte 15 * 16 * 4 = 960.
            // Green is not written, as the vector starts out zeroed.
            uint8_t* p = &px[size_t(y * 16 + x) * 4];
            p[0] = y < 8 ? 255 : 0;
            p[2] = y < 8 ? 0 : 255;
            p[3] = 255;
        }
    auto* go = GameObject::Create("textured");
    auto* filter = go->AddComponent<MeshFilter>();
    auto* mr = go->AddComponent<MeshRenderer>();
    mr->texture = Texture::FromRGBA(16, 16, px.data());
    filter->mesh().vertices = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
    // Matched by index with the vertices: the top-right vertex (2, 2) takes (1, 1).
    filter->mesh().uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    filter->mesh().triangles = {0, 1, 2, 0, 2, 3};
    h.Step();
    auto shot = RenderScreen();
    EXPECT_PRED2(Near, PixelAt(shot.get(), kCx, kCy - kUnit), kRed) << "v = 1 is the top of the picture";
    EXPECT_PRED2(Near, PixelAt(shot.get(), kCx, kCy + kUnit), kBlue);
    const Bounds b = mr->bounds();
    EXPECT_NEAR(b.min.x, -2, 1e-4);
    EXPECT_NEAR(b.max.y, 2, 1e-4);
}

}  // namespace

namespace {

// Scaled a thousandfold and mirrored (a 72 000 px square, gigabytes as one picture), a
// picture still draws: only its part on the target.
TEST(HugePictures, AThousandfoldScaledMirroredPictureDrawsThePartOnScreen) {
    EngineOptions o;
    o.width = 1280;
    o.height = 720;
    Harness h(o);
    // The colours expected left and right of the screen centre, which swap when the sprite is
    // flipped.
    struct Case {
        const char* name;
        bool flipX;
        Color32 left, right;
    };
    for (const Case& c : {Case{"plain", false, kRed, kBlue}, Case{"mirrored", true, kBlue, kRed}}) {
        SCOPED_TRACE(c.name);
        MainCamera();
        SpriteRenderer* sr = SpriteObject("huge", SolidSprite(kRed, {0.5f, 0.5f}, &kBlue), {0, 0, 0});
        // The view is 720 / 10 = 72 pixels per unit, so 1280 pixels show about 17.8 of the 1000
        // units, under 2 percent of the width. The edge between the halves falls on column 640,
        // between the two probes.
        sr->gameObject()->transform()->setLocalScale(Vector3(1000, 1000, 1));
        sr->flipX = c.flipX;
        h.Step();
        SurfacePtr frame = RenderScreen();
        // Pixels near the edge between the halves blend; these lie beyond half a source pixel (720 px) from it.
        const Color32 left = PixelAt(frame.get(), 140, 360), right = PixelAt(frame.get(), 1140, 360);
        EXPECT_TRUE(NearWithin(left, c.left, 8)) << int(left.r) << "," << int(left.g) << "," << int(left.b);
        EXPECT_TRUE(NearWithin(right, c.right, 8)) << int(right.r) << "," << int(right.g) << "," << int(right.b);
        // Both objects must be gone at once: a leftover sprite would be drawn in the next round
        // too, and a leftover camera would remain the main one.
        DestroyImmediate(sr->gameObject());
        DestroyImmediate(Camera::main()->gameObject());
    }
}

}  // namespace
