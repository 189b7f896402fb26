#pragma once
// A water from its level template on a real engine (real Box2D, the game's
// content, a trace for sounds), with a camera looking at it.
#include <string>

#include "../driving/DrivingFixture.h"
#include "engine/core/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/water/Buoyancy2D.h"
#include "game/water/FloatingObject.h"
#include "game/water/Water.h"
#include "game/water/WaterDetector.h"

namespace dwtest {

class WaterFixture : public DrivingFixture {
protected:
    // The pool's bottom-left corner at `at`; the camera (at x 2) sees it when it is near x 0.
    dw::Water* PlaceWater(dw::Vector3 at = {-3, -3, 0}) {
        BuildTrack({{-200, -40}, {400, -40}});
        auto tmpl = dw::Resources::Load<dw::Template>("Prefabs/level/props/Water");
        EXPECT_TRUE(tmpl && tmpl->root());
        if (!tmpl || !tmpl->root()) return nullptr;
        pool = dw::Instantiate(tmpl->root(), at, dw::Quaternion::Identity());
        water = pool->GetComponent<dw::Water>();
        h->Step();
        return water;
    }
    // Game objects under the water that are not its strips: the splashes in flight.
    int Splashes() const {
        int n = 0;
        for (int i = 0; i < pool->transform()->childCount(); ++i)
            if (pool->transform()->GetChild(i)->gameObject()->name != "Trigger") ++n;
        return n;
    }
    dw::GameObject* Strip(int i) const { return pool->transform()->GetChild(i)->gameObject(); }

    dw::GameObject* pool = nullptr;
    dw::Water* water = nullptr;
};

}  // namespace dwtest
