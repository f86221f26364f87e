#pragma once
// The engine's own shaders and the GLSL the backend wraps around every shader: the
// standard vertex stages of each shader kind and the declarations and helper
// functions each stage can use (see Shader.h for what a shader author gets).

#include <string>
#include <vector>

#include "engine/render/Shader.h"

namespace engine {

class BuiltinShaders {
public:
    // "Standard", "Unlit/Color", "Unlit/Texture", "Transparent", "Particles", "UI",
    // "Hidden/BlitCopy", "Hidden/Grayscale".
    static std::vector<ShaderDesc> Descriptions();

    // Uniforms every stage may read (engine-set, prefixed u_).
    static const char* CommonDeclarations();
    // Inputs, outputs and helpers of the given stage of a kind.
    static const char* VertexInterface(ShaderKind kind);
    static const char* FragmentInterface(ShaderKind kind);
    // The kind's vertex stage used when a pass gives none.
    static const char* StandardVertex(ShaderKind kind);
    // The depth-only program of the shadow map.
    static const char* ShadowVertex();
    static const char* ShadowFragment();
    // A hidden renderer's silhouette: placed and lifted toward the eye by
    // u_silhouetteLift, drawn in the flat u_silhouetteColor.
    static const char* SilhouetteVertex();
    static const char* SilhouetteFragment();
};

}  // namespace engine
