#pragma once
// The skid marks of every wheel in one dynamic mesh, drawn in one call: a ring of
// MAX_MARKS sections in which the oldest marks are overwritten. Wheels lay marks with
// AddSkidMark while they slide; each mark joins the previous one of its strip with a
// quad whose opacity follows the slide's intensity. Lives on the one scene object
// tagged Tarnwick::Common::TAG_SKIDMARKS_CONTROLLER. All buffers are allocated when it wakes, so
// laying marks and uploading them allocates nothing.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "game/vehicle/MarkSection.h"

namespace engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

class Skidmarks : public engine::Behaviour {
public:
    static constexpr int MAX_MARKS = 2048;             // marks in the ring
    static constexpr float GROUND_OFFSET = 0.02f;      // metres the marks float over the ground
    static constexpr float MIN_DISTANCE = 0.25f;       // metres between marks of one strip
    static constexpr float MIN_SQR_DISTANCE = MIN_DISTANCE * MIN_DISTANCE;
    static constexpr float MAX_OPACITY = 1.0f;         // opacity cap

    std::shared_ptr<engine::Material> skidmarksMaterial;  // set in the scene

    // Lays a mark at `pos` (world metres) on ground facing `normal`, continuing the
    // strip whose newest mark is `lastIndex` (-1 starts one), `skidWidth` metres wide.
    // Returns the new mark's index, `lastIndex` when `pos` is too close to it, or -1
    // when nothing was laid (a negative opacity). Opacity is clamped to MAX_OPACITY.
    int AddSkidMark(const glm::vec3& pos, const glm::vec3& normal, float opacity, int lastIndex, float skidWidth);
    // The same with the mark's colour given outright; an alpha of 0 lays nothing.
    int AddSkidMark(const glm::vec3& pos, const glm::vec3& normal, engine::Color32 colour, int lastIndex,
                    float skidWidth);

    // The ring position of the next mark, and a laid mark (for tools and tests).
    int markIndex() const { return _markIndex; }
    const MarkSection& section(int index) const { return _skidmarks[static_cast<std::size_t>(index)]; }
    const engine::Mesh* marksMesh() const { return _marksMesh.get(); }

    // Puts skidmarksMaterial on the renderer (for a material set after waking).
    void ApplyMaterial();

    void Awake() override;
    void LateUpdate() override;

private:
    void UpdateSkidmarksMesh(int index);

    int _markIndex = 0;
    std::vector<MarkSection> _skidmarks;
    std::shared_ptr<engine::Mesh> _marksMesh;
    engine::Ref<engine::MeshRenderer> _mr;
    engine::Ref<engine::MeshFilter> _mf;
    std::vector<glm::vec3> _vertices;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec4> _tangents;
    std::vector<glm::vec4> _colors;
    std::vector<glm::vec2> _uvs;
    bool _meshUpdated = false;
    bool _haveSetBounds = false;
    engine::Color32 _black{0, 0, 0, 0};
};
