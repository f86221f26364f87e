// Renders the screen-effect golden scenes and writes them as the reference pictures of
// their tests. Run through scripts/update-golden after a deliberate change of the picture.

#include <cstdio>
#include <string>

#include "../ScreenEffectScenes.h"
#include "GoldenScenes.h"
#include "engine/render/PngFile.h"

int main() {
    struct Entry {
        const char* name;
        engine::Image (*render)(std::string&);
    };
    const Entry entries[] = {{"camera_colour_drain", screeneffects::RenderColourDrain},
                             {"camera_grey_blend", screeneffects::RenderGreyBlend},
                             {"camera_old_screen", screeneffects::RenderOldScreen}};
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
