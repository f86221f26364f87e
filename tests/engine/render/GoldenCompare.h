#pragma once
// Comparing a rendered picture with its reference in tests/golden: a pixel differs when
// any channel is off by more than kChannelTolerance (of 255); a picture matches when at
// most kAllowedFraction of its pixels differ. On a mismatch the picture and a map of
// the differing pixels are written to the working folder for a look.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "GoldenScenes.h"
#include "engine/render/Image.h"
#include "engine/render/PngFile.h"

namespace golden {

inline constexpr int kChannelTolerance = 8;
inline constexpr double kAllowedFraction = 0.005;

struct Comparison {
    double differingFraction = 1.0;
    int worstChannel = 255;
    engine::Image diff;
};

inline Comparison Compare(const engine::Image& actual, const engine::Image& expected) {
    Comparison result;
    if (actual.width != expected.width || actual.height != expected.height) return result;
    result.diff = actual;
    result.worstChannel = 0;
    std::size_t differing = 0;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const std::uint8_t* a = actual.Pixel(x, y);
            const std::uint8_t* e = expected.Pixel(x, y);
            int worst = 0;
            for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a[c]) - int(e[c])));
            result.worstChannel = std::max(result.worstChannel, worst);
            std::uint8_t* d = result.diff.Pixel(x, y);
            const bool off = worst > kChannelTolerance;
            differing += off ? 1 : 0;
            d[0] = off ? 255 : static_cast<std::uint8_t>(a[0] / 4);
            d[1] = d[2] = static_cast<std::uint8_t>(a[1] / 4);
            d[3] = 255;
        }
    }
    result.differingFraction = static_cast<double>(differing) / (actual.width * static_cast<double>(actual.height));
    return result;
}

// Compares a picture with the reference file at `referencePath`.
inline void ExpectMatchesReferenceFile(const std::string& name, const engine::Image& actual,
                                       const std::string& referencePath) {
    std::string error;
    engine::Image expected;
    ASSERT_TRUE(engine::PngFile::Read(referencePath, expected, error))
        << error << "\n(make the reference pictures with scripts/update-golden)";
    const Comparison c = Compare(actual, expected);
    if (c.differingFraction > kAllowedFraction) {
        const auto out = std::filesystem::current_path();
        engine::PngFile::Write((out / (name + ".actual.png")).string(), actual, error);
        if (!c.diff.empty()) engine::PngFile::Write((out / (name + ".diff.png")).string(), c.diff, error);
        ADD_FAILURE() << name << ": " << c.differingFraction * 100.0 << "% of the pixels differ by more than "
                      << kChannelTolerance << " (worst " << c.worstChannel << "); allowed "
                      << kAllowedFraction * 100.0 << "%. The picture and the differences are in " << out.string();
    }
}

inline void ExpectMatchesReference(const std::string& name, engine::Image (*render)(std::string&)) {
    std::string error;
    const engine::Image actual = render(error);
    ASSERT_FALSE(actual.empty()) << "cannot render '" << name << "' offscreen: " << error
                                 << "\n(the tests need SDL's offscreen video driver with EGL and Mesa: "
                                    "packages libegl-mesa0 and libgl1-mesa-dri)";
    ExpectMatchesReferenceFile(name, actual, golden::ReferencePath(name));
}

}  // namespace golden
