#pragma once
// What an effect renderer of a post-processing stack gets when it draws: the picture to
// read, the texture to write, the stack's property sheets and the full-screen draw.

#include "engine/render/PropertySheetFactory.h"

namespace engine {

class RenderTexture;
class Texture;

class PostProcessRenderContext {
public:
    PostProcessRenderContext(const Texture& source, RenderTexture& destination, PropertySheetFactory& sheets)
        : source(source), destination(destination), propertySheets(sheets) {}

    const Texture& source;
    RenderTexture& destination;
    PropertySheetFactory& propertySheets;

    // Draws `from` over all of `to` with one full-screen triangle through the sheet's
    // pass; a sheet without its shader copies the picture.
    void BlitFullscreenTriangle(const Texture& from, RenderTexture& to, PropertySheet& sheet, int pass = 0);
};

}  // namespace engine
