#pragma once
// Reading and writing PNG files (RGBA8) for screen captures, recorded frames and the
// reference pictures of the rendering tests.

#include <string>

#include "engine/render/Image.h"

namespace engine {

class PngFile {
public:
    // Writes through a temporary file renamed over `path`, so a failed write never
    // leaves half a picture. compressionLevel 0 (fast, large) .. 9 (slow, small).
    // False and a message in `error` on failure.
    static bool Write(const std::string& path, const Image& image, std::string& error, int compressionLevel = 6);
    // Any PNG colour type, converted to RGBA8. False and a message on failure.
    static bool Read(const std::string& path, Image& image, std::string& error);
};

}  // namespace engine
