#pragma once
// Triangle geometry: per-vertex positions (metres, the object's local space), normals,
// tangents, colours and texture coordinates, and one index list per submesh (each
// submesh is drawn with the renderer's material of the same index).
//
// Winding: a triangle (a, b, c) faces the side that cross(b - a, c - a) points to; with
// the renderer's mirrored Z that is the side from which it looks clockwise on screen.
//
// Every change bumps `version()`; the backend uploads a mesh lazily, when it is drawn
// with a version it has not seen. Marking a mesh dynamic tells the backend it will be
// rewritten often (skid marks, trails), so it keeps streaming buffers for it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CreationSerial.h"
#include "engine/math/Bounds.h"
#include "engine/math/Types.h"
#include "engine/render/GpuResource.h"

namespace engine {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name(std::move(name)) {}
    Mesh(const Mesh& other);  // copies the data, not the backend's buffers
    Mesh& operator=(const Mesh&) = delete;

    std::string name;

    // Vertex attributes. Attributes other than vertices may be empty (then defaults are
    // drawn: normal +Y, white, uv 0) or must have one entry per vertex; mismatched sizes
    // are ignored when drawing.
    const std::vector<Vector3>& vertices() const { return _vertices; }
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& normals() const { return _normals; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector4>& tangents() const { return _tangents; }  // xyz direction, w handedness
    void SetTangents(std::vector<Vector4> tangents);
    const std::vector<Color>& colors() const { return _colors; }
    void SetColors(std::vector<Color> colors);
    const std::vector<Vector2>& uv() const { return _uv; }
    void SetUV(std::vector<Vector2> uv);
    // Copies every vertex stream in at once, reusing this mesh's storage: a dynamic mesh
    // rewritten each frame with streams of the same sizes allocates nothing.
    void CopyVertexData(const std::vector<Vector3>& vertices, const std::vector<Vector3>& normals,
                        const std::vector<Vector4>& tangents, const std::vector<Color>& colors,
                        const std::vector<Vector2>& uv);

    // Index lists, three per triangle. SetTriangles with submesh 0 on a mesh with no
    // submeshes makes one. Indices past the vertex count make the triangle be skipped.
    int subMeshCount() const { return static_cast<int>(_submeshes.size()); }
    void SetSubMeshCount(int count);
    const std::vector<std::uint32_t>& GetTriangles(int submesh) const;
    // Recomputes the bounds unless told not to (as when a caller sets them itself).
    void SetTriangles(std::vector<std::uint32_t> triangles, int submesh = 0, bool calculateBounds = true);
    // Every submesh's indices, one after the other.
    std::vector<std::uint32_t> triangles() const;
    // Replaces everything with a single submesh.
    void SetTrianglesAll(std::vector<std::uint32_t> triangles) { SetSubMeshCount(1); SetTriangles(std::move(triangles)); }
    int triangleCount() const;  // over all submeshes

    // Smooth vertex normals: the area-weighted average of the faces using each vertex
    // (vertices that are not shared keep faceted normals).
    void RecalculateNormals();
    // Tangents along +u of the texture coordinates (needs uv).
    void RecalculateTangents();
    // The box around all vertices (empty at the origin for no vertices).
    void RecalculateBounds();
    const Bounds& bounds() const { return _bounds; }
    void SetBounds(const Bounds& bounds) { _bounds = bounds; }

    void MarkDynamic() { _dynamic = true; }
    bool isDynamic() const { return _dynamic; }
    // Removes all vertex data and triangles.
    void Clear();

    int vertexCount() const { return static_cast<int>(_vertices.size()); }
    std::uint64_t version() const { return _version; }

    // Backend data; used by the render backends only.
    GpuSlot& gpuSlot() const { return _gpu; }

    // Rises in the order these were made: a repeatable sort key (see CreationSerial).
    std::uint64_t serial() const { return _serial.value(); }

private:
    CreationSerial _serial;
    void Touch() { ++_version; }

    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Vector4> _tangents;
    std::vector<Color> _colors;
    std::vector<Vector2> _uv;
    std::vector<std::vector<std::uint32_t>> _submeshes;
    Bounds _bounds;
    bool _dynamic = false;
    std::uint64_t _version = 1;
    mutable GpuSlot _gpu;
};

}  // namespace engine
