#pragma once
// The body of the update tools of the golden pictures: renders each named scene and
// writes it as its reference picture, saying what it wrote and what failed.

#include <cstdio>
#include <initializer_list>
#include <string>

#include "../GoldenScenes.h"
#include "engine/render/PngFile.h"

namespace golden {

struct Reference {
    const char* name;
    engine::Image (*render)(std::string&);
};

// 0 when every picture was written, 1 otherwise.
inline int WriteReferences(std::initializer_list<Reference> references) {
    int failures = 0;
    for (const Reference& r : references) {
        std::string error;
        const engine::Image image = r.render(error);
        const std::string path = ReferencePath(r.name);
        if (image.empty() || !engine::PngFile::Write(path, image, error, 9)) {
            std::fprintf(stderr, "%s: %s\n", r.name, error.c_str());
            ++failures;
            continue;
        }
        std::printf("wrote %s\n", path.c_str());
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace golden
