// Writes the golden overview pictures of the worlds and of the picture settings
// (scripts/update-golden), or
// with --out DIR [--size WxH] [--view eyeX,eyeY,eyeZ,atX,atY,atZ [--smash FRAMES]] other pictures to look at; never run by the tests.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../WorldPictures.h"
#include "engine/render/PngFile.h"

// Draws the world overviews first and then the picture settings' references. A picture that fails
// is reported and passed over, the rest are still tried, and the exit code is 1 if any failed.
int main(int argc, char** argv) {
    std::string out;
    int width = worldtest::kGoldenWidth, height = worldtest::kGoldenHeight;
    bool customView = false;
    worldtest::View view;
    // Arguments are read as pairs of flag and value. A last flag without a value is ignored, and
    // an unknown flag is skipped together with the value after it.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--out")) out = argv[i + 1];
        if (!std::strcmp(argv[i], "--size")) std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        // Stored in the custom view, so it has no effect without --view: OverviewOf returns a view
        // of its own with smashAfterFrames at -1.
        if (!std::strcmp(argv[i], "--smash")) view.smashAfterFrames = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--view")) {
            // Counts only when all six numbers were read; otherwise each world keeps its own
            // overview.
            customView = std::sscanf(argv[i + 1], "%f,%f,%f,%f,%f,%f", &view.eye.x, &view.eye.y, &view.eye.z,
                                     &view.lookAt.x, &view.lookAt.y, &view.lookAt.z) == 6;
        }
    }
    int status = 0;
    for (const char* world : {"harbour", "canyon"}) {
        const std::string file = std::string(world) + ".json";
        std::string error;
        const engine::Image image =
            worldtest::RenderWorld(file, customView ? view : worldtest::OverviewOf(file), width, height, error);
        const std::string path = out.empty() ? worldtest::GoldenPath(std::string("world_") + world)
                                             : out + "/world_" + world + ".png";
        // An empty image is never passed to the writer, so a failed render leaves the picture
        // already on disk as it was.
        if (image.empty() || !engine::PngFile::Write(path, image, error)) {
            std::fprintf(stderr, "%s: %s\n", world, error.c_str());
            status = 1;
            continue;
        }
        std::printf("wrote %s\n", path.c_str());
    }
    // The picture settings' references, only into tests/golden.
    for (const worldtest::QualityPicture& picture : out.empty() ? worldtest::QualityPictures()
                                                                : std::vector<worldtest::QualityPicture>{}) {
        std::string error;
        // The size and view are fixed here, so --size and --view don't reach these references.
        const engine::Image image = worldtest::RenderWorld("harbour.json", worldtest::QualityView(),
                                                           worldtest::kQualityWidth, worldtest::kQualityHeight, error,
                                                           picture.quality);
        const std::string path = worldtest::GoldenPath(picture.name);
        if (image.empty() || !engine::PngFile::Write(path, image, error)) {
            std::fprintf(stderr, "%s: %s\n", picture.name, error.c_str());
            status = 1;
            continue;
        }
        std::printf("wrote %s\n", path.c_str());
    }
    return status;
}
