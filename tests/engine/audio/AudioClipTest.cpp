/*
 * Checks how clips derive their length from sample data, which layouts they refuse and how samples
 * convert between float and 16-bit. Buffers hold interleaved values for all channels, while
 * samples() counts frames, one value per channel.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/audio/AudioClip.h"

using engine::AudioClip;

TEST(AudioClip, LengthComesFromFramesAndFrequency) {
    auto mono = AudioClip::Create("mono", std::vector<float>(22050, 0.0f), 1, 44100);
    EXPECT_EQ(mono->samples(), 22050);
    EXPECT_FLOAT_EQ(mono->length(), 0.5f);

    // 44100 values over 2 channels make 22050 frames, which at 22050 Hz last 1 s.
    auto stereo = AudioClip::CreateInt16("stereo", std::vector<std::int16_t>(44100, 0), 2, 22050);
    EXPECT_EQ(stereo->samples(), 22050);
    EXPECT_EQ(stereo->channels(), 2);
    EXPECT_FLOAT_EQ(stereo->length(), 1.0f);
    EXPECT_EQ(stereo->name(), "stereo");
}

TEST(AudioClip, RejectsLayoutsThatDoNotFit) {
    struct Case {
        std::size_t samples;
        int channels;
        int frequency;
    };
    // In order: no channels, too many channels, a count that does not divide into stereo frames,
    // and a zero and a negative frequency.
    const Case cases[] = {{10, 0, 44100}, {10, 3, 44100}, {11, 2, 44100}, {10, 1, 0}, {10, 1, -22050}};
    for (const Case& c : cases) {
        EXPECT_THROW(AudioClip::Create("bad", std::vector<float>(c.samples), c.channels, c.frequency),
                     std::invalid_argument)
            << c.samples << " samples, " << c.channels << " channels, " << c.frequency << " Hz";
    }
    EXPECT_NO_THROW(AudioClip::Create("empty", {}, 1, 44100));
}

TEST(AudioClip, ConvertsBetweenFloatAndInt16) {
    auto f = AudioClip::Create("f", {0.0f, 0.5f, -1.0f, 1.0f, 2.0f, -3.0f}, 1, 8000);
    const std::vector<std::int16_t> pcm = f->ToInt16();
    // Floats scale by 32767 after clipping, so 0.5 becomes 16383.5 and rounds to 16384, and -1
    // gives -32767 rather than -32768.
    const std::vector<std::int16_t> expected = {0, 16384, -32767, 32767, 32767, -32767};  // out of range clipped
    EXPECT_EQ(pcm, expected);

    auto i = AudioClip::CreateInt16("i", {0, 16384, -32768, 32767}, 2, 8000);
    const std::vector<float> data = i->GetData(1);  // from the second frame
    ASSERT_EQ(data.size(), 2u);
    EXPECT_FLOAT_EQ(data[0], -1.0f);
    // Only -32768 maps to a full -1. The largest positive value, 32767, lands just short of 1,
    // hence the tolerance.
    EXPECT_NEAR(data[1], 1.0f, 1e-4f);
    // An offset beyond the two frames gives an empty result, not an error.
    EXPECT_EQ(i->GetData(5).size(), 0u);
    // The offset counts frames but the second argument counts single values: 3 of the 4 here,
    // which is not a whole number of stereo frames.
    EXPECT_EQ(i->GetData(0, 3).size(), 3u);
}
