// Strips of triangles (the water surface) drawn through the software
// renderer: the top edge follows the vertices whatever order the triangles
// come in, and true rectangles still draw their picture the right way up.
#include <gtest/gtest.h>

#include <cmath>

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
constexpr int kCx = 160, kCy = 90, kUnit = 18;

enum class Order { Water, Diagonal };

// A strip from x -4 to 4 over `edges` segments, bottom at y -3, its top rising from
// `left` to `right` (world units), in the triangle order the water's mesh uses or
// in the order that splits each quad along its other diagonal.
void BuildStrip(MeshFilter* filter, int edges, float left, float right, Order order) {
    Mesh& m = filter->mesh();
    m.Clear();
    for (int i = 0; i <= edges; ++i) {
        const float u = float(i) / float(edges);
        const float x = -4 + 8 * u;
        m.vertices.push_back({x, -3, 0});
        m.vertices.push_back({x, left + (right - left) * u, 0});
        m.uv.push_back({u, 0});
        m.uv.push_back({u, 1});
    }
    for (int e = 0; e < edges; ++e) {
        const int b = 2 * e;
        if (order == Order::Water) m.triangles.insert(m.triangles.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
        else m.triangles.insert(m.triangles.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
    }
}

// The first row from the top that is red in column x; -1 when none is.
int TopOfRed(SDL_Surface* s, int x) {
    for (int y = 0; y < s->h; ++y)
        if (NearWithin(PixelAt(s, x, y), kRed, 40)) return y;
    return -1;
}

class MeshStrip : public ::testing::Test, public ::testing::WithParamInterface<Order> {
protected:
    void SetUp() override {
        MainCamera();
        auto* go = GameObject::Create("strip");
        filter = go->AddComponent<MeshFilter>();
        auto* mr = go->AddComponent<MeshRenderer>();
        mr->texture = SolidTexture(kRed, 8, 8);
    }
    Harness h{Small()};
    MeshFilter* filter = nullptr;
};

TEST_P(MeshStrip, ASlopedTopFollowsTheVerticesInsteadOfSteppingFlat) {
    // Half a unit of rise per segment: a flat step would be off by 4.5 pixels mid-segment.
    BuildStrip(filter, 8, -1, 3, GetParam());
    h.Step();
    auto shot = RenderScreen();
    for (float x = -3.75f; x < 4; x += 0.5f) {
        const float top = -1 + (x + 4) / 8 * 4;
        const int px = kCx + int(std::lround(x * kUnit));
        const int expected = int(std::lround(kCy - top * kUnit));
        EXPECT_NEAR(TopOfRed(shot.get(), px), expected, 1.5) << "at x " << x;
        EXPECT_TRUE(NearWithin(PixelAt(shot.get(), px, kCy + 2 * kUnit), kRed, 40)) << "filled down to the bottom at x " << x;
    }
}

TEST_P(MeshStrip, AWavyTopFollowsEveryNode) {
    Mesh& m = filter->mesh();
    BuildStrip(filter, 16, 0, 0, GetParam());
    for (size_t i = 1; i < m.vertices.size(); i += 2) m.vertices[i].y = (i / 2) % 2 ? 1.0f : 0.0f;
    h.Step();
    auto shot = RenderScreen();
    // Each node is half a unit apart: peaks at the odd nodes, troughs at the even ones.
    for (int node = 1; node < 16; ++node) {
        const float x = -4 + 0.5f * float(node);
        const int expected = int(std::lround(kCy - (node % 2 ? 1.0f : 0.0f) * kUnit));
        EXPECT_NEAR(TopOfRed(shot.get(), kCx + int(std::lround(x * kUnit))), expected, 2) << "node " << node;
    }
}

TEST_P(MeshStrip, AFlatTopIsOneStraightEdge) {
    BuildStrip(filter, 8, 1, 1, GetParam());
    h.Step();
    auto shot = RenderScreen();
    for (float x = -3.9f; x < 4; x += 0.25f)
        EXPECT_NEAR(TopOfRed(shot.get(), kCx + int(std::lround(x * kUnit))), kCy - kUnit, 1) << "at x " << x;
}

INSTANTIATE_TEST_SUITE_P(TriangleOrders, MeshStrip, ::testing::Values(Order::Water, Order::Diagonal),
                         [](const auto& info) { return info.param == Order::Water ? std::string("Water") : "Diagonal"; });

TEST(MeshRectangle, AnUprightQuadStillDrawsItsPictureInPlace) {
    Harness h{Small()};
    MainCamera();
    // Four colours, one per quarter, so a copy that is flipped or shifted shows.
    std::vector<uint8_t> px(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const Color32 c = y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kYellow);
            uint8_t* p = &px[size_t(y * 16 + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
    auto* go = GameObject::Create("quad");
    auto* filter = go->AddComponent<MeshFilter>();
    auto* mr = go->AddComponent<MeshRenderer>();
    mr->texture = Texture::FromRGBA(16, 16, px.data());
    // Corners bottom-left, top-left, top-right, bottom-right; both diagonals, both windings.
    const std::vector<std::vector<int>> splits = {{1, 2, 3, 1, 3, 0}, {0, 1, 2, 0, 2, 3}, {3, 1, 0, 2, 1, 3}};
    for (const auto& triangles : splits) {
        filter->mesh().vertices = {{-2, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {2, -2, 0}};
        filter->mesh().uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        filter->mesh().triangles = triangles;
        h.Step();
        auto shot = RenderScreen();
        EXPECT_PRED2(Near, PixelAt(shot.get(), kCx - kUnit, kCy - kUnit), kRed) << triangles[0] << triangles[1] << triangles[2];
        EXPECT_PRED2(Near, PixelAt(shot.get(), kCx + kUnit, kCy - kUnit), kGreen);
        EXPECT_PRED2(Near, PixelAt(shot.get(), kCx - kUnit, kCy + kUnit), kBlue);
        EXPECT_PRED2(Near, PixelAt(shot.get(), kCx + kUnit, kCy + kUnit), kYellow);
    }
}

}  // namespace
