/*
 * Turns marks laid by sliding wheels into quads of one fixed-size mesh. AddSkidMark fills the ring
 * slot at _markIndex, links it to the caller's previous mark and has UpdateSkidmarksMesh rewrite
 * that slot's vertices in the CPU arrays; LateUpdate then uploads the arrays if something changed.
 * Awake has to run first because it sizes the ring and the arrays; until then AddSkidMark returns
 * -1. The caller keeps the returned index and passes it back to continue its strip.
 */
#include "game/vehicle/Skidmarks.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"


namespace {

// Four vertices and six indices per mark: 8192 and 12288 for the ring of 2048.
constexpr std::size_t kVertexCount = 4 * Skidmarks::MAX_MARKS;
constexpr std::size_t kIndexCount = 6 * Skidmarks::MAX_MARKS;
constexpr float kBoundsSize = 10000.0f;  // metres: the marks are never culled

// Maps bytes 0..255 to floats 0..1, so an alpha of 51 becomes 0.2.
engine::Color ToColor(engine::Color32 c) {
    return engine::Color(c.r, c.g, c.b, c.a) / 255.0f;
}

}  // namespace

void Skidmarks::Awake() {
    // The marks are laid in world coordinates.
    if (transform()->position() != glm::vec3(0.0f)) {
        transform()->SetPositionAndRotation(glm::vec3(0.0f), engine::Rotation::Identity());
    }
    _skidmarks.assign(MAX_MARKS, MarkSection{});
    _vertices.assign(kVertexCount, glm::vec3(0.0f));
    _normals.assign(kVertexCount, glm::vec3(0.0f, 1.0f, 0.0f));
    _tangents.assign(kVertexCount, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    _colors.assign(kVertexCount, engine::Color(0.0f));
    _uvs.assign(kVertexCount, glm::vec2(0.0f));
    // Corners 0 and 1 are the previous mark's left and right edges, 2 and 3 the current mark's, so
    // u runs across the strip and v along it. Corner 0 keeps the (0, 0) assigned above.
    for (std::size_t i = 0; i < MAX_MARKS; ++i) {
        _uvs[4 * i + 1] = {1.0f, 0.0f};
        _uvs[4 * i + 2] = {0.0f, 1.0f};
        _uvs[4 * i + 3] = {1.0f, 1.0f};
    }
    // The index pattern never changes: only the vertices of a rewritten mark do.
    std::vector<std::uint32_t> triangles(kIndexCount);
    for (std::uint32_t i = 0; i < MAX_MARKS; ++i) {
        const std::uint32_t v = 4 * i;
        // Two triangles share the diagonal v + 1 to v + 2. Mark 3 owns vertices 12 to 15 and gets
        // 12, 14, 13 and 14, 15, 13.
        const std::uint32_t t[6] = {v, v + 2, v + 1, v + 2, v + 3, v + 1};
        for (std::uint32_t k = 0; k < 6; ++k) triangles[6 * i + k] = t[k];
    }

    _marksMesh = std::make_shared<engine::Mesh>("Skidmarks");
    _marksMesh->MarkDynamic();
    // All positions are still zero here, so the full index list set next describes only collapsed
    // triangles until marks are laid.
    _marksMesh->CopyVertexData(_vertices, _normals, _tangents, _colors, _uvs);
    _marksMesh->SetTriangles(std::move(triangles), 0, false);

    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(_marksMesh);
    _mf = filter;
    engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = gameObject()->AddComponent<engine::MeshRenderer>();
    renderer->SetCastShadows(false);
    renderer->SetReceiveShadows(false);
    _mr = renderer;
    ApplyMaterial();
}

// Without a renderer or a material this changes nothing, so a call before Awake has no effect and
// Awake applies the material itself.
void Skidmarks::ApplyMaterial() {
    if (engine::MeshRenderer* renderer = _mr.Get(); renderer && skidmarksMaterial) {
        renderer->SetSharedMaterial(skidmarksMaterial);
    }
}

int Skidmarks::AddSkidMark(const glm::vec3& pos, const glm::vec3& normal, float opacity, int lastIndex,
                           float skidWidth) {
    if (opacity > MAX_OPACITY) opacity = MAX_OPACITY;
    if (opacity < 0.0f) return -1;
    // The cast truncates: 0.5 gives alpha 127, and 0.003 gives 0, for which the colour overload
    // lays nothing and returns -1.
    _black.a = static_cast<std::uint8_t>(opacity * 255.0f);
    return AddSkidMark(pos, normal, _black, lastIndex, skidWidth);
}

int Skidmarks::AddSkidMark(const glm::vec3& pos, const glm::vec3& normal, engine::Color32 colour, int lastIndex,
                           float skidWidth) {
    if (colour.a == 0 || _skidmarks.empty()) return -1;
    if (lastIndex < -1 || lastIndex >= MAX_MARKS) lastIndex = -1;  // not a mark of this ring: a new strip
    if (lastIndex > 0) {
        const glm::vec3 d = pos - _skidmarks[static_cast<std::size_t>(lastIndex)].Pos;
        // Squared lengths spare a square root: 0.25 m becomes 0.0625. Returning the old index
        // keeps the caller measuring from the same mark until the wheel has moved far enough.
        if (glm::dot(d, d) < MIN_SQR_DISTANCE) return lastIndex;
    }

    MarkSection& current = _skidmarks[static_cast<std::size_t>(_markIndex)];
    current.Pos = pos + normal * GROUND_OFFSET;
    current.Normal = normal;
    current.Colour = colour;
    current.LastIndex = lastIndex;
    if (lastIndex != -1) {
        MarkSection& last = _skidmarks[static_cast<std::size_t>(lastIndex)];
        const glm::vec3 direction = current.Pos - last.Pos;
        // Perpendicular to both travel and ground normal. Moving along +z on level ground gives
        // -x, so with a width of 0.3 Posl lies 0.15 m towards -x and Posr 0.15 m towards +x.
        const glm::vec3 across = glm::cross(direction, normal);
        const float length = glm::length(across);
        // A mark straight above the last one has no direction across: reuse the last one's.
        const glm::vec3 xDir = length > 1e-6f ? across / length : glm::vec3(last.Tangent);
        const glm::vec3 half = xDir * skidWidth * 0.5f;
        current.Posl = current.Pos + half;
        current.Posr = current.Pos - half;
        current.Tangent = glm::vec4(xDir, 1.0f);
        if (last.LastIndex == -1) {
            // The strip's first quad has no length: its start takes this mark's edges.
            last.Tangent = current.Tangent;
            last.Posl = current.Pos + half;
            last.Posr = current.Pos - half;
        }
    } else {
        current.Posl = current.Posr = current.Pos;
    }
    // Has to follow the edge setup above, because it copies the edges of both this mark and the
    // previous one.
    UpdateSkidmarksMesh(_markIndex);

    const int used = _markIndex;
    // Slot 2047 is followed by slot 0, where the oldest mark is then replaced.
    _markIndex = (_markIndex + 1) % MAX_MARKS;
    return used;
}

// Writes only the four vertices of this slot. The quad holds its own copy of the previous mark's
// edges, so reusing that mark's slot later does not deform it.
void Skidmarks::UpdateSkidmarksMesh(int index) {
    const MarkSection& current = _skidmarks[static_cast<std::size_t>(index)];
    const std::size_t v = 4 * static_cast<std::size_t>(index);
    if (current.LastIndex == -1) {
        // A strip's start draws nothing: a quad folded onto one point.
        for (std::size_t k = 0; k < 4; ++k) {
            // The slot may still hold a quad from an earlier lap of the ring; collapsing it and
            // clearing its colour removes that quad.
            _vertices[v + k] = current.Pos;
            _colors[v + k] = engine::Color(0.0f);
        }
    } else {
        const MarkSection& last = _skidmarks[static_cast<std::size_t>(current.LastIndex)];
        _vertices[v + 0] = last.Posl;
        _vertices[v + 1] = last.Posr;
        _vertices[v + 2] = current.Posl;
        _vertices[v + 3] = current.Posr;
        _normals[v + 0] = _normals[v + 1] = last.Normal;
        _normals[v + 2] = _normals[v + 3] = current.Normal;
        _tangents[v + 0] = _tangents[v + 1] = last.Tangent;
        _tangents[v + 2] = _tangents[v + 3] = current.Tangent;
        _colors[v + 0] = _colors[v + 1] = ToColor(last.Colour);
        _colors[v + 2] = _colors[v + 3] = ToColor(current.Colour);
    }
    _meshUpdated = true;
}

// However many marks were laid since the last call, the flag reduces them to a single upload.
void Skidmarks::LateUpdate() {
    if (!_meshUpdated || !_marksMesh) return;
    _meshUpdated = false;
    _marksMesh->CopyVertexData(_vertices, _normals, _tangents, _colors, _uvs);
    if (!_haveSetBounds) {
        _marksMesh->SetBounds(engine::Bounds(glm::vec3(0.0f), glm::vec3(kBoundsSize)));
        _haveSetBounds = true;
    }
}
