#pragma once
// What a mesh of polygon art covers at a screen point, as the painter's ramp
// texture would give it: the distance value interpolated in the triangle
// holding the point, through the one-pixel ramp.
#include <cmath>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/PolygonMesh.h"
#include "platform/render/SpriteLibrary.h"

namespace octo::test {

inline float CoverageAt(const Mesh& mesh, Vec2 q) {
    auto cross = [](Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; };
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const MeshVertex& a = mesh.vertices[static_cast<size_t>(mesh.indices[t])];
        const MeshVertex& b = mesh.vertices[static_cast<size_t>(mesh.indices[t + 1])];
        const MeshVertex& c = mesh.vertices[static_cast<size_t>(mesh.indices[t + 2])];
        const float area = cross(b.position - a.position, c.position - a.position);
        if (std::fabs(area) < 1e-9f) continue;
        const float wa = cross(b.position - q, c.position - q) / area;
        const float wb = cross(c.position - q, a.position - q) / area;
        const float wc = 1 - wa - wb;
        if (wa < -1e-4f || wb < -1e-4f || wc < -1e-4f) continue;
        return EdgeCoverage(wa * a.edge + wb * b.edge + wc * c.edge);
    }
    return 0;
}

// One mesh per drawn command whose art is polygons, as the painter builds them.
inline std::vector<Mesh> PolygonMeshes(const DrawList& list, const SpriteLibrary& sprites) {
    std::vector<Mesh> out;
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.kind != DrawCommand::Kind::Sprite || !cmd.name) continue;
        const SpriteShape* shape = sprites.Find(*cmd.name);
        if (!shape || shape->polygons.empty()) continue;
        Mesh mesh;
        const Vec2* c = cmd.corners;
        for (const SoftPolygon& p : shape->polygons)
            AppendSoftPolygon(p, c[0], (c[1] - c[0]) / shape->designSize.x,
                              (c[3] - c[0]) / shape->designSize.y, mesh);
        out.push_back(std::move(mesh));
    }
    return out;
}

// Everything drawn over a point, blended: 1 - the product of what shows through.
inline float UnionCoverageAt(const std::vector<Mesh>& meshes, Vec2 q) {
    float through = 1;
    for (const Mesh& m : meshes)
        through *= 1 - CoverageAt(m, q);
    return 1 - through;
}

} // namespace octo::test
