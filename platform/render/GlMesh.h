#pragma once

#include "platform/render/MeshData.h"

namespace engine {

/// A mesh uploaded to the GPU: positions at attribute 0, normals at 1, uv at 2. Needs a current GL context.
class GlMesh {
public:
    explicit GlMesh(const MeshData& data);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    void draw() const;

private:
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    int indexCount_ = 0;
};

}  // namespace engine
