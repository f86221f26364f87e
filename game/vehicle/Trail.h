#pragma once
// One fading tyre trail: a ribbon on the ground that grows behind a point (its parent
// plus an offset) while it is laid, and whose every segment fades out DecayTime
// seconds after it was laid. Owns its own scene object with a dynamic mesh; once
// finished and fully faded it reports itself dead and destroys that object.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace Tarnwick::Vehicle::Trails {

class Trail {
public:
    static constexpr int MaxPoints = 128;  // points kept; older ones are dropped

    // parent: what the trail follows; decayTime: seconds a segment lasts; roughness:
    // metres of random wobble of the edges; softSourceEdges: the newest segment fades
    // in from the source; offset: metres from the parent, world axes; width: metres.
    Trail(engine::Transform* parent, std::shared_ptr<engine::Material> material, float decayTime, float roughness,
          bool softSourceEdges, const glm::vec3& offset, float width);
    ~Trail();
    Trail(const Trail&) = delete;
    Trail& operator=(const Trail&) = delete;

    // Follows the parent (unless finished), fades the segments and rebuilds the mesh.
    void Update();
    // Stops following the parent; the laid segments fade out.
    void Finish() { _finished = true; }
    bool Finished() const { return _finished; }
    // Finished and faded away: the emitter drops it.
    bool Dead() const { return _dead; }

    int pointCount() const { return static_cast<int>(_points.size()); }
    const engine::Mesh* mesh() const { return _mesh.get(); }

private:
    struct Point {
        glm::vec3 position;  // world metres
        float wobble;        // metres added to the half width
        float born;          // game seconds
    };
    void AddPoint(const glm::vec3& position, float now);
    void RebuildMesh(float now);

    float _width;
    float _decay;
    std::shared_ptr<engine::Material> _material;
    float _rough;
    float _maxRough;
    bool _softSource;
    engine::Ref<engine::Transform> _parent;
    engine::Ref<engine::GameObject> _trail;
    engine::Ref<engine::MeshFilter> _filter;
    engine::Ref<engine::MeshRenderer> _renderer;
    std::shared_ptr<engine::Mesh> _mesh;
    std::vector<Point> _points;
    std::vector<glm::vec3> _vertices;
    std::vector<glm::vec2> _uvs;
    std::vector<glm::vec4> _colors;
    std::vector<std::uint32_t> _tris;
    bool _finished = false;
    bool _dead = false;
    glm::vec3 _previousPosition{0.0f};
    glm::vec3 _currentPosition{0.0f};
    float _minimumSegmentLength = 0.2f;  // metres between laid points
    glm::vec3 _positionOffset{0.0f};
};

}  // namespace Tarnwick::Vehicle::Trails
