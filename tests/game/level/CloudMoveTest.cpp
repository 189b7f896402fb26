// Cloud layers drift at one, two and three times the speed, far to near, and
// a cloud reaching the end of the band comes back at its start in that frame.
#include "LevelFixture.h"
#include "game/level/CloudMove.h"

using namespace dw;

namespace {

class Clouds : public dwtest::LevelFixture {
protected:
    void SetUp() override {
        auto* root = GameObject::Create("Clouds");
        move = root->AddComponent<CloudMove>();
        move->speed = 0.6f;
        move->F_StartX = 10;
        move->F_EndX = 12;
        for (int k = 0; k < 3; ++k) {
            auto* layer = GameObject::Create("Layer" + std::to_string(k));
            layer->transform()->SetParent(root->transform(), false);
            layer->transform()->setLocalPosition({0, 3.0f + float(k), 0});
            move->cloud.push_back(layer);
            for (int i = 0; i < 2; ++i) {
                auto* c = GameObject::Create("Cloud");
                c->transform()->SetParent(layer->transform(), false);
                c->transform()->setLocalPosition({-6.0f + 8.0f * float(i), 0, 0});
            }
        }
        h->Step();
    }
    Transform* cloud(int layer, int i) const { return move->cloud[size_t(layer)]->transform()->GetChild(i); }
    CloudMove* move = nullptr;
};

TEST_F(Clouds, NearerLayersDriftFaster) {
    float before[3];
    for (int k = 0; k < 3; ++k) before[k] = cloud(k, 0)->localPosition().x;
    h->Step(30);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(cloud(k, 0)->localPosition().x - before[k], 0.6f * float(k + 1) * 0.5f, 1e-3f) << "layer " << k;
}

TEST_F(Clouds, ACloudAtTheEndComesBackAtTheStartInTheSameFrame) {
    cloud(2, 1)->setLocalPosition({11.99f, 0, 0});
    h->Step();
    EXPECT_EQ(cloud(2, 1)->localPosition().x, -10);
    EXPECT_EQ(cloud(2, 1)->localPosition().y, 0);
    // The other cloud of the layer drifts on.
    EXPECT_GT(cloud(2, 0)->localPosition().x, -6);
}

}  // namespace
