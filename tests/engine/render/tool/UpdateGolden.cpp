// Renders the golden scenes and writes them as the reference pictures of the rendering
// tests. Run through scripts/update-golden after a deliberate change of the picture.

#include <cstdio>
#include <string>

#include "../GoldenScenes.h"
#include "engine/render/PngFile.h"

int main() {
    struct Entry {
        const char* name;
        engine::Image (*render)(std::string&);
    };
    const Entry entries[] = {{"render_lit_scene", golden::RenderLitScene},
                             {"render_orthographic_scene", golden::RenderOrthographicScene},
                             {"render_screen_panel", golden::RenderScreenPanel},
                             {"ui_canvas_panel", golden::RenderCanvasPanel}};
    int failures = 0;
    for (const Entry& e : entries) {
        std::string error;
        const engine::Image image = e.render(error);
        const std::string path = golden::ReferencePath(e.name);
        if (image.empty() || !engine::PngFile::Write(path, image, error, 9)) {
            std::fprintf(stderr, "%s: %s\n", e.name, error.c_str());
            ++failures;
            continue;
        }
        std::printf("wrote %s\n", path.c_str());
    }
    return failures == 0 ? 0 : 1;
}
