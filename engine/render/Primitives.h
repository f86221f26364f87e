#pragma once
// Procedural meshes for the world's pieces, built in the object's local space (metres)
// with outward-facing normals, texture coordinates and one submesh, so the game needs
// no model files. Each call makes a fresh mesh.

#include <memory>

#include "engine/render/Mesh.h"

namespace engine::Primitives {

// A box centred on the origin with full edge lengths `size`. 12 triangles, 24 vertices.
std::shared_ptr<Mesh> Box(const Vector3& size = Vector3(1.0f));

// A wedge ramp: base on y = 0 centred on the origin, `width` along X, `length` along Z,
// rising from height 0 at z = -length/2 to `height` at z = +length/2, where a vertical
// back wall closes it. 8 triangles.
std::shared_ptr<Mesh> WedgeRamp(float width, float height, float length);

// A cylinder along Y centred on the origin, capped at both ends. 4 x segments triangles.
std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 24);

// A UV sphere centred on the origin; `segments` around Y, `rings` from pole to pole.
// 2 x segments x (rings - 1) triangles.
std::shared_ptr<Mesh> Sphere(float radius, int segments = 24, int rings = 16);

// A flat plane on y = 0 facing +Y, centred on the origin, `sizeX` by `sizeZ`, split into
// subdivisionsX x subdivisionsZ cells. 2 triangles per cell.
std::shared_ptr<Mesh> Plane(float sizeX, float sizeZ, int subdivisionsX = 1, int subdivisionsZ = 1);

// A loop-the-loop track piece: a band of `width` driven on its inner face, running once
// around a vertical circle of `radius` (to the driving surface) in the Y-Z plane. The
// entry is at the origin heading +Z, the circle's centre at (0, radius, 0); the band
// shifts sideways by `lateralOffset` along X over the turn so the exit lies beside the
// entry. `thickness` is the band's depth behind the driving face. Open ends are capped.
// With an `easing` length the curvature grows evenly from flat to 1/radius over that
// many metres at the entry, and falls back to flat over as many at the exit, so a car
// is pitched up gradually instead of all at once; the exit then lies `ExitAhead` further
// along +Z. With a `rail`, a kerb runs along each edge of the driving face and keeps a car
// that comes in a little askew on the band; it rises out of the flat ends over the easing
// (or a radius) of track, so nothing blunt stands at the entry (up to 12 more triangles a
// segment). 8 x segments + 4 triangles.
struct LoopTrackShape {
    float radius = 8.0f;         // metres, centre to driving surface at the circle's part
    float width = 4.0f;          // metres, across the band
    float thickness = 0.3f;      // metres, behind the driving surface
    float lateralOffset = 5.0f;  // metres along X from entry to exit
    float easing = 0.0f;         // metres of each end's transition from flat to the circle
    float rail = 0.0f;           // metres of a kerb along each edge, rising off the driving face
    float railWidth = 0.15f;     // metres, the kerbs' thickness across the band
    int segments = 64;           // around the turn
};
std::shared_ptr<Mesh> LoopTrack(const LoopTrackShape& shape = {});

// A point of the track's centre line (on the driving surface), `turned` radians round
// (0 at the entry, 2 pi at the exit), with the driving face's normal there.
struct LoopTrackPoint {
    Vector3 position;  // metres, local
    Vector3 normal;    // toward the inside of the turn
};
LoopTrackPoint LoopTrackAt(const LoopTrackShape& shape, float turned);
// Metres of centre line from entry to exit.
float LoopTrackLength(const LoopTrackShape& shape);

}  // namespace engine::Primitives
