/*
 * Simulates a water surface as a row of height nodes and fills the vertices of its strip mesh from
 * them. Build lays out nodes, bottoms and vertices from a box, then calls InitNodes and takes one
 * Step. A Step pushes idle waves, integrates the springs, spreads height differences to
 * neighbours, writes the vertices and eases the ends. InitNodes has to size the scratch arrays
 * first, since Springs and Spread handle only as many nodes as their shortest array holds.
 */
#include "game/water/WaterNodes.h"

#include <algorithm>
#include <cmath>

namespace dw {

namespace {
constexpr int kSpreadPasses = 8;
constexpr int kTaperedNodes = 6;  // at each end
}  // namespace

bool WaterNodes::InitNodes() {
    nodeCount = m_EdgeCount + 1;
    // The clamp keeps a negative count from turning into a huge size_t.
    idleForces.assign(size_t(std::max(nodeCount, 0)), 0.0f);
    leftDelta_.assign(idleForces.size(), 0.0f);
    rightDelta_.assign(idleForces.size(), 0.0f);
    const size_t n = idleForces.size();
    return m_EdgeCount > 0 && m_NodeXs.size() == n && m_NodeYs.size() == n && m_Velocities.size() == n &&
           m_Accelerations.size() == n && m_Bottoms.size() == n && m_Vectors.size() == 2 * n;
}

void WaterNodes::Build(Vector2 o, Vector2 s, float stepSeconds) {
    left_ = o.x - s.x / 2;
    width_ = s.x;
    m_Top = o.y + s.y / 2;
    nodeCount = std::max(m_EdgeCount, 0) + 1;
    const size_t n = size_t(nodeCount);
    m_NodeXs.assign(n, 0.0f);
    m_NodeYs.assign(n, m_Top);
    m_Velocities.assign(n, 0.0f);
    m_Accelerations.assign(n, 0.0f);
    m_Bottoms.assign(n, o.y - s.y / 2);
    m_Vectors.assign(2 * n, Vector3());
    for (int i = 0; i < nodeCount; ++i) {
        const float along = m_EdgeCount > 0 ? width_ * float(i) / float(m_EdgeCount) : 0;
        m_NodeXs[size_t(i)] = left_ + along;
        if (m_Shape == WaterShape::Ellipse && width_ > 0) {
            // u runs from -1 to 1 across the water, so the bottom is half an ellipse, s.y deep in
            // the middle and 0 at the ends. With width 10 and along 2, u is -0.6 and the depth 0.8
            // * s.y. Clamping at 0 keeps rounding from giving sqrt a negative value.
            const float u = (along - width_ / 2) / (width_ / 2);
            m_Bottoms[size_t(i)] = m_Top - s.y * std::sqrt(std::max(0.0f, 1 - u * u));
        }
        m_Vectors[2 * size_t(i)] = {m_NodeXs[size_t(i)], m_Bottoms[size_t(i)], 0};
        m_Vectors[2 * size_t(i) + 1] = {m_NodeXs[size_t(i)], m_NodeYs[size_t(i)], 0};
    }
    InitNodes();
    Step(stepSeconds);
}

// Relies on left_ and width_, which Build sets. With left_ -5, width_ 10 and 5 edges the centres
// are -4, -2, 0, 2 and 4, each strip 2 wide and reaching from m_Top to 1 below it.
std::vector<WaterStrip> WaterNodes::Strips() const {
    std::vector<WaterStrip> out;
    for (int e = 0; e < m_EdgeCount; ++e)
        out.push_back({{left_ + width_ * (float(e) + 0.5f) / float(m_EdgeCount), m_Top - 0.5f, 0},
                       {width_ / float(m_EdgeCount), 1, 1}});
    return out;
}

std::vector<Vector2> WaterNodes::MeshUVs() const {
    std::vector<Vector2> uv;
    for (int i = 0; i <= m_EdgeCount; ++i) {
        const float u = m_EdgeCount > 0 ? float(i) / float(m_EdgeCount) : 0;
        uv.push_back({u, 0});
        uv.push_back({u, 1});
    }
    return uv;
}

std::vector<int> WaterNodes::MeshTriangles() const {
    std::vector<int> t;
    for (int e = 0; e < m_EdgeCount; ++e) {
        const int b = 2 * e;
        // Bottom and surface vertices alternate, so edge 0 gives 0, 1, 2 and 2, 1, 3: two
        // triangles sharing a diagonal and wound the same way.
        t.insert(t.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
    }
    return t;
}

void WaterNodes::Step(float stepSeconds) {
    IdleWaves(stepSeconds);
    Springs();
    Spread();
    UpdateMesh();
    // Runs after UpdateMesh, so the vertices hold the heights before easing, while the next step's
    // springs start from the eased ones.
    TaperEdges();
}

void WaterNodes::IdleWaves(float stepSeconds) {
    if (m_IdleWaveForce <= 0 || m_IdleWaveNum <= 0) return;
    // Each wave runs over its own stretch of nodes: 41 nodes and 4 waves give stretches of 10,
    // with wavePos going from 0 to 9 and back to 0.
    const int spacing = nodeCount / m_IdleWaveNum;
    std::fill(idleForces.begin(), idleForces.end(), 0.0f);
    if (spacing < 1) return;
    const float end = float(spacing - 1);
    const float stepLength = stepSeconds * m_IdleWavesSpeed;
    wavePos = std::fabs(end - wavePos) <= stepLength ? end : wavePos + (end > wavePos ? stepLength : -stepLength);
    const int k = int(wavePos);
    // A node is pushed only in the step where the wave reaches it, so a slow wave does not push
    // the same node again and again.
    if (k != lastWaveIndex) {
        for (int j = 0; j < m_IdleWaveNum; ++j) {
            const int i = j * spacing + k;
            if (i >= 0 && i < int(idleForces.size())) idleForces[size_t(i)] -= m_IdleWaveForce;
        }
        lastWaveIndex = k;
    }
    if (wavePos == end) wavePos = 0;
}

void WaterNodes::Springs() {
    const size_t n = std::min({m_NodeYs.size(), m_Velocities.size(), m_Accelerations.size(), idleForces.size()});
    for (size_t i = 0; i < n; ++i) {
        // The minus sign turns the negative idle force into an upward push. A resting node 1 above
        // m_Top with tension 0.02 gets a = -0.02; its height changes only in the next step,
        // because the old velocity is applied first.
        const float a = -(m_Tension * (m_NodeYs[i] - m_Top) + m_Velocities[i] * m_Damping + idleForces[i]);
        m_Accelerations[i] = a;
        m_NodeYs[i] += m_Velocities[i];
        m_Velocities[i] += a;
    }
}

void WaterNodes::Spread() {
    const size_t n = std::min({m_NodeYs.size(), m_Velocities.size(), leftDelta_.size()});
    if (n == 0) return;
    const size_t last = n - 1;
    for (int pass = 0; pass < kSpreadPasses; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            if (i > 0) {
                leftDelta_[i] = m_Spread * (m_NodeYs[i] - m_NodeYs[i - 1]);
                m_Velocities[i - 1] += leftDelta_[i];
            }
            if (i < last) {
                rightDelta_[i] = m_Spread * (m_NodeYs[i] - m_NodeYs[i + 1]);
                m_Velocities[i + 1] += rightDelta_[i];
            }
        }
        // Heights change only after all differences are taken, so node order does not skew a pass.
        // For neighbours at 1 and 0 with m_Spread 0.05, their shared edge moves them to 0.95 and
        // 0.05.
        for (size_t i = 0; i < n; ++i) {
            if (i > 0) m_NodeYs[i - 1] += leftDelta_[i];
            if (i < last) m_NodeYs[i + 1] += rightDelta_[i];
        }
    }
}

void WaterNodes::UpdateMesh() {
    const size_t n = std::min({m_NodeXs.size(), m_NodeYs.size(), m_Bottoms.size(), m_Vectors.size() / 2});
    for (size_t i = 0; i < n; ++i) {
        m_Vectors[2 * i] = {m_NodeXs[i], m_Bottoms[i], 0};
        m_Vectors[2 * i + 1] = {m_NodeXs[i], m_NodeYs[i], 0};
    }
}

void WaterNodes::TaperEdges() {
    const int n = int(m_NodeYs.size());
    for (int i = 0; i < kTaperedNodes && i < n; ++i) {
        // The end node keeps none of its offset from m_Top, the fourth keeps half. With fewer than
        // 12 nodes the two ends overlap and some nodes are scaled twice.
        const float keep = float(i) / float(kTaperedNodes);
        float& a = m_NodeYs[size_t(i)];
        a = m_Top + keep * (a - m_Top);
        float& b = m_NodeYs[size_t(n - 1 - i)];
        b = m_Top + keep * (b - m_Top);
    }
}

int WaterNodes::NodeAt(float x) const {
    if (m_NodeXs.size() < 2) return m_NodeXs.size() == 1 && x == m_NodeXs[0] ? 0 : -1;
    const float first = m_NodeXs.front(), last = m_NodeXs.back();
    if (x < first || x > last || last <= first) return -1;
    // Assumes evenly spaced nodes: with 11 nodes from -5 to 5, x = 0.4 gives 5.4 and so node 5.
    return int(std::lround((x - first) / (last - first) * float(m_NodeXs.size() - 1)));
}

}  // namespace dw
