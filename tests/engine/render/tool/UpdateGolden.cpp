// Renders the golden scenes and writes them as the reference pictures of the rendering
// tests. Run through scripts/update-golden after a deliberate change of the picture.

#include "../GoldenScenes.h"
#include "WriteReferences.h"

int main() {
    return golden::WriteReferences({{"render_lit_scene", golden::RenderLitScene},
                                    {"render_orthographic_scene", golden::RenderOrthographicScene},
                                    {"render_silhouette_scene", golden::RenderSilhouetteScene},
                                    {"render_screen_panel", golden::RenderScreenPanel},
                                    {"ui_canvas_panel", golden::RenderCanvasPanel}});
}
