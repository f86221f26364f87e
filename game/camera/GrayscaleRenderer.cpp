/*
 * Sets the blend on the shader's property sheet before drawing with it, held to 0..1, so a setting
 * of 1.5 draws as fully grey.
 */
#include "game/camera/GrayscaleRenderer.h"

#include "engine/math/Mathf.h"
#include "engine/render/PostProcessRenderContext.h"

void GrayscaleRenderer::Render(engine::PostProcessRenderContext& context) {
    engine::PropertySheet& sheet = context.propertySheets.Get(ShaderName);
    sheet.properties().SetFloat("_Blend", engine::Mathf::Clamp(settings().blend, Grayscale::MinBlend, Grayscale::MaxBlend));
    context.BlitFullscreenTriangle(context.source, context.destination, sheet, 0);
}
