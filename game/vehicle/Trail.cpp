/*
 * Keeps a list of timed points behind a moving parent and turns it into a ribbon mesh. The
 * constructor creates the scene object and lays the first point; each Update then adds a point if
 * the parent has moved far enough, removes expired ones and rebuilds the whole mesh. Points stay
 * in laying order, oldest first, which both the expiry and the ribbon rely on. Finish or the loss
 * of the parent ends the growth, and once the last point has expired the object is destroyed.
 */
#include "game/vehicle/Trail.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Destroy.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Tarnwick::Vehicle::Trails {

namespace {

constexpr float kBoundsSize = 10000.0f;  // metres: a trail is never culled

}  // namespace

// The decay has a floor of 0.01 s because RebuildMesh divides by it, and a negative roughness
// counts as none.
Trail::Trail(engine::Transform* parent, std::shared_ptr<engine::Material> material, float decayTime, float roughness,
             bool softSourceEdges, const glm::vec3& offset, float width)
    : _width(width),
      _decay(std::max(decayTime, 0.01f)),
      _material(std::move(material)),
      _rough(0.0f),
      _maxRough(std::max(roughness, 0.0f)),
      _softSource(softSourceEdges),
      _parent(parent),
      _positionOffset(offset) {
    engine::GameObject* object = engine::GameObject::Create("Trail");
    _trail = object;
    _mesh = std::make_shared<engine::Mesh>("Trail");
    _mesh->MarkDynamic();
    _filter = object->AddComponent<engine::MeshFilter>(_mesh);
    auto* renderer = object->AddComponent<engine::MeshRenderer>(_material);
    renderer->SetCastShadows(false);
    renderer->SetReceiveShadows(false);
    _renderer = renderer;
    _points.reserve(MaxPoints);
    _vertices.reserve(2 * MaxPoints);
    _uvs.reserve(2 * MaxPoints);
    _colors.reserve(2 * MaxPoints);
    _tris.reserve(12 * MaxPoints);
    // Without a parent no point is laid, so the first Update finishes the trail and destroys its
    // object.
    if (parent) {
        _currentPosition = _previousPosition = parent->position() + _positionOffset;
        AddPoint(_currentPosition, engine::Time::time());
    }
}

Trail::~Trail() {
    if (engine::GameObject* object = _trail.Get()) engine::Destroy(object);
}

void Trail::AddPoint(const glm::vec3& position, float now) {
    // Dropping the oldest point bounds the ribbon: 128 points have 127 gaps of at least 0.2 m, so
    // a full list covers a path of 25.4 m or more.
    if (static_cast<int>(_points.size()) >= MaxPoints) _points.erase(_points.begin());
    _rough = _maxRough > 0.0f ? engine::Random::Range(-_maxRough, _maxRough) : 0.0f;
    _points.push_back(Point{position, _rough, now});
}

void Trail::Update() {
    if (_dead) return;
    const float now = engine::Time::time();
    engine::Transform* parent = _parent.Get();
    // A parent that has gone away has the same effect as Finish: the laid part fades out where it
    // is.
    if (!parent) _finished = true;
    if (!_finished) {
        _currentPosition = parent->position() + _positionOffset;
        // Measured from the last laid point, not from the last update, so slow movement adds up
        // until it reaches 0.2 m.
        if (glm::distance(_currentPosition, _previousPosition) >= _minimumSegmentLength) {
            AddPoint(_currentPosition, now);
            _previousPosition = _currentPosition;
        }
    }
    // Segments older than the decay are gone for good.
    const auto faded = std::find_if(_points.begin(), _points.end(),
                                    [&](const Point& p) { return now - p.born < _decay; });
    // The first point still young enough ends the expired run at the front. If there is none, the
    // iterator is the end and the list is emptied.
    if (faded != _points.begin()) _points.erase(_points.begin(), faded);
    if (_finished && _points.empty()) {
        _dead = true;
        if (engine::GameObject* object = _trail.Get()) engine::Destroy(object);
        return;
    }
    RebuildMesh(now);
}

void Trail::RebuildMesh(float now) {
    _vertices.clear();
    _uvs.clear();
    _colors.clear();
    _tris.clear();
    // The live end follows the parent between laid points.
    const bool live = !_finished;
    // The live end is an extra cross-section that is not stored in _points: two laid points and a
    // live end give three sections and two quads. With fewer than two sections the arrays stay
    // empty.
    const std::size_t count = _points.size() + (live ? 1 : 0);
    if (count >= 2) {
        for (std::size_t i = 0; i < count; ++i) {
            const bool head = live && i == _points.size();
            auto at = [&](std::size_t k) { return k < _points.size() ? _points[k].position : _currentPosition; };
            const glm::vec3 p = at(i);
            // Takes the direction from the previous to the next section, clamped at the ends. With
            // three sections, the first uses 0 to 1, the middle 0 to 2 and the last 1 to 2.
            // Dropping y keeps the ribbon's width level.
            glm::vec3 along = at(std::min(i + 1, count - 1)) - at(i > 0 ? i - 1 : 0);
            along.y = 0.0f;
            glm::vec3 across = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), along);
            const float length = glm::length(across);
            // Sections that coincide or lie straight above each other have no horizontal
            // direction; the x axis then avoids a division by zero.
            across = length > 1e-5f ? across / length : glm::vec3(1.0f, 0.0f, 0.0f);
            const float half = 0.5f * _width + (head ? 0.0f : _points[i].wobble);
            // Fades linearly with age: one second into a decay of four seconds leaves 0.75.
            float alpha = head ? 1.0f : 1.0f - (now - _points[i].born) / _decay;
            if (_softSource && head) alpha = 0.0f;  // fades in from the wheel
            alpha = std::clamp(alpha, 0.0f, 1.0f);
            // Runs from 0 at the oldest section to 1 at the newest; the test for two sections
            // keeps the divisor above zero.
            const float v = static_cast<float>(i) / static_cast<float>(count - 1);
            _vertices.push_back(p - across * half);
            _vertices.push_back(p + across * half);
            _uvs.emplace_back(0.0f, v);
            _uvs.emplace_back(1.0f, v);
            _colors.emplace_back(1.0f, 1.0f, 1.0f, alpha);
            _colors.emplace_back(1.0f, 1.0f, 1.0f, alpha);
        }
        // Each quad joins two neighbouring sections, so quad 1 uses vertices 2 to 5.
        for (std::uint32_t i = 0; i + 1 < count; ++i) {
            const std::uint32_t a = 2 * i;
            // Both windings, so a culling material shows the ribbon whichever way it runs.
            const std::uint32_t quad[12] = {a, a + 1, a + 2, a + 2, a + 1, a + 3,
                                            a, a + 2, a + 1, a + 2, a + 3, a + 1};
            _tris.insert(_tris.end(), quad, quad + 12);
        }
    }
    // Static, so the empty lists are not built again for each rebuild.
    static const std::vector<glm::vec3> kNoNormals;
    static const std::vector<glm::vec4> kNoTangents;
    _mesh->CopyVertexData(_vertices, kNoNormals, kNoTangents, _colors, _uvs);
    _mesh->SetTriangles(_tris, 0, false);
    _mesh->SetBounds(engine::Bounds(glm::vec3(0.0f), glm::vec3(kBoundsSize)));
}

}  // namespace Tarnwick::Vehicle::Trails
