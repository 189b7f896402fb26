// A level frame: the level digger driving right over a long hilly track, 200
// other bodies (stacked crates that have come to rest), 300 sprites in view
// (the scenery) and the track's textured ground, drawn in software at
// 1280x720. The whole engine frame (input, physics with its component calls,
// the digger's controller and camera, culling and drawing) against the same
// frame done by hand: a Box2D world of the same bodies driven by the same
// wheel torques, and a plain SDL loop drawing the same pictures, ground
// triangles, digger parts and exhaust puffs. The side-by-side benchmark alternates one frame
// of each so both see the same machine; its counters carry the figures. The
// goal is the engine within 1.2x.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <box2d/box2d.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/FingerGestures.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/core/GameSettings.h"
#include "engine/app/Harness.h"
#include "game/GameWiring.h"
#include "engine/core/Paths.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/driving/DiggerMove.h"
#include "game/driving/SmothFllowCar.h"
#include "game/level/LevelGround.h"

using namespace dw;

namespace {

// Shared by both levels, so a change here keeps the two workloads equal. The crate total also sets
// how many stacks of ten CrateAt lays out: 200 gives 20 stacks, at x = 0 to 57.
constexpr int kWidth = 1280, kHeight = 720, kCrates = 200, kSprites = 300;
// Physics runs at 50 Hz under a 60 Hz picture, so six frames hold about five physics steps and
// some frames hold none.
constexpr float kStep = 0.02f, kFrame = 1.0f / 60.0f;
// 720 / 10 = 72 pixels per world unit, which makes the view about 17.8 by 10 units.
constexpr float kPixelsPerUnit = kHeight / 10.0f;  // orthographic size 5

// Control points for the ground curve: a flat start from x = -20 to 10, then 40 points ten units
// apart whose heights alternate between 0.5 and 2, ending at x = 410. Both levels build their
// ground from this list.
std::vector<Vector2> TrackPoints() {
    std::vector<Vector2> p = {{-20, 0}, {10, 0}};
    for (int i = 0; i < 40; ++i) p.push_back({20.0f + float(i) * 10, i % 2 ? 2.0f : 0.5f});
    return p;
}

// One sprite of the scenery; `picture` is an index into kPictures.
struct Placed {
    int picture;
    Vector2 offset;  // world units from the camera
};
// The fixed seed makes each call return the same list, so both levels draw the same pictures at
// the same places. The offsets stay inside the half view of 8.9 by 5 units, which keeps the sprite
// centres on screen.
std::vector<Placed> Scenery() {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(-8.5f, 8.5f), y(-4.5f, 4.5f);
    // The upper bound is the last index of kPictures; change the two together.
    std::uniform_int_distribution<int> pic(0, 3);
    std::vector<Placed> out;
    for (int i = 0; i < kSprites; ++i) out.push_back({pic(rng), {x(rng), y(rng)}});
    return out;
}
const char* const kPictures[] = {"Textures/scenes/title/flower", "Textures/scenes/title/bush", "Textures/levels/digger/brake_dust",
                                 "Textures/workshop/effects/smoke_puff"};

// The crates: stacks on a floor of their own below the track, asleep once they have settled.
Vector2 CrateAt(int i) { return {float(i / 10) * 3.0f, -40.5f + float(i % 10) * 1.01f}; }

// The game's own content, found beside this program in the build tree.
struct Content {
    // As a base class this runs before the members of the derived level, so the override is in
    // place before either level starts its Harness.
    Content() { GameSettings::SetOverrides({{"export-model", "Release"}}); }
};

// The engine's frame: real content (the 车1 level template, the ground component, sprites).
struct EngineLevel : Content {
    // Builds the scene object by object, lets it settle, then presses the finger, so the timed
    // frames start with the digger already under control.
    EngineLevel() : h(Options()) {
        GameObject::Create("FingerGestures")->AddComponent<FingerGestures>();
        auto* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->setPosition({2, 2, -10});
        cam->AddComponent<Camera>();
        auto* follow = cam->AddComponent<SmothFllowCar>();
        // Limits far beyond both ends of the 410-unit track.
        follow->leftPos = -1e6f;
        follow->rightPos = 1e6f;
        auto* touch = GameObject::Create("TouchArea");
        // Parented to the camera so that it travels along; 80 by 40 units is well over the size of
        // the view.
        touch->transform()->SetParent(cam->transform(), false);
        auto* touchBody = touch->AddComponent<Rigidbody2D>();
        touchBody->setBodyType(RigidbodyType2D::Kinematic);
        touchBody->setSimulated(false);
        touch->AddComponent<BoxCollider2D>()->setSize({80, 40});
        for (const Placed& p : Scenery()) {
            auto* s = GameObject::Create("scenery");
            s->transform()->SetParent(cam->transform(), false);
            // The camera stands at z = -10, so a local z of 10 puts the sprites at world z = 0. As
            // children of the camera they keep their place on screen while the digger drives.
            s->transform()->setLocalPosition({p.offset.x, p.offset.y, 10});
            auto* r = s->AddComponent<SpriteRenderer>();
            r->setSprite(Sprite::Load(kPictures[p.picture]));
            r->sortingLayerName = "Background";
        }
        auto* ground = GameObject::Create("Ground");
        // Kept inactive while the points and the texture are filled in, so the component has both
        // by the time the object is activated.
        ground->SetActive(false);
        auto* g = ground->AddComponent<LevelGround>();
        g->points = TrackPoints();
        g->surfaceTexture = Resources::Load<Texture>("Textures/levels/terrain/green_surface");
        ground->SetActive(true);
        auto* floor = GameObject::Create("CrateFloor");
        // The lowest crates are centred at y = -40.5 and are one unit high, so they start exactly
        // on this edge. The crates above start with gaps of 0.01 and drop onto each other.
        floor->AddComponent<EdgeCollider2D>()->setPoints({{-10, -41}, {80, -41}});
        for (int i = 0; i < kCrates; ++i) {
            auto* c = GameObject::Create("crate");
            c->transform()->setPosition(CrateAt(i));
            c->AddComponent<Rigidbody2D>();
            c->AddComponent<BoxCollider2D>()->setSize({1, 1});
        }
        auto tmpl = Resources::Load<Template>("Prefabs/车1");
        GameObject* made = Instantiate(tmpl->root(), Vector3{0, 0, 0}, Quaternion::Identity());
        // Removed at once, before the first step, so nothing under it takes part in a frame.
        DestroyImmediate(made->transform()->Find("JumpIn")->gameObject());
        digger = made->transform()->Find("Car")->gameObject()->GetComponent<DiggerMove>();
        h.Step(3 * 60);  // the crates settle, the digger stands
        // Set by hand once the digger stands; the driver's jump is not played here.
        digger->isStartController = true;
        // A finger held on the right of the screen for the whole run.
        Input::InjectFingerDown(0, {1200, 360});
        // One untimed step with the finger already down, so the first measured frame is not the
        // one that takes in the press.
        h.Step();
    }
    // Static because PlainLevel starts its short-lived engine with the same options.
    static EngineOptions Options() {
        EngineOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.offscreen = true;  // every frame draws, in software
        o.modules = {&GameWiring()};
        return o;
    }
    void Frame() { h.Step(); }
    Harness h;
    DiggerMove* digger = nullptr;
};

// The same frame by hand: Box2D and a plain SDL software renderer.
struct PlainLevel : Content {
    // Works in three stages: copy the pictures into SDL textures, read the ground's curve and
    // triangles from the real component, then build the Box2D bodies. The Harness is a local and
    // ends with the constructor, so whatever Frame needs must be copied into members here.
    PlainLevel() : world(b2Vec2(0, -9.81f)) {
        // An engine only while the same pictures are read and the ground component makes its triangles.
        Harness h(EngineLevel::Options());
        // The renderer draws into this memory surface, so no window is involved.
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        r = SDL_CreateSoftwareRenderer(surface);
        // Turns an engine picture into an SDL texture with its pixel size and pivot. Blending and
        // linear scaling are set on each texture, as SDL keeps these per texture.
        auto native = [&](const std::string& path) {
            auto t = Resources::Load<Texture>(path);
            keep.push_back(t);
            SDL_Texture* n = SDL_CreateTextureFromSurface(r, t->surface());
            SDL_SetTextureBlendMode(n, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(n, SDL_ScaleModeLinear);
            return Pic{n, float(t->width()), float(t->height()), t->pivot};
        };
        for (const char* p : kPictures) pictures.push_back(native(p));
        body = native("Textures/workshop/bodies/车1");
        wheel = native("Textures/workshop/wheels/轮1");
        bigArm = native("Textures/workshop/bigarms/吊臂大1");
        smallArm = native("Textures/workshop/smallarms/吊臂小5");
        tool = native("Textures/workshop/tools/工具1");
        torso = native("Textures/levels/driver/dino_torso");
        head = native("Textures/levels/driver/dino_head");
        holder = native("Textures/levels/digger/gem_holder");
        surfaceTexture = native("Textures/levels/terrain/green_surface");
        scenery = Scenery();
        {
            // The puff picture: a white disc fading softly to nothing at its rim. White, because
            // the colour modulation in Frame multiplies it into the tint wanted.
            constexpr int kSide = 64;
            std::vector<uint8_t> px(kSide * kSide * 4);
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x) {
                    // Maps pixel centres to -1..1 across the picture: x = 0 gives -0.984 and x =
                    // 63 gives 0.984.
                    const float dx = (x + 0.5f) / (kSide * 0.5f) - 1, dy = (y + 0.5f) / (kSide * 0.5f) - 1;
                    float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                    // Smoothstep, flat at the centre and at the rim. Halfway out a stays 0.5; at
                    // three quarters 0.25 becomes 0.156, an alpha of 40. The corners lie beyond
                    // radius 1 and were clamped to 0.
                    a = a * a * (3 - 2 * a);
                    uint8_t* p = &px[size_t(y * kSide + x) * 4];
                    p[0] = p[1] = p[2] = 255;
                    p[3] = uint8_t(std::lround(a * 255));
                }
            auto t = Texture::FromRGBA(kSide, kSide, px.data());
            keep.push_back(t);
            dot = SDL_CreateTextureFromSurface(r, t->surface());
            SDL_SetTextureBlendMode(dot, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(dot, SDL_ScaleModeLinear);
        }

        // The ground: the same curve and the same triangles the ground component makes.
        auto* go = GameObject::Create("Ground");
        go->SetActive(false);
        auto* g = go->AddComponent<LevelGround>();
        g->points = TrackPoints();
        go->SetActive(true);
        // Read after activation, since the component makes its curve and child meshes from the
        // points. The curve becomes the physics chain, the meshes become the drawn pieces.
        curve = g->curve();
        for (Transform* child : go->transform()->children()) {
            const Mesh& m = child->gameObject()->GetComponent<MeshFilter>()->mesh();
            Piece piece;
            // True when the name starts with "Surface_"; the other children are drawn in plain
            // vertex colours.
            piece.textured = child->gameObject()->name.rfind("Surface_", 0) == 0;
            for (size_t i = 0; i < m.vertices.size(); ++i) {
                piece.local.push_back(m.vertices[i].xy());
                // v is flipped because SDL counts texture rows from the top. Vertices without a uv
                // or colour get zero and white, so the three lists stay equally long, as
                // DrawGround relies on.
                piece.uv.push_back(i < m.uv.size() ? Vector2{m.uv[i].x, 1 - m.uv[i].y} : Vector2{});
                piece.color.push_back(i < m.colors.size() ? m.colors[i] : Color::White());
            }
            piece.indices = m.triangles;
            // The x range lets DrawGround skip pieces outside the view.
            const Bounds b = m.localBounds();
            piece.minX = b.min.x;
            piece.maxX = b.max.x;
            pieces.push_back(std::move(piece));
        }

        // Bodies: ground, crate floor and crates, the digger with the template's numbers.
        b2BodyDef gd;
        // A default body definition is static, so the ground and the crate floor never move.
        b2Body* groundBody = world.CreateBody(&gd);
        std::vector<b2Vec2> chain;
        for (Vector2 p : curve) chain.emplace_back(p.x, p.y);
        b2ChainShape ground;
        ground.CreateChain(chain.data(), int(chain.size()), chain.front(), chain.back());
        groundBody->CreateFixture(&ground, 0)->SetFriction(1);
        b2EdgeShape floor;
        floor.SetTwoSided(b2Vec2(-10, -41), b2Vec2(80, -41));
        groundBody->CreateFixture(&floor, 0);
        for (int i = 0; i < kCrates; ++i) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            d.position.Set(CrateAt(i).x, CrateAt(i).y);
            b2PolygonShape box;
            // SetAsBox takes half sizes: this is the same 1 by 1 crate as on the engine side.
            box.SetAsBox(0.5f, 0.5f);
            world.CreateBody(&d)->CreateFixture(&box, 1);
        }
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.angularDamping = 3;
        bd.linearDamping = 0.3f;
        bd.gravityScale = 1.6f;
        car = world.CreateBody(&bd);
        // The hull, as one box around the template's ten-point outline.
        b2PolygonShape hullShape;
        hullShape.SetAsBox(1.75f, 0.92f, b2Vec2(0, 1.28f), 0);
        b2FixtureDef hf;
        hf.shape = &hullShape;
        hf.friction = 0.3f;
        // Fixtures sharing a negative group never collide. The wheels reach up to y = 1.08 and the
        // hull down to 0.36, so without this they would push each other apart.
        hf.filter.groupIndex = -1;
        car->CreateFixture(&hf);
        // The fixtures have no density, so mass, centre and inertia come from here. The inertia is
        // that of a 3.5 by 1.5 box: 70 * 14.5 / 12 = 84.6.
        b2MassData md{70, b2Vec2(0.15f, 0.6f), 70 * (3.5f * 3.5f + 1.5f * 1.5f) / 12};
        car->SetMassData(&md);
        for (int k = 0; k < 2; ++k) {
            b2BodyDef wd;
            wd.type = b2_dynamicBody;
            // Wheel 0 is the rear one and wheel 1 the front one, whose spin governs the drive in
            // Frame.
            wd.position.Set(k ? 0.95f : -0.95f, 0.55f);
            wd.gravityScale = 1.6f;
            wd.bullet = true;
            wheels[k] = world.CreateBody(&wd);
            b2CircleShape c;
            c.m_radius = 0.53f;
            b2FixtureDef wf;
            wf.shape = &c;
            wf.friction = 1.2f;
            wf.filter.groupIndex = -1;
            wheels[k]->CreateFixture(&wf);
            // Inertia of a solid disc, half the mass times the radius squared: about 1.12.
            b2MassData wm{8, b2Vec2(0, 0), 0.5f * 8 * 0.53f * 0.53f};
            wheels[k]->SetMassData(&wm);
            b2WheelJointDef jd;
            jd.Initialize(car, wheels[k], wheels[k]->GetPosition(), b2Vec2(0, 1));
            // Turns 4.5 Hz and a damping ratio of 0.8 into spring constants using the masses of
            // both bodies, so it must follow both SetMassData calls. With 70 and 8 the stiffness
            // is about 5740 and the damping about 325.
            b2LinearStiffness(jd.stiffness, jd.damping, 4.5f, 0.8f, car, wheels[k]);
            world.CreateJoint(&jd);
        }
        // 150 steps of 0.02 are three seconds, the same settling time the engine level gets from
        // its 180 frames.
        for (int i = 0; i < 150; ++i) world.Step(kStep, 8, 3);
    }
    // The renderer goes first because it draws into the surface. Destroying it also frees its
    // textures, so the Pics need no release of their own.
    ~PlainLevel() {
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(surface);
    }

    // One 60 Hz frame: the physics steps it holds, then the drawing.
    void Frame() {
        // Leftover time carries over: the first frame brings 0.0167 and steps nothing, the second
        // brings 0.0333, steps once and leaves 0.0133.
        accumulator += kFrame;
        while (accumulator >= kStep) {
            accumulator -= kStep;
            // The digger's law: full torque below 400 deg/s, none above it.
            const float av = wheels[1]->GetAngularVelocity() * 57.2958f;
            for (b2Body* w : wheels) {
                w->SetAngularDamping(std::fabs(av) < 400 ? 0.05f : 5);
                // About -377, negative because a clockwise turn rolls the digger to the right.
                // Box2D clears torques after a step, so it is applied again before each one;
                // `true` wakes a sleeping wheel.
                if (std::fabs(av) < 400) w->ApplyTorque(10 / 0.53f * -2 * 10, true);
            }
            world.Step(kStep, 8, 3);
        }
        const b2Vec2 b = car->GetPosition();
        // Taken after the physics and before any drawing, because ToScreen measures from it. The
        // digger's origin thus stays at pixel (496, 504).
        camera = {b.x + 2, b.y + 2};
        Smoke();
        SDL_SetRenderDrawColor(r, 127, 211, 247, 255);
        SDL_RenderClear(r);
        // Drawing goes from back to front: scenery, exhaust, ground, then the digger's parts with
        // the wheels on top.
        for (const Placed& p : scenery) Draw(pictures[size_t(p.picture)], camera + p.offset, 0);
        for (const Puff& p : puffs) {
            const Vector2 c = ToScreen(p.at);
            const float h = p.size * 0.5f * kPixelsPerUnit;
            SDL_SetTextureColorMod(dot, 237, 240, 247);
            // Fades from an alpha of 102 to 0 over the puff's life. The modulation stays on `dot`
            // alone, so no other picture is tinted.
            SDL_SetTextureAlphaMod(dot, Uint8(0.4f * std::clamp(1 - p.age / p.life, 0.0f, 1.0f) * 255));
            const SDL_FRect d{c.x - h, c.y - h, 2 * h, 2 * h};
            SDL_RenderCopyExF(r, dot, nullptr, &d, 0, nullptr, SDL_FLIP_NONE);
        }
        DrawGround();
        const float a = car->GetAngle();
        Draw(holder, Point(car, {0.3f, 1.36f}), a);
        // The big arm is raised by 10 degrees, converted to radians.
        Draw(bigArm, Point(car, {0.95f, 1.68f}), a + 10 * 0.01745f);
        Draw(smallArm, Point(car, {3.3f, 2.5f}), a);
        Draw(tool, Point(car, {4.8f, 2.1f}), a);
        Draw(body, {b.x, b.y}, a);
        Draw(torso, Point(car, {-0.61f, 1.36f}), a);
        Draw(head, Point(car, {-0.65f, 1.66f}), a);
        for (b2Body* w : wheels) Draw(wheel, {w->GetPosition().x, w->GetPosition().y}, w->GetAngle());
        // SDL queues draw calls. With no present in this loop, the flush makes the software
        // drawing happen inside the measured frame.
        SDL_RenderFlush(r);
    }

    // The exhaust: the size, speed, life and rate the digger gives it at full speed (3 m/s and more),
    // which is where the engine's digger drives in this benchmark.
    struct Puff {
        // Position and velocity are in world units, so puffs stay behind as the camera moves on.
        // Smoke fills the fields by position; keep their order.
        Vector2 at, velocity;
        float age = 0, life = 1, size = 1;
    };
    void Smoke() {
        const float size = 3, speed = 2, life = 1, rate = 10;
        for (Puff& p : puffs) {
            p.age += kFrame;
            // A slight upward pull: a puff starts at 2 units per second and climbs about 2.25
            // units in its one second.
            p.velocity.y += 9.81f * 0.05f * kFrame;
            p.at = p.at + p.velocity * kFrame;
        }
        // Old puffs leave before new ones are added, which frees room under the cap of 40.
        std::erase_if(puffs, [](const Puff& p) { return p.age >= p.life; });
        // Each frame adds 1/6 of a puff, so about every sixth frame emits one and some ten are
        // alive at a time. The fraction left over is kept for later frames.
        debt += rate * kFrame;
        for (; debt >= 1 && puffs.size() < 40; debt -= 1) puffs.push_back({Point(car, {-1.55f, 2.05f}), {0, speed}, 0, life, size});
    }
    std::vector<Puff> puffs;
    float debt = 0;
    SDL_Texture* dot = nullptr;

    // Size in pixels; the pivot is a fraction of the picture counted from its lower left corner.
    // The texture belongs to the renderer.
    struct Pic {
        SDL_Texture* texture;
        float w, h;
        Vector2 pivot;
    };
    // One mesh of the ground. `local`, `uv` and `color` run in parallel and `indices` points into
    // them, three per triangle.
    struct Piece {
        bool textured = false;
        std::vector<Vector2> local, uv;
        std::vector<Color> color;
        std::vector<int> indices;
        float minX = 0, maxX = 0;
    };
    // Carries a point fixed on the body into the world, so parts and exhaust follow the hull as it
    // tilts.
    static Vector2 Point(const b2Body* body, Vector2 local) {
        const b2Vec2 p = body->GetWorldPoint(b2Vec2(local.x, local.y));
        return {p.x, p.y};
    }
    // World y points up and screen y down, hence the subtraction; the camera's point lands on the
    // middle, (640, 360).
    Vector2 ToScreen(Vector2 w) const {
        return {(w.x - camera.x) * kPixelsPerUnit + kWidth / 2.0f, kHeight / 2.0f - (w.y - camera.y) * kPixelsPerUnit};
    }
    void Draw(const Pic& p, Vector2 at, float radians) {
        // 72 / 100 = 0.72, so a picture 200 pixels wide covers 144 on screen.
        const float scale = kPixelsPerUnit / 100;  // the pictures' pixels per unit
        const Vector2 s = ToScreen(at);
        // Places the rectangle so that the pivot falls on `at`. `centre` is the same pivot
        // measured from the rectangle's corner, which makes the picture turn about it.
        const SDL_FRect dst{s.x - p.pivot.x * p.w * scale, s.y - (1 - p.pivot.y) * p.h * scale, p.w * scale, p.h * scale};
        const SDL_FPoint centre{p.pivot.x * p.w * scale, (1 - p.pivot.y) * p.h * scale};
        // Box2D angles are counterclockwise radians, SDL's are clockwise degrees, hence the sign
        // and the factor.
        SDL_RenderCopyExF(r, p.texture, nullptr, &dst, -radians * 57.2958f, &centre, SDL_FLIP_NONE);
    }
    void DrawGround() {
        const float halfView = kWidth / 2.0f / kPixelsPerUnit;
        for (const Piece& piece : pieces) {
            // Half the view is 8.9 units. Only x is tested, as the track runs sideways.
            if (piece.maxX < camera.x - halfView || piece.minX > camera.x + halfView) continue;
            // The buffer is a member so that its memory is reused from piece to piece and frame to
            // frame.
            vertices.resize(piece.local.size());
            for (size_t i = 0; i < piece.local.size(); ++i) {
                // The mesh points are used as world positions, with no object transform applied.
                const Vector2 s = ToScreen(piece.local[i]);
                const Color c = piece.color[i];
                vertices[i] = {{s.x, s.y},
                               {Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255), Uint8(c.a * 255)},
                               {piece.uv[i].x, piece.uv[i].y}};
            }
            SDL_RenderGeometry(r, piece.textured ? surfaceTexture.texture : nullptr, vertices.data(), int(vertices.size()),
                               piece.indices.data(), int(piece.indices.size()));
        }
    }

    // Owns the bodies and joints; `car` and `wheels` only point into it.
    b2World world;
    b2Body* car = nullptr;
    b2Body* wheels[2] = {nullptr, nullptr};
    float accumulator = 0;
    Vector2 camera;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* r = nullptr;
    // Holds the engine's textures beyond the end of the constructor's Harness.
    std::vector<std::shared_ptr<Texture>> keep;
    std::vector<Pic> pictures;
    Pic body{}, wheel{}, bigArm{}, smallArm{}, tool{}, torso{}, head{}, holder{}, surfaceTexture{};
    std::vector<Placed> scenery;
    std::vector<Vector2> curve;
    std::vector<Piece> pieces;
    std::vector<SDL_Vertex> vertices;
};

// CPU time of the calling thread in microseconds; time spent waiting or preempted is not counted.
double ThreadMicros() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

void BM_LevelFrameEngine(benchmark::State& state) {
    EngineLevel level;
    const float start = level.digger->G_CarBody->transform()->position().x;
    for (auto _ : state) level.Frame();
    // Distance over simulated time, not measured time: 600 frames count as 10 seconds. Both
    // benchmarks report it under the same name, which shows whether the two diggers drive alike.
    state.counters["digger_m_per_s"] = (level.digger->G_CarBody->transform()->position().x - start) / (float(state.iterations()) * kFrame);
}
BENCHMARK(BM_LevelFrameEngine)->Unit(benchmark::kMillisecond);

void BM_LevelFramePlain(benchmark::State& state) {
    PlainLevel level;
    const float start = level.car->GetPosition().x;
    for (auto _ : state) level.Frame();
    state.counters["digger_m_per_s"] = (level.car->GetPosition().x - start) / (float(state.iterations()) * kFrame);
}
BENCHMARK(BM_LevelFramePlain)->Unit(benchmark::kMillisecond);

// One frame of each in turn (the order alternating), thread CPU time: the figure to compare.
void BM_LevelFrameSideBySide(benchmark::State& state) {
    PlainLevel plain;  // first: it borrows an engine for a moment
    EngineLevel engine;
    double engineUs = 0, plainUs = 0;
    long n = 0;
    for (auto _ : state) {
        const bool engineFirst = n % 2 == 0;
        const double t0 = ThreadMicros();
        if (engineFirst) engine.Frame();
        else plain.Frame();
        const double t1 = ThreadMicros();
        if (engineFirst) plain.Frame();
        else engine.Frame();
        const double t2 = ThreadMicros();
        // The engine's share is the first interval when it went first and the second otherwise;
        // the plain share is the other one.
        engineUs += engineFirst ? t1 - t0 : t2 - t1;
        plainUs += engineFirst ? t2 - t1 : t1 - t0;
        ++n;
    }
    state.counters["engine_ms"] = engineUs / double(n) / 1000;
    state.counters["plain_ms"] = plainUs / double(n) / 1000;
    // A quotient of the totals, so a single odd frame weighs little.
    state.counters["ratio"] = engineUs / plainUs;
}
// The time the library itself prints covers both frames together; read the counters instead.
BENCHMARK(BM_LevelFrameSideBySide)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
