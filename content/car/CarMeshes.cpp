#include "content/car/CarMeshes.h"

#include <cmath>

#include "content/car/MeshBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"

namespace content::car {

namespace {

using glm::vec2;
using glm::vec3;

const engine::Color kGlass{0.16f, 0.22f, 0.3f, 1.0f};
const engine::Color kTrim{0.13f, 0.13f, 0.15f, 1.0f};
const engine::Color kChrome{0.78f, 0.78f, 0.8f, 1.0f};
const engine::Color kHeadlight{1.0f, 0.95f, 0.75f, 1.0f};
const engine::Color kTaillight{0.85f, 0.05f, 0.05f, 1.0f};
const engine::Color kTyre{0.07f, 0.07f, 0.08f, 1.0f};
const engine::Color kPlate{0.92f, 0.92f, 0.85f, 1.0f};

CarModel Bumper(const vec3& s, bool front) {
    MeshBuilder b(2);
    b.BeveledBox(vec3(0.0f), s, 0.07f, 0);
    // The number plate on the outer face.
    const float z = (front ? 1.0f : -1.0f) * (s.z * 0.5f);
    b.BeveledBox(vec3(0.0f, 0.0f, z), vec3(0.42f, 0.12f, 0.03f), 0.005f, 1);
    return {b.Build(front ? "BumperFront" : "BumperRear"), {kTrim, kPlate}};
}

CarModel Hood(const vec3& s, const engine::Color& paint) {
    MeshBuilder b(1);
    const float hz = s.z * 0.5f, hy = s.y * 0.5f;
    // Sloping down towards the nose, with a raised middle.
    b.Prism({{-hz, -hy}, {hz, -hy}, {hz, -hy * 0.2f}, {hz * 0.6f, hy * 0.8f}, {-hz, hy}}, s.x * 0.5f, s.x * 0.44f, {}, 0);
    return {b.Build("Hood"), {paint}};
}

CarModel Roof(const vec3& s, const engine::Color& paint) {
    MeshBuilder b(1);
    const float hz = s.z * 0.5f, hy = s.y * 0.5f;
    // Sits flush on the cabin (narrower than its collider), its front following the windscreen.
    b.Prism({{-hz * 0.95f, -hy}, {hz * 0.82f, -hy}, {hz * 0.62f, hy}, {-hz * 0.85f, hy}}, 0.62f, 0.56f, {}, 0);
    return {b.Build("Roof"), {paint}};
}

CarModel Spoiler(const vec3& s, const engine::Color& paint) {
    MeshBuilder b(2);
    const float hz = s.z * 0.5f, hy = s.y * 0.5f;
    // A wing thick at its leading edge, thin at the trailing one (the car's rear is -Z).
    b.Prism({{-hz, -hy * 0.3f}, {hz * 0.6f, -hy}, {hz, 0.0f}, {hz * 0.5f, hy}, {-hz, hy * 0.4f}}, s.x * 0.5f,
            s.x * 0.5f, {}, 0);
    // End plates, and two struts down to the body top, 0.3 m below.
    for (float side : {-1.0f, 1.0f}) {
        b.BeveledBox(vec3(side * (s.x * 0.5f - 0.015f), 0.0f, 0.0f), vec3(0.03f, 0.16f, s.z), 0.01f, 1);
        b.BeveledBox(vec3(side * 0.45f, -0.17f, 0.0f), vec3(0.06f, 0.3f, 0.1f), 0.015f, 1);
    }
    return {b.Build("Spoiler"), {paint, kTrim}};
}

CarModel Door(const vec3& s, const engine::Color& paint, float side) {
    MeshBuilder b(2);
    const float hz = s.z * 0.5f, hy = s.y * 0.5f;
    // The door's top edge rises to the front, under the windscreen pillar.
    b.Prism({{-hz, -hy}, {hz, -hy}, {hz, hy * 0.55f}, {hz * 0.75f, hy}, {-hz, hy}}, s.x * 0.5f, s.x * 0.35f, {}, 0);
    // The handle, on the outer face.
    b.BeveledBox(vec3(side * s.x * 0.5f, hy * 0.45f, -hz * 0.45f), vec3(0.03f, 0.05f, 0.2f), 0.008f, 1);
    return {b.Build("Door"), {paint, kTrim}};
}

CarModel Fender(const vec3& s, const engine::Color& paint, float side) {
    MeshBuilder b(1);
    const float hz = s.z * 0.5f, hy = s.y * 0.5f;
    // An arch over the wheel: high in the middle, its ends reaching down to the body.
    constexpr int kSegments = 8;
    constexpr float kDrop = 0.2f;  // metres from the arch's top to its ends
    auto top = [&](float z) { return hy - kDrop * (z / hz) * (z / hz); };
    for (int i = 0; i < kSegments; ++i) {
        const float z0 = -hz + s.z * static_cast<float>(i) / kSegments;
        const float z1 = -hz + s.z * static_cast<float>(i + 1) / kSegments;
        // Flared: the outer side hangs a little lower than the inner one.
        b.Prism({{z0, top(z0) - s.y}, {z1, top(z1) - s.y}, {z1, top(z1)}, {z0, top(z0)}}, s.x * 0.5f, s.x * 0.42f, {},
                0, vec3(side * 0.01f, 0.0f, 0.0f));
    }
    return {b.Build("Fender"), {paint}};
}

}  // namespace

CarModel PartModel(const std::string& name, const vec3& size, const engine::Color& paint) {
    if (name == "BumperFront") return Bumper(size, true);
    if (name == "BumperRear") return Bumper(size, false);
    if (name == "Hood") return Hood(size, paint);
    if (name == "Roof") return Roof(size, paint);
    if (name == "Spoiler") return Spoiler(size, paint);
    if (name == "DoorLeft") return Door(size, paint, -1.0f);
    if (name == "DoorRight") return Door(size, paint, 1.0f);
    if (name.rfind("Fender", 0) == 0) return Fender(size, paint, name.back() == 'L' ? -1.0f : 1.0f);
    MeshBuilder b(1);
    b.BeveledBox(vec3(0.0f), size, 0.02f, 0);
    return {b.Build(name.c_str()), {paint}};
}

CarModel ChassisModel(const vec3& s, const engine::Color& paint) {
    MeshBuilder b(3);
    const float hz = s.z * 0.5f, hy = s.y * 0.5f;
    // Side outline: a tall square tail, a flat deck and a nose that slopes down to the bumper.
    b.Prism({{-hz, -hy * 0.7f}, {-hz * 0.95f, -hy}, {hz * 0.95f, -hy}, {hz, -hy * 0.5f}, {hz, hy * 0.1f},
             {hz * 0.85f, hy}, {-hz * 0.94f, hy}, {-hz, hy * 0.75f}},
            s.x * 0.5f, s.x * 0.47f, {}, 0);
    for (float side : {-1.0f, 1.0f}) {
        b.BeveledBox(vec3(side * s.x * 0.33f, hy * 0.05f, hz), vec3(0.36f, 0.12f, 0.05f), 0.02f, 1);
        b.BeveledBox(vec3(side * s.x * 0.36f, hy * 0.45f, -hz), vec3(0.32f, 0.1f, 0.05f), 0.02f, 2);
    }
    return {b.Build("Chassis"), {paint, kHeadlight, kTaillight}};
}

CarModel CabinModel(const vec3& s, const engine::Color& paint) {
    MeshBuilder b(2);
    const float hz = s.z * 0.5f, hy = s.y * 0.5f;
    // Bottom, windscreen, roof line, rear window: glass all round but the roof line.
    b.Prism({{-hz, -hy}, {hz * 1.05f, -hy}, {hz * 0.62f, hy * 1.04f}, {-hz * 0.82f, hy * 1.04f}}, s.x * 0.5f,
            0.62f, {0, 1, 0, 1}, 1);
    return {b.Build("Cabin"), {paint, kGlass}};
}

CarModel AntennaModel(float length) {
    MeshBuilder b(2);
    b.BeveledBox(vec3(0.0f), vec3(0.02f, length, 0.02f), 0.004f, 0);
    b.BeveledBox(vec3(0.0f, length * 0.5f, 0.0f), vec3(0.06f, 0.06f, 0.06f), 0.015f, 1);
    return {b.Build("Antenna"), {kTrim, kTaillight}};
}

CarModel WheelModel(float radius, float width) {
    MeshBuilder b(3);  // tyre, rim spokes, rim holes
    constexpr int kSegments = 20;
    constexpr int kSpokes = 5;
    const float hw = width * 0.5f;
    const float shoulder = radius - 0.035f;   // where the tread rounds into the sidewall
    const float rim = radius * 0.62f;         // the rim's outer edge
    const float tread = hw - 0.03f;           // half width of the flat tread
    const vec3 centre(0.0f);
    auto ring = [](float x, float r, int i) {
        const float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / kSegments;
        return vec3(x, r * std::cos(a), r * std::sin(a));
    };
    for (int i = 0; i < kSegments; ++i) {
        const int j = i + 1;
        b.Face({ring(-tread, radius, i), ring(tread, radius, i), ring(tread, radius, j), ring(-tread, radius, j)}, 0, centre);
        for (float side : {-1.0f, 1.0f}) {
            b.Face({ring(side * tread, radius, i), ring(side * hw, shoulder, i), ring(side * hw, shoulder, j),
                    ring(side * tread, radius, j)},
                   0, centre);
            b.Face({ring(side * hw, shoulder, i), ring(side * hw, rim, i), ring(side * hw, rim, j),
                    ring(side * hw, shoulder, j)},
                   0, centre);
            // The rim's face: spokes and the dark holes between them, so the spin shows.
            const bool spoke = i % (kSegments / kSpokes) < 2;
            const float x = side * (hw - 0.005f);
            b.Face({ring(x, rim, i), ring(x, rim, j), ring(x, 0.0f, j)}, spoke ? 1 : 2, centre);
        }
    }
    // The hub caps.
    b.BeveledBox(centre, vec3(width + 0.02f, rim * 0.35f, rim * 0.35f), 0.02f, 1);
    return {b.Build("Wheel"), {kTyre, kChrome, kTrim}};
}

}  // namespace content::car
