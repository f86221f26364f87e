/*
 * Fits the shadow map in light space, where the light's direction is the -z axis and every test is
 * a comparison of axis-aligned boxes. Fit bounds the wanted region, trims it to the receivers,
 * extends it toward the sun for casters, then snaps it to whole texels and builds the projection.
 * The caster tests reuse the resulting view and box, so they must follow a Fit. An early return
 * leaves the result invalid, and both tests then answer false.
 */
#include "engine/render/ShadowFit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

std::array<Vector3, 8> Corners(const Bounds& b) {
    const Vector3 lo = b.Min(), hi = b.Max();
    return {Vector3(lo.x, lo.y, lo.z), Vector3(hi.x, lo.y, lo.z), Vector3(lo.x, hi.y, lo.z), Vector3(hi.x, hi.y, lo.z),
            Vector3(lo.x, lo.y, hi.z), Vector3(hi.x, lo.y, hi.z), Vector3(lo.x, hi.y, hi.z), Vector3(hi.x, hi.y, hi.z)};
}

struct Box {
    // Starts inside out, so the first point added sets both corners; until then lo exceeds hi,
    // which is what empty() looks for.
    Vector3 lo{Mathf::Infinity};
    Vector3 hi{Mathf::NegativeInfinity};
    void Add(const Vector3& p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bool empty() const { return lo.x > hi.x; }
};

// All eight corners are needed because the rotation can make any of them the extreme one. The
// result encloses the turned box and may be larger than it, so tests against it err toward keeping
// an object.
Box InLightSpace(const Matrix4x4& view, const Bounds& world) {
    Box box;
    for (const Vector3& c : Corners(world)) box.Add(Vector3(view * Vector4(c, 1.0f)));
    return box;
}

constexpr float kCasterReach = 200.0f;  // metres toward the sun that casters are looked for

}  // namespace

ShadowFitResult ShadowFit::Fit(const Camera& camera, const Vector3& lightDirection, const std::vector<Bounds>& receivers,
                               const std::vector<Bounds>& casters, const RenderSettingsData& settings) {
    ShadowFitResult result;
    const Vector3 dir = Mathf::Normalized(lightDirection);
    // A unit vector has length 1, so anything under 0.5 means there was no usable direction.
    if (glm::length(dir) < 0.5f) return result;
    // lookAt needs an up vector that is not parallel to the view. Within about 8 degrees of
    // vertical the x axis takes over.
    const Vector3 up = std::fabs(dir.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    // Light space: x, y across the map, looking down -z along the light.
    result.view = glm::lookAt(Vector3(0.0f), dir, up);

    // The part of space that needs shadows.
    Box focus;
    if (settings.shadowFit == ShadowFitMode::FixedBox) {
        for (const Vector3& c : Corners(Bounds(settings.shadowBoxCenter, Vector3(settings.shadowBoxSize)))) {
            focus.Add(Vector3(result.view * Vector4(c, 1.0f)));
        }
    } else {
        const float nearDepth = camera.nearClipPlane();
        // Keeps the slice from turning inside out: with the near plane at 0.3, a shadow distance
        // of 50 gives 50, but one of 0.1 gives 0.31.
        const float farDepth = std::max(nearDepth + 0.01f, std::min(camera.farClipPlane(), settings.shadowDistance));
        // Four viewport corners at two depths give the eight corners of the visible slice.
        for (float depth : {nearDepth, farDepth}) {
            for (Vector2 v : {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)}) {
                const Vector3 world = camera.ViewportToWorldPoint(Vector3(v, depth));
                focus.Add(Vector3(result.view * Vector4(world, 1.0f)));
            }
        }
        // Only where something receives a shadow: a high camera sees mostly empty space.
        Box seen;
        for (const Bounds& r : receivers) {
            const Box b = InLightSpace(result.view, r);
            seen.Add(b.lo);
            seen.Add(b.hi);
        }
        if (!seen.empty()) {
            Box tight;
            tight.lo = glm::max(focus.lo, seen.lo);
            tight.hi = glm::min(focus.hi, seen.hi);
            // The overlap must have width and height but may have no depth, as with flat ground
            // lit from straight above. Without an overlap the whole slice is kept.
            if (tight.lo.x < tight.hi.x && tight.lo.y < tight.hi.y && tight.lo.z <= tight.hi.z) focus = tight;
        }
    }
    if (focus.empty()) return result;

    // Casters between the focus box and the sun (higher light-space z) must be in the map.
    float nearZ = focus.hi.z;
    result.casterBoxes.reserve(casters.size());
    for (const Bounds& c : casters) {
        const Box b = InLightSpace(result.view, c);
        // Stored before any caster is skipped, so positions match the input list for the
        // index-based test.
        result.casterBoxes.emplace_back(b.lo, b.hi);
        // Shadows travel along z only, so a caster beside the focus box cannot darken it.
        if (b.hi.x < focus.lo.x || b.lo.x > focus.hi.x || b.hi.y < focus.lo.y || b.lo.y > focus.hi.y) continue;
        // This one lies wholly beyond the focus box, and its shadow falls further away still.
        if (b.hi.z < focus.lo.z) continue;
        // With the focus top at z 10, a caster reaching 500 raises the near side to 210, not 500,
        // which limits the depth range the map must cover.
        nearZ = std::max(nearZ, std::min(b.hi.z, focus.hi.z + kCasterReach));
    }

    // Square texels snapped to the texel grid, so the shadows' edges stand still while
    // the camera moves.
    const int resolution = std::max(16, settings.shadowMapResolution);
    float size = std::max(focus.hi.x - focus.lo.x, focus.hi.y - focus.lo.y);
    // The floor of 0.1 avoids a zero texel size for a degenerate box. The extra 2% leaves room for
    // the snap below, which shifts the box by less than a texel.
    size = std::max(size, 0.1f) * 1.02f;
    const float texel = size / static_cast<float>(resolution);
    const Vector2 centre((focus.lo.x + focus.hi.x) * 0.5f, (focus.lo.y + focus.hi.y) * 0.5f);
    // The view's eye is the world origin, so the grid is fixed in the world and not tied to the
    // camera. With 0.5 m texels, a corner at 3.3 moves to 3.0.
    const Vector2 lo = glm::floor((centre - Vector2(size * 0.5f)) / texel) * texel;
    const Vector2 hi = lo + Vector2(size);
    const float margin = 0.5f;
    // The projection takes distances along -z, hence the negated values: nearZ 10 and a focus
    // bottom of -20 give -10.5 and 20.5.
    const float zNear = -(nearZ + margin), zFar = -(focus.lo.z - margin);
    result.lightBox = Bounds::FromMinMax(Vector3(lo, focus.lo.z - margin), Vector3(hi, nearZ + margin));
    result.viewProjection = glm::ortho(lo.x, hi.x, lo.y, hi.y, zNear, zFar) * result.view;
    result.texelSize = texel;
    result.valid = true;
    return result;
}

namespace {
// Boxes that merely share a face count as touching.
bool Touches(const ShadowFitResult& fit, const Vector3& boxLo, const Vector3& boxHi) {
    const Vector3 lo = fit.lightBox.Min(), hi = fit.lightBox.Max();
    return !(boxHi.x < lo.x || boxLo.x > hi.x || boxHi.y < lo.y || boxLo.y > hi.y || boxHi.z < lo.z || boxLo.z > hi.z);
}
}  // namespace

bool ShadowFit::CasterTouches(const ShadowFitResult& fit, const Bounds& caster) {
    if (!fit.valid) return false;
    const Box b = InLightSpace(fit.view, caster);
    return Touches(fit, b.lo, b.hi);
}

// Reads the stored box instead of transforming again; an index past the list answers false.
bool ShadowFit::CasterTouches(const ShadowFitResult& fit, std::size_t index) {
    if (!fit.valid || index >= fit.casterBoxes.size()) return false;
    return Touches(fit, fit.casterBoxes[index].first, fit.casterBoxes[index].second);
}

}  // namespace engine
