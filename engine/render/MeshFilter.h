#pragma once
// Holds the mesh a MeshRenderer on the same object draws. Content can write
// the mesh directly: "vertices" ([[x, y, z], ...], local units), "uvs"
// ([[u, v], ...]), "triangles" ([i, j, k, ...]), "colors".
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace dw {

class MeshFilter : public Component {
public:
    MeshFilter();

    // The mesh, never null; edits show at the next draw.
    Mesh& mesh() { return *mesh_; }
    const Mesh& mesh() const { return *mesh_; }
    // Shares one mesh between several filters; null resets to a new empty mesh.
    std::shared_ptr<Mesh> sharedMesh() const { return mesh_; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh);

    template <class S> static void Reflect(S& s) {
        s.template Property<std::vector<Vector3>>(
            "vertices", [](const MeshFilter* f) { return f->mesh_->vertices; },
            [](MeshFilter* f, const std::vector<Vector3>& v) { f->mesh_->vertices = v; });
        s.template Property<std::vector<Vector2>>(
            "uvs", [](const MeshFilter* f) { return f->mesh_->uv; },
            [](MeshFilter* f, const std::vector<Vector2>& v) { f->mesh_->uv = v; });
        s.template Property<std::vector<int>>(
            "triangles", [](const MeshFilter* f) { return f->mesh_->triangles; },
            [](MeshFilter* f, const std::vector<int>& v) { f->mesh_->triangles = v; });
        s.template Property<std::vector<Color>>(
            "colors", [](const MeshFilter* f) { return f->mesh_->colors; },
            [](MeshFilter* f, const std::vector<Color>& v) { f->mesh_->colors = v; });
    }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace dw
