// The OpenAL Soft backend without a sound card: OpenAL's own silent driver, a device
// that does not exist, and a loopback device whose mix the tests read back.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "ClipFactory.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenALAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/services/Log.h"

using engine::AudioSource;
using engine::OpenALAudioBackend;

namespace {

// OpenAL Soft reads its driver list once, at its first call in the process: choose
// its silent driver before any test runs, whatever order they run in.
const bool kSilentDriverChosen = setenv("ALSOFT_DRIVERS", "null", 1) == 0;
// A failed ASSERT returns only from the function it is in, so it marks the test as failed here but
// does not stop the caller.
void UseSilentOpenALDriver() { ASSERT_TRUE(kSilentDriverChosen); }

// Like the other audio tests' helper, but it can also place the source. With no position given,
// the source sits at the origin.
AudioSource* MakeSource(engine::AudioClip* clip, engine::Vector3 position = {}) {
    auto* go = engine::GameObject::Create("speaker");
    go->transform()->SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
    return source;
}

TEST(OpenALBackend, SilentDriverOpensADeviceAndSourcesKeepTheGameClock) {
    UseSilentOpenALDriver();
    engine::Runtime runtime;
    // The device has to be installed before the first source is made, since a source that finds no
    // system installs a silent one.
    engine::AudioSystem& audio = engine::AudioSystem::InstallWithDevice(runtime);
    ASSERT_TRUE(audio.backend().hasOutput()) << "OpenAL Soft's null driver should open";
    // rfind with start position 0 can match only at the beginning, so this tests for a prefix.
    EXPECT_EQ(audio.backend().name().rfind("openal:", 0), 0u) << audio.backend().name();
    auto& al = static_cast<OpenALAudioBackend&>(audio.backend());

    auto clip = audiotest::Tone(0.5f);
    AudioSource* source = MakeSource(clip.get());
    source->Play();
    runtime.Frame();
    EXPECT_TRUE(al.IsChannelSounding(0));
    EXPECT_EQ(al.uploadedClipCount(), 1);
    // 1 + 28 + 1 frames make the 30 that a 0.5 s clip needs. The source ends on the game clock and
    // takes the OpenAL channel down with it.
    runtime.RunFrames(28);
    EXPECT_TRUE(source->isPlaying());
    runtime.Frame();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(al.IsChannelSounding(0));
}

TEST(OpenALBackend, NoDeviceMeansSilenceNotFailure) {
    UseSilentOpenALDriver();
    engine::Runtime runtime;
    engine::services::Log::SetQuiet(true);
    // Read before the install, so the check below proves that exactly one warning was added.
    const std::size_t warningsBefore = engine::services::Log::GetCounts().warning;
    engine::AudioSystem& audio = engine::AudioSystem::InstallWithDevice(runtime, "no such sound card");
    engine::services::Log::SetQuiet(false);
    EXPECT_FALSE(audio.backend().hasOutput());
    EXPECT_EQ(engine::services::Log::GetCounts().warning, warningsBefore + 1);
    EXPECT_NE(engine::services::Log::LastLine().find("without sound"), std::string::npos);

    auto clip = audiotest::Tone(0.25f);
    AudioSource* source = MakeSource(clip.get());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Without a device the source still keeps time: 0.25 s is 15 frames.
    runtime.RunFrames(15);
    EXPECT_FALSE(source->isPlaying());
}

// A loopback device: the real OpenAL mixer, rendering into memory.
class OpenALLoopback : public ::testing::Test {
protected:
    // ASSERT macros cannot be used in a constructor, so a failed open leaves al null. Each test
    // must therefore check al before using it.
    OpenALLoopback() {
        OpenALAudioBackend::Options options;
        options.loopback = true;
        options.loopbackFrequency = 44100;
        options.channels = 8;
        std::string error;
        auto backend = OpenALAudioBackend::Open(options, &error);
        if (!backend) return;
        // Taken before the unique_ptr is moved into the audio system, which owns the backend from
        // then on.
        al = backend.get();
        engine::AudioSystem::Install(runtime, std::move(backend));
        engine::AudioListener::SetVolume(1.0f);
    }
    ~OpenALLoopback() override { engine::AudioListener::SetVolume(1.0f); }

    struct Loudness {
        double left = 0;
        double right = 0;
    };
    // RMS per channel of the next `frames` frames, after letting gain changes settle.
    Loudness Render(int frames = 4410) {
        // The first 1024 frames are rendered and thrown away, because a gain that is still ramping
        // would distort the measurement. The buffer holds two floats per frame.
        std::vector<float> settle(2 * 1024);
        al->RenderLoopback(settle.data(), 1024);
        // 4410 frames at 44100 Hz are 0.1 s, or 44 whole periods of a 440 Hz tone, so the result
        // does not depend on where in the wave rendering starts.
        std::vector<float> out(2 * static_cast<std::size_t>(frames));
        al->RenderLoopback(out.data(), frames);
        Loudness l;
        for (int i = 0; i < frames; ++i) {
            // Samples are interleaved, with left at even and right at odd positions.
            l.left += out[2 * i] * out[2 * i];
            l.right += out[2 * i + 1] * out[2 * i + 1];
        }
        l.left = std::sqrt(l.left / frames);
        l.right = std::sqrt(l.right / frames);
        return l;
    }

    engine::Runtime runtime;
    OpenALAudioBackend* al = nullptr;
};

TEST_F(OpenALLoopback, PlayedClipIsHeardUntilStopped) {
    ASSERT_NE(al, nullptr) << "OpenAL Soft offers loopback devices";
    auto clip = audiotest::Tone(2.0f, 440.0f, 44100);
    AudioSource* source = MakeSource(clip.get());
    EXPECT_LT(Render().left, 1e-6);
    source->Play();
    runtime.Frame();
    const Loudness playing = Render();
    // The tone's amplitude of 0.5 has an RMS of about 0.35, so 0.05 is a loose floor that tells
    // sound from silence.
    EXPECT_GT(playing.left, 0.05);
    EXPECT_NEAR(playing.left, playing.right, 1e-3) << "a sound straight to the speakers is centred";
    // No frame runs before the next Render, so Stop has to silence the channel by itself.
    source->Stop();
    EXPECT_LT(Render().left, 1e-6);
}

TEST_F(OpenALLoopback, MasterAndSourceVolumeScaleTheMix) {
    ASSERT_NE(al, nullptr);
    auto clip = audiotest::Tone(2.0f, 440.0f, 44100);
    AudioSource* source = MakeSource(clip.get());
    // Looping keeps the sound from running out across the several renders below.
    source->SetLoop(true);
    source->Play();
    runtime.Frame();
    // Later levels are compared as ratios to this one, so the test does not depend on the mixer's
    // absolute output level.
    const double full = Render().left;
    source->SetVolume(0.5f);
    runtime.Frame();
    EXPECT_NEAR(Render().left / full, 0.5, 0.02);
    engine::AudioListener::SetVolume(0.0f);
    runtime.Frame();
    EXPECT_LT(Render().left, 1e-6);
    engine::AudioListener::SetVolume(1.0f);
    runtime.Frame();
    // Back at full master volume the mix returns to half, not full, because the source's own 0.5
    // still applies.
    EXPECT_NEAR(Render().left / full, 0.5, 0.02);
}

TEST_F(OpenALLoopback, PlacedSoundsAreHeardOnTheSideTheyAreOn) {
    ASSERT_NE(al, nullptr);
    auto* ears = engine::GameObject::Create("ears");
    ears->AddComponent<engine::AudioListener>();
    auto clip = audiotest::Tone(2.0f, 440.0f, 44100);
    AudioSource* source = MakeSource(clip.get(), {3.0f, 0.0f, 0.0f});  // to the listener's right (+X)
    source->SetSpatialBlend(1.0f);
    source->SetLoop(true);
    source->Play();
    runtime.Frame();
    const Loudness facingForward = Render();
    EXPECT_GT(facingForward.right, 1.5 * facingForward.left);

    // Half a turn about the vertical axis puts the unmoved source on the listener's left, so the
    // louder side must swap.
    ears->transform()->SetRotation(glm::angleAxis(glm::radians(180.0f), engine::Vector3(0, 1, 0)));
    runtime.Frame();
    const Loudness turnedAround = Render();
    EXPECT_GT(turnedAround.left, 1.5 * turnedAround.right);

    ears->transform()->SetRotation(engine::Quaternion{});
    source->transform()->SetPosition({0.0f, 0.0f, 30.0f});  // ahead, ten times the distance
    runtime.Frame();
    const Loudness far = Render();
    EXPECT_NEAR(far.left, far.right, 1e-3);
    // The distance grows from 3 to 30 units. Both sides are summed because the earlier sound
    // leaned to one side and this one is centred.
    EXPECT_LT(far.left + far.right, 0.5 * (facingForward.left + facingForward.right));
}

TEST_F(OpenALLoopback, ClipsAreUploadedOnceAndFreedWithTheClip) {
    ASSERT_NE(al, nullptr);
    auto clip = audiotest::Tone(1.0f, 440.0f, 44100);
    EXPECT_EQ(al->uploadedClipCount(), 0) << "nothing is uploaded before it plays";
    MakeSource(clip.get())->Play();
    // A second source playing the same clip shares the first one's upload, so the count stays at
    // 1.
    MakeSource(clip.get())->Play();
    EXPECT_EQ(al->uploadedClipCount(), 1);
    // The clip is destroyed while two sources are still playing it. By the end of the next frame
    // its upload must be gone and the mix silent.
    clip.reset();
    runtime.Frame();
    EXPECT_EQ(al->uploadedClipCount(), 0);
    EXPECT_LT(Render().left, 1e-6);
}

}  // namespace
