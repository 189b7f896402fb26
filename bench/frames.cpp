// Software frames of the game's own scenes at 1280x720: the home page, the
// workshop, the level map and a level with the digger driving. Each
// iteration runs one engine frame (drawn offscreen in software, as a machine
// without a GPU draws) and, in alternating order, a plain SDL software
// renderer drawing what that very frame asked for: the same pictures, places,
// tints, clips and triangles, each texture stretched and blended by SDL as a
// straightforward loop would. Thread CPU time, so other work on the machine
// does not land on one side. Goal: the engine's frame at most 8 ms, p99 at
// most 12 ms (counters engine_ms, engine_p99_ms; plain_* for the baseline).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/core/GameSettings.h"
#include "engine/app/Harness.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/ScaledPictures.h"
#include "game/GameWiring.h"

using namespace dw;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

double ThreadMs() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// A plain SDL software renderer that draws a recorded frame.
class PlainReplay {
public:
    PlainReplay() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        r_ = SDL_CreateSoftwareRenderer(surface_);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    }
    ~PlainReplay() {
        for (auto& [t, n] : natives_) SDL_DestroyTexture(n.native);
        SDL_DestroyRenderer(r_);
        SDL_FreeSurface(surface_);
    }

    void Draw(const std::vector<DrawCommand>& frame) {
        std::vector<SDL_Rect> clips;
        SDL_RenderSetClipRect(r_, nullptr);
        for (const DrawCommand& c : frame) {
            switch (c.kind) {
                case DrawCommand::Kind::Clear:
                    SDL_RenderSetClipRect(r_, nullptr);
                    SDL_SetRenderDrawColor(r_, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), 255);
                    SDL_RenderClear(r_);
                    SDL_RenderSetClipRect(r_, clips.empty() ? nullptr : &clips.back());
                    break;
                case DrawCommand::Kind::FillRect: {
                    SDL_SetRenderDrawColor(r_, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a));
                    const SDL_FRect d{c.dst.x, c.dst.y, c.dst.width, c.dst.height};
                    SDL_RenderFillRectF(r_, &d);
                    break;
                }
                case DrawCommand::Kind::Texture: {
                    SDL_Texture* n = Native(c.texture);
                    if (!n || c.color.a <= 0) break;
                    SDL_SetTextureColorMod(n, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
                    SDL_SetTextureAlphaMod(n, Byte(c.color.a));
                    Rect src = c.src;
                    if (src.width <= 0 || src.height <= 0) src = {0, 0, float(c.texture->width()), float(c.texture->height())};
                    const SDL_Rect s{int(std::lround(src.x)), int(std::lround(src.y)), int(std::lround(src.width)),
                                     int(std::lround(src.height))};
                    const SDL_FRect d{c.dst.x, c.dst.y, c.dst.width, c.dst.height};
                    const SDL_FPoint p{c.pivot.x, c.pivot.y};
                    const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
                    SDL_RenderCopyExF(r_, n, &s, &d, c.angle, &p, SDL_RendererFlip(flip));
                    break;
                }
                case DrawCommand::Kind::Geometry: {
                    SDL_Texture* n = c.texture ? Native(c.texture) : nullptr;
                    if (n) {
                        SDL_SetTextureColorMod(n, 255, 255, 255);
                        SDL_SetTextureAlphaMod(n, 255);
                    }
                    vertices_.resize(c.vertices.size());
                    for (size_t i = 0; i < c.vertices.size(); ++i) {
                        const Vertex2D& v = c.vertices[i];
                        vertices_[i] = {{v.position.x, v.position.y},
                                        {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)},
                                        {v.uv.x, v.uv.y}};
                    }
                    SDL_RenderGeometry(r_, n, vertices_.data(), int(vertices_.size()), c.indices.data(), int(c.indices.size()));
                    break;
                }
                case DrawCommand::Kind::PushClip: {
                    const SDL_Rect r{int(std::floor(c.dst.x)), int(std::floor(c.dst.y)), int(std::ceil(c.dst.width)),
                                     int(std::ceil(c.dst.height))};
                    SDL_Rect clipped = r;
                    if (!clips.empty()) SDL_IntersectRect(&clips.back(), &r, &clipped);
                    clips.push_back(clipped);
                    SDL_RenderSetClipRect(r_, &clips.back());
                    break;
                }
                case DrawCommand::Kind::PopClip:
                    if (!clips.empty()) clips.pop_back();
                    SDL_RenderSetClipRect(r_, clips.empty() ? nullptr : &clips.back());
                    break;
            }
        }
        SDL_RenderFlush(r_);
    }

private:
    struct Uploaded {
        std::shared_ptr<const Texture> keep;
        SDL_Texture* native = nullptr;
    };
    SDL_Texture* Native(const std::shared_ptr<const Texture>& t) {
        if (!t || !t->surface()) return nullptr;
        auto it = natives_.find(t.get());
        if (it != natives_.end() && it->second.keep == t) return it->second.native;
        if (it != natives_.end()) SDL_DestroyTexture(it->second.native);
        SDL_Texture* n = SDL_CreateTextureFromSurface(r_, t->surface());
        SDL_SetTextureBlendMode(n, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(n, SDL_ScaleModeLinear);
        natives_[t.get()] = {t, n};
        return n;
    }
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* r_ = nullptr;
    std::map<const Texture*, Uploaded> natives_;
    std::vector<SDL_Vertex> vertices_;
};

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5))];
}

double Mean(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / double(v.size());
}

EngineOptions Offscreen() {
    EngineOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.offscreen = true;  // every frame draws, in software
    o.seed = 7;
    o.seedSet = true;
    o.offline = true;
    o.modules = {&GameWiring()};
    return o;
}

// Brings the scene to where a child looks at it: settled, and for the level the digger driving right.
void Arrive(Harness& h, const std::string& scene) {
    GameSettings::SetOverrides({{"export-model", "Release"}});
    if (scene == "level") {
        h.LoadScene("experience_green");
        h.StepSeconds(6);  // the digger drops in and the driver jumps aboard
        Input::InjectFingerDown(0, {1200, 360});
        h.StepSeconds(2);
        return;
    }
    h.LoadScene(scene);
    h.StepSeconds(4);  // menus roll in, fades end
}

void SoftwareFrame(benchmark::State& state, const std::string& scene) {
    Harness h(Offscreen());
    Arrive(h, scene);
    if (scene != "level" && SceneManager::ActiveSceneName() != scene) {
        state.SkipWithError(("scene " + scene + " did not load").c_str());
        return;
    }
    PlainReplay plain;
    std::vector<DrawCommand> last, current;
    DrawContext::RecordInto(&last);
    h.Step();
    std::vector<double> engine, baseline;
    long n = 0;
    for (auto _ : state) {
        // The plain side draws the latest frame the engine recorded, before or after the engine's next one.
        const bool engineFirst = n++ % 2 == 0;
        current.clear();
        DrawContext::RecordInto(&current);
        if (engineFirst) {
            const double t0 = ThreadMs();
            h.Step();
            engine.push_back(ThreadMs() - t0);
            last.swap(current);
        }
        const double t0 = ThreadMs();
        plain.Draw(last);
        baseline.push_back(ThreadMs() - t0);
        if (!engineFirst) {
            const double t1 = ThreadMs();
            h.Step();
            engine.push_back(ThreadMs() - t1);
            last.swap(current);
        }
    }
    DrawContext::RecordInto(nullptr);
    state.counters["engine_ms"] = Mean(engine);
    state.counters["engine_p99_ms"] = Percentile(engine, 0.99);
    state.counters["plain_ms"] = Mean(baseline);
    state.counters["plain_p99_ms"] = Percentile(baseline, 0.99);
    state.counters["ratio"] = Mean(engine) / Mean(baseline);
    state.counters["draws"] = double(last.size());
    state.counters["copies_mb"] = double(ScaledPictures::bytes()) / double(1 << 20);  // pictures kept at their drawn size
}

void BM_SoftwareFrame_Title(benchmark::State& state) { SoftwareFrame(state, "title"); }
void BM_SoftwareFrame_Workshop(benchmark::State& state) { SoftwareFrame(state, "assembly"); }
void BM_SoftwareFrame_LevelMap(benchmark::State& state) { SoftwareFrame(state, "selectlevels"); }
void BM_SoftwareFrame_Level(benchmark::State& state) { SoftwareFrame(state, "level"); }
BENCHMARK(BM_SoftwareFrame_Title)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_SoftwareFrame_Workshop)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_SoftwareFrame_LevelMap)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_SoftwareFrame_Level)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
