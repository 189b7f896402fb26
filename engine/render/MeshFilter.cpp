/*
 * Keeps mesh_ non-null by putting a new empty mesh wherever none is given.
 */
#include "engine/render/MeshFilter.h"

namespace dw {

MeshFilter::MeshFilter() : mesh_(std::make_shared<Mesh>()) { callbacks_ = 0; }

void MeshFilter::setSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = mesh ? std::move(mesh) : std::make_shared<Mesh>(); }

}  // namespace dw
