#pragma once
// The material one post-processing effect draws with: its shader and the values the
// renderer sets on it each frame. Made and kept by a PropertySheetFactory.

#include <string>

#include "engine/render/Material.h"

namespace engine {

class PropertySheet {
public:
    explicit PropertySheet(const std::string& shaderName) : _material(shaderName) {}

    Material& properties() { return _material; }
    const Material& material() const { return _material; }
    // True when no shader of the asked name is registered: blits through the sheet copy.
    bool shaderMissing() const { return _material.shaderMissing(); }

private:
    Material _material;
};

}  // namespace engine
