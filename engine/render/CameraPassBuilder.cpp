/*
 * Turns a camera and the enabled renderers, particle systems and sun into one CameraPass. Build
 * copies the camera and settings, culls renderers into draw items and silhouettes, sorts those
 * lists, adds particles, and last fits the sun's shadow map around what was seen. The shadow step
 * uses receiver bounds gathered by the first loop, so it cannot move ahead of it. The result holds
 * bare pointers to the camera, meshes, materials and particle systems and owns none of them, so it
 * has to be used while they are alive.
 */
#include "engine/render/CameraPassBuilder.h"

#include <algorithm>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/ShadowFit.h"

namespace engine {

namespace {

// True when the component's layer is set in the mask. Mask 5 has bits 0 and 2, so layer 2 passes
// and layer 1 does not. A layer outside 0..31 is refused before the shift, which would be
// undefined there; the unsigned types keep bit 31 usable.
bool InLayerMask(int mask, const Component& c) {
    const int layer = c.gameObject()->layer();
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(mask) & (1u << layer)) != 0;
}

// The shader to draw with under the camera's replacement, or nullptr to skip the draw.
const Shader* ChooseShader(const Camera& camera, const Material& material, bool withReplacement) {
    // Without a replacement each material draws with its own shader; with one and no tag,
    // everything takes the replacement.
    const Shader* replacement = withReplacement ? camera.replacementShader() : nullptr;
    if (!replacement) return material.shader();
    const std::string& tag = camera.replacementTag();
    if (tag.empty()) return replacement;
    // A tagged replacement draws only materials whose shader gives that tag the same value: wanted
    // "Opaque" skips a material tagged "Transparent". A replacement without a value for the tag
    // draws nothing.
    const std::string wanted = replacement->GetTag(tag);
    return (!wanted.empty() && material.shader()->GetTag(tag) == wanted) ? replacement : nullptr;
}

}  // namespace

CameraPass CameraPassBuilder::Build(const Camera& camera, RenderTexture* target, const Vector4& viewport,
                                    bool withReplacement, PassContents contents) {
    const bool draws = contents == PassContents::Draws;
    CameraPass pass;
    pass.camera = &camera;
    pass.view = camera.worldToCameraMatrix();
    pass.projection = camera.projectionMatrix();
    pass.viewProjection = pass.projection * pass.view;
    pass.position = camera.transform()->position();
    pass.forward = camera.transform()->forward();
    pass.right = camera.transform()->right();
    pass.up = camera.transform()->up();
    pass.orthographic = camera.orthographic();
    pass.target = target;
    pass.viewport = viewport;
    pass.clearFlags = camera.clearFlags();
    pass.background = camera.backgroundColor();
    // A copy, so the Low shadow quality can change its numbers below for this pass alone.
    pass.settings = RenderSettings::current();
    pass.ambient = Vector3(pass.settings.ambientLight);
    pass.time = Time::time();

    const Frustum frustum(pass.viewProjection);
    const int mask = camera.cullingMask();
    const std::vector<Renderer*>& renderers = Renderer::enabledRenderers();
    // Each renderer's bounds once per pass: the view and the shadow both need them.
    std::vector<Bounds> boundsOf(renderers.size());
    std::vector<char> known(renderers.size(), 0);
    // The returned reference stays good for the whole build because boundsOf does not change size
    // after this.
    auto boundsAt = [&](std::size_t index) -> const Bounds& {
        if (!known[index]) {
            boundsOf[index] = renderers[index]->bounds();
            known[index] = 1;
        }
        return boundsOf[index];
    };
    std::vector<Bounds> receivers;
    for (std::size_t index = 0; index < renderers.size(); ++index) {
        Renderer* renderer = renderers[index];
        if (!renderer->gameObject()->activeInHierarchy() || !InLayerMask(mask, *renderer)) continue;
        const Mesh* mesh = renderer->drawMesh();
        if (!mesh || mesh->subMeshCount() == 0 || mesh->vertexCount() == 0) continue;
        const Bounds bounds = boundsAt(index);
        if (!frustum.Intersects(bounds)) continue;
        // Done before the test of draws, so that a Counts pass marks the same renderers and
        // gathers the same receivers.
        renderer->SetVisibleForFrame(true);
        if (renderer->receiveShadows()) receivers.push_back(bounds);
        if (!draws) continue;
        const Matrix4x4 model = renderer->transform()->localToWorldMatrix();
        // Distance along the view direction, not in a straight line: from the origin looking down
        // +z, a centre at (3, 0, 10) gives 10.
        const float depth = glm::dot(bounds.Center() - pass.position, pass.forward);
        const auto& materials = renderer->sharedMaterials();
        const bool silhouette = renderer->silhouetteWhenHidden() && renderer->silhouetteColor().a > 0.0f;
        if (silhouette) pass.silhouettes.push_back({mesh, model, renderer->silhouetteColor()});
        for (std::size_t i = 0; i < materials.size(); ++i) {
            const Material* material = materials[i].get();
            if (!material) continue;
            const Shader* shader = ChooseShader(camera, *material, withReplacement);
            if (!shader) continue;
            DrawItem item;
            item.mesh = mesh;
            // Materials beyond the submesh count draw the last submesh again: with 2 submeshes, 3
            // materials go to submeshes 0, 1 and 1.
            item.submesh = std::min(static_cast<int>(i), mesh->subMeshCount() - 1);
            item.material = material;
            item.shader = shader;
            item.model = model;
            item.viewDepth = depth;
            item.receiveShadows = renderer->receiveShadows();
            item.marksSilhouette = silhouette || renderer->keepsSilhouettesOff();
            item.renderer = renderer;
            (material->isTransparent() ? pass.transparent : pass.opaque).push_back(item);
        }
    }
    // Grouped for batching by what each draw uses, in the order those were made (not by
    // address, which changes from run to run and would reorder equal-depth surfaces).
    std::stable_sort(pass.opaque.begin(), pass.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        // The keys after the queue cover what the OpenGL backend compares to form an instanced
        // run, so equal draws end up side by side. Negating receiveShadows puts the receivers
        // first.
        return std::make_tuple(a.material->renderQueue(), a.shader->serial(), a.material->serial(), a.mesh->serial(),
                               a.submesh, !a.receiveShadows, a.marksSilhouette) <
               std::make_tuple(b.material->renderQueue(), b.shader->serial(), b.material->serial(), b.mesh->serial(),
                               b.submesh, !b.receiveShadows, b.marksSilhouette);
    });
    std::stable_sort(pass.silhouettes.begin(), pass.silhouettes.end(), [](const SilhouetteItem& a, const SilhouetteItem& b) {
        return a.mesh->serial() < b.mesh->serial();
    });
    std::stable_sort(pass.transparent.begin(), pass.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material->renderQueue() != b.material->renderQueue()) {
            return a.material->renderQueue() < b.material->renderQueue();
        }
        // Farther first, so nearer surfaces blend over those behind; the stable sort leaves equal
        // depths in the order they were added.
        return a.viewDepth > b.viewDepth;
    });

    for (ParticleSystem* ps : ParticleSystem::enabledSystems()) {
        if (ps->particleCount() == 0 || !ps->gameObject()->activeInHierarchy() || !InLayerMask(mask, *ps)) continue;
        // The OpenGL backend reads the material without testing it, so a system with none has to
        // stop here.
        if (!ps->material() || !frustum.Intersects(ps->bounds())) continue;
        pass.particles.push_back(ps);
    }

    const Light* sun = Light::sun();
    if (!sun) return pass;
    pass.hasSun = true;
    pass.sunDirection = -sun->direction();
    pass.sunColor = Vector3(sun->color()) * sun->intensity();
    const ShadowQuality shadowQuality = RenderQuality::current().shadows;
    if (sun->shadows() == LightShadows::None || sun->shadowStrength() <= 0.0f ||
        (withReplacement && camera.replacementShader()) || shadowQuality == ShadowQuality::Off) {
        return pass;
    }
    // Only this pass's copy changes: a 2048 map becomes 1024 on a side and a 100 m reach becomes
    // 60 m.
    if (shadowQuality == ShadowQuality::Low) {
        // A quarter of the texels over a shorter reach keeps the near shadows readable.
        pass.settings.shadowMapResolution = std::max(256, pass.settings.shadowMapResolution / 2);
        pass.settings.shadowDistance *= 0.6f;
    }

    struct Caster {
        Renderer* renderer;
        Bounds bounds;
    };
    // Casters are gathered without the frustum test, since an object out of view can still throw
    // its shadow into it; the camera's layer mask is not applied either. casterBounds grows in
    // step with casters, so one index names the same caster in both, as CasterTouches needs below.
    std::vector<Caster> casters;
    std::vector<Bounds> casterBounds;
    for (std::size_t index = 0; index < renderers.size(); ++index) {
        Renderer* renderer = renderers[index];
        if (!renderer->castShadows() || !renderer->gameObject()->activeInHierarchy()) continue;
        const Mesh* mesh = renderer->drawMesh();
        if (!mesh || mesh->subMeshCount() == 0 || mesh->vertexCount() == 0) continue;
        casters.push_back({renderer, boundsAt(index)});
        casterBounds.push_back(casters.back().bounds);
    }
    const ShadowFitResult fit = ShadowFit::Fit(camera, sun->direction(), receivers, casterBounds, pass.settings);
    // Without a usable fit shadow.enabled stays false, and the rest of the pass is still complete.
    if (!fit.valid) return pass;
    SunShadow& shadow = pass.shadow;
    shadow.enabled = true;
    shadow.viewProjection = fit.viewProjection;
    shadow.strength = std::clamp(sun->shadowStrength(), 0.0f, 1.0f);
    shadow.texelSize = fit.texelSize;
    // The light box's z side is the map's near-to-far length, by which the backend turns a bias in
    // metres into map depth.
    shadow.depthRange = fit.lightBox.Size().z;
    shadow.depthBias = sun->shadowBias();
    shadow.normalBias = sun->shadowNormalBias();
    shadow.resolution = std::max(16, pass.settings.shadowMapResolution);
    shadow.soft = sun->shadows() == LightShadows::Soft;
    for (std::size_t index = 0; index < casters.size(); ++index) {
        const Caster& c = casters[index];
        if (!ShadowFit::CasterTouches(fit, index)) continue;
        const Mesh* mesh = c.renderer->drawMesh();
        const Matrix4x4 model = draws ? c.renderer->transform()->localToWorldMatrix() : Matrix4x4(1.0f);
        const auto& materials = c.renderer->sharedMaterials();
        // One depth draw per submesh: overlay materials add nothing to the shadow.
        const std::size_t count = std::min(materials.size(), static_cast<std::size_t>(mesh->subMeshCount()));
        for (std::size_t i = 0; i < count; ++i) {
            const Material* material = materials[i].get();
            if (!material || material->isTransparent() || !material->shader()->castShadows()) continue;
            // Counted before the test of draws, so both kinds of pass report the same number.
            ++shadow.casterDraws;
            if (!draws) continue;
            DrawItem item;
            item.mesh = mesh;
            item.submesh = std::min(static_cast<int>(i), mesh->subMeshCount() - 1);
            item.material = material;
            item.shader = material->shader();
            item.model = model;
            item.renderer = c.renderer;
            shadow.casters.push_back(item);
        }
    }
    // Sorting by address is enough here: a depth-only map comes out the same in any order, and
    // only the grouping by mesh and submesh matters for instancing.
    std::stable_sort(shadow.casters.begin(), shadow.casters.end(), [](const DrawItem& a, const DrawItem& b) {
        return std::make_tuple(a.mesh, a.submesh) < std::make_tuple(b.mesh, b.submesh);
    });
    return pass;
}

}  // namespace engine
