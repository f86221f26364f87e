#pragma once
// Base of everything that draws a mesh with materials (MeshRenderer, and renderers the
// game builds on it): the material list (one per submesh, in order), shadow flags, the
// world-space bounds used for culling and whether any camera saw it last frame.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class Mesh;

class Renderer : public Behaviour {
public:
    ~Renderer() override;

    // The materials, shared with whoever else holds them; material i draws submesh i
    // (extra materials draw the last submesh again, as overlays).
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The same list: assigning a rotated copy re-orders the slots.
    std::vector<std::shared_ptr<Material>> materials() const { return _materials; }
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { SetSharedMaterials(std::move(materials)); }
    // The first material (nullptr when there is none).
    Material* sharedMaterial() const { return _materials.empty() ? nullptr : _materials.front().get(); }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    // The first material as this renderer's own copy: the first call copies the shared
    // one, so changes affect this renderer only.
    Material* material();

    bool castShadows() const { return _castShadows; }
    void SetCastShadows(bool cast) { _castShadows = cast; }
    bool receiveShadows() const { return _receiveShadows; }
    void SetReceiveShadows(bool receive) { _receiveShadows = receive; }

    // Drawn a second time, as one flat colour, where opaque geometry in front hides it
    // (never over itself, the sky or the screen overlay), so a thing the player must not
    // lose stays readable behind walls. Off by default.
    bool silhouetteWhenHidden() const { return _silhouetteWhenHidden; }
    void SetSilhouetteWhenHidden(bool on) { _silhouetteWhenHidden = on; }
    // rgb 0..1, a: opacity 0..1 over what hides it.
    const Color& silhouetteColor() const { return _silhouetteColor; }
    void SetSilhouetteColor(const Color& color) { _silhouetteColor = color; }
    // No silhouette of its own, but none is drawn over it either: for pieces that belong
    // with a silhouetted thing (bits that came off it and lie on it), which would read as
    // stray bands of silhouette colour. Off by default.
    bool keepsSilhouettesOff() const { return _keepsSilhouettesOff; }
    void SetKeepsSilhouettesOff(bool on) { _keepsSilhouettesOff = on; }

    // World-space box around what is drawn, metres.
    virtual Bounds bounds() const = 0;
    // The mesh to draw, or nullptr to draw nothing.
    virtual const Mesh* drawMesh() const = 0;
    // True when some camera drew it in the last rendered frame.
    bool isVisible() const { return _visible; }

    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<Renderer*>& enabledRenderers();
    // Render system: visibility of the frame being drawn.
    void SetVisibleForFrame(bool visible) { _visible = visible; }

private:
    std::vector<std::shared_ptr<Material>> _materials;
    bool _ownsFirstMaterial = false;
    bool _castShadows = true;
    bool _receiveShadows = true;
    bool _silhouetteWhenHidden = false;
    bool _keepsSilhouettesOff = false;
    Color _silhouetteColor{1.0f, 1.0f, 1.0f, 0.5f};
    bool _visible = false;
};

}  // namespace engine
