// Source states on the silent backend: the playback clock runs on the engine's real
// time (1/60 s per frame on the manual clock) whether or not a device makes the sound.

#include <gtest/gtest.h>

#include "ClipFactory.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"

using engine::AudioSource;
using engine::NullAudioBackend;

namespace {

// Installs a silent backend with four channels before any source exists, and keeps a pointer to it
// so tests can see what each channel was told to do.
class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        auto backend = std::make_unique<NullAudioBackend>(4);
        // The pointer must be taken before the move below. Moving the unique_ptr hands over
        // ownership but leaves the object at the same address.
        null = backend.get();
        engine::AudioSystem::Install(runtime, std::move(backend));
        // The master volume is static, so it is set here and again in the destructor to keep one
        // test's change out of the next.
        engine::AudioListener::SetVolume(1.0f);
    }
    ~AudioSourceTest() override { engine::AudioListener::SetVolume(1.0f); }

    // The source does not keep the clip alive. The caller must hold on to the clip for as long as
    // it should be heard.
    AudioSource* MakeSource(engine::AudioClip* clip, bool playOnAwake = false) {
        auto* go = engine::GameObject::Create("speaker");
        auto* source = go->AddComponent<AudioSource>();
        // Play-on-awake acts at the first frame, so it has to be set before any frame runs.
        source->SetPlayOnAwake(playOnAwake);
        source->SetClip(clip);
        return source;
    }

    engine::Runtime runtime;
    NullAudioBackend* null = nullptr;
};

TEST_F(AudioSourceTest, NonLoopingClipEndsWhenItsLengthHasPlayed) {
    auto clip = audiotest::Tone(0.5f);
    AudioSource* source = MakeSource(clip.get());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(null->busyChannels(), 1);
    EXPECT_EQ(null->channel(0).clipName, "tone");

    // At 1/60 s per frame, 0.5 s is exactly 30 frames. Checking after 29 and again after 30 pins
    // the end to a single frame, a pattern many tests here repeat.
    runtime.RunFrames(29);  // 0.483 s
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 29.0f / 60.0f, 1e-4f);
    runtime.RunFrames(1);  // 0.5 s
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    EXPECT_EQ(null->busyChannels(), 0) << "a finished sound gives its channel back";
}

TEST_F(AudioSourceTest, PitchScalesHowLongTheClipPlays) {
    struct Case {
        float pitch;
        int framesToEnd;
    };
    // Frames to the end are 0.5 s * 60 / pitch: 30 at pitch 1, 15 at 2, 60 at 0.5 and 10 at 3.
    for (const Case c : {Case{1.0f, 30}, Case{2.0f, 15}, Case{0.5f, 60}, Case{3.0f, 10}}) {
        auto clip = audiotest::Tone(0.5f);
        AudioSource* source = MakeSource(clip.get());
        source->SetPitch(c.pitch);
        source->Play();
        runtime.RunFrames(c.framesToEnd - 1);
        EXPECT_TRUE(source->isPlaying()) << "pitch " << c.pitch;
        runtime.RunFrames(1);
        EXPECT_FALSE(source->isPlaying()) << "pitch " << c.pitch;
        // This round's source is retired, and a frame run, before its clip goes out of scope at
        // the end of the loop body.
        engine::Destroy(source->gameObject());
        runtime.Frame();
    }
}

TEST_F(AudioSourceTest, PitchChangedWhilePlayingAppliesFromThen) {
    auto clip = audiotest::Tone(1.0f);
    AudioSource* source = MakeSource(clip.get());
    source->Play();
    runtime.RunFrames(30);  // 0.5 s played at pitch 1
    // Each frame now advances the clip by 2/60 s, so the 0.5 s that is left takes 15 frames. Time
    // already played is not rescaled.
    source->SetPitch(2.0f);
    runtime.RunFrames(14);  // 0.933 s into the clip
    EXPECT_TRUE(source->isPlaying());
    runtime.RunFrames(1);  // 1.0 s
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchIsClampedAndForwardedToTheDevice) {
    auto clip = audiotest::Tone(1.0f);
    AudioSource* source = MakeSource(clip.get());
    // Pitch is held to the range 0 to 3, so 5.7 becomes 3 and -1 becomes 0.
    source->SetPitch(5.7f);
    EXPECT_FLOAT_EQ(source->pitch(), 3.0f);
    source->SetPitch(-1.0f);
    EXPECT_FLOAT_EQ(source->pitch(), 0.0f);
    source->SetPitch(1.25f);
    source->SetVolume(0.4f);
    source->Play();
    // The setters are checked on the device side only after a frame has run, which gives the new
    // values time to reach the channel.
    runtime.Frame();
    EXPECT_FLOAT_EQ(null->channel(0).params.pitch, 1.25f);
    EXPECT_FLOAT_EQ(null->channel(0).params.gain, 0.4f);
    // Muting reaches the device as a gain of 0, whatever the volume is.
    source->SetMute(true);
    runtime.Frame();
    EXPECT_FLOAT_EQ(null->channel(0).params.gain, 0.0f);
}

TEST_F(AudioSourceTest, LoopingClipWrapsAroundAndKeepsPlaying) {
    auto clip = audiotest::Tone(0.5f);
    AudioSource* source = MakeSource(clip.get());
    source->SetLoop(true);
    source->Play();
    runtime.RunFrames(40);  // 0.667 s
    EXPECT_TRUE(source->isPlaying());
    // 40 frames less one lap of 30 leaves 10 frames, so time() gives the place within the lap and
    // not the total played.
    EXPECT_NEAR(source->time(), 10.0f / 60.0f, 1e-4f);
    EXPECT_TRUE(null->channel(0).params.loop);

    source->SetLoop(false);  // finishes the lap it is in
    // The lap is 10 frames old and 30 long, so 20 remain before the clip ends for good.
    runtime.RunFrames(19);
    EXPECT_TRUE(source->isPlaying());
    runtime.RunFrames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopPauseAndResume) {
    auto clip = audiotest::Tone(1.0f);
    AudioSource* source = MakeSource(clip.get());
    source->Play();
    runtime.RunFrames(12);  // 0.2 s
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // A paused source keeps its channel, so resuming does not have to find a free one.
    EXPECT_EQ(null->channel(0).state, NullAudioBackend::ChannelState::Paused);
    runtime.RunFrames(100);
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f) << "a paused clip holds its place";

    source->Play();  // resumes where it was
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(null->channel(0).state, NullAudioBackend::ChannelState::Playing);
    runtime.RunFrames(6);
    // 0.2 s before the pause and 6 frames after it make 0.3 s. The 100 paused frames count for
    // nothing.
    EXPECT_NEAR(source->time(), 0.3f, 1e-4f);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    EXPECT_EQ(null->busyChannels(), 0);

    source->Play();
    runtime.RunFrames(6);
    source->Play();  // playing: starts again from the top
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    // Restarting must not leave the earlier playback on a second channel, so one channel stays
    // busy.
    EXPECT_EQ(null->busyChannels(), 1);
}

TEST_F(AudioSourceTest, TimeSeeksTheClip) {
    auto clip = audiotest::Tone(1.0f);
    AudioSource* source = MakeSource(clip.get());
    source->SetTime(0.75f);  // while stopped: where Play starts
    source->Play();
    // The seek made while stopped reaches the backend as the start offset. The remaining 0.25 s
    // then takes 15 frames.
    EXPECT_NEAR(null->channel(0).startOffset, 0.75, 1e-6);
    runtime.RunFrames(14);
    EXPECT_TRUE(source->isPlaying());
    runtime.RunFrames(1);
    EXPECT_FALSE(source->isPlaying());

    source->Play();
    // The clip is 1 s long, and seeking past the end lands just before it rather than on it.
    source->SetTime(5.0f);  // clamped inside the clip
    EXPECT_LT(source->time(), 1.0f);
    EXPECT_GT(source->time(), 0.99f);
}

TEST_F(AudioSourceTest, RunsOnRealTimeWhenTheGameIsPaused) {
    auto clip = audiotest::Tone(0.5f);
    AudioSource* source = MakeSource(clip.get());
    source->Play();
    // Scale 0 freezes game time, yet 30 frames of real time still finish the 0.5 s clip. The scale
    // is static and is put back afterwards.
    engine::Time::SetTimeScale(0.0f);
    runtime.RunFrames(30);
    EXPECT_FALSE(source->isPlaying());
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(AudioSourceTest, ANewClipCutsOffTheOldOne) {
    auto first = audiotest::Tone(1.0f, 440.0f, 8000, "first");
    auto second = audiotest::Tone(0.25f, 880.0f, 8000, "second");
    AudioSource* source = MakeSource(first.get());
    source->Play();
    runtime.RunFrames(10);
    // Changing the clip stops the source at once, without waiting for a frame, and the new clip
    // does not start by itself.
    source->SetClip(second.get());
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_EQ(null->channel(0).clipName, "second");
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    // 15 frames are 0.25 s, the whole second clip but only a quarter of the first.
    runtime.RunFrames(15);
    EXPECT_FALSE(source->isPlaying()) << "the second clip's own length counts";
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopWithTheSource) {
    auto loop = audiotest::Tone(1.0f, 220.0f, 8000, "loop");
    auto shot = audiotest::Tone(0.25f, 880.0f, 8000, "shot");
    AudioSource* source = MakeSource(loop.get());
    source->SetVolume(0.8f);
    // Play has not been called, so the source reports playing only because of this one-shot, and
    // stops doing so after its 15 frames.
    source->PlayOneShot(shot.get(), 0.5f);
    EXPECT_TRUE(source->isPlaying()) << "a one-shot alone counts as playing";
    runtime.RunFrames(15);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(null->busyChannels(), 0);

    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(shot.get(), 0.5f);
    source->PlayOneShot(shot.get(), 2.0f);
    runtime.Frame();
    // The looping clip and the two overlapping shots each take a channel of their own: 0, 1 and 2.
    EXPECT_EQ(null->busyChannels(), 3);
    // A one-shot's gain is the source volume times its own scale: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(null->channel(1).params.gain, 0.4f);
    EXPECT_FALSE(null->channel(1).params.loop) << "one-shots never loop";
    // Stop ends the one-shots along with the clip, so all three channels come free at once.
    source->Stop();
    EXPECT_EQ(null->busyChannels(), 0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MasterVolumeReachesTheListenerAndIsClamped) {
    auto clip = audiotest::Tone(1.0f);
    MakeSource(clip.get())->Play();
    // The master volume goes to the listener alone. Applying it to the source gains as well would
    // count it twice.
    engine::AudioListener::SetVolume(0.0f);
    runtime.Frame();
    EXPECT_FLOAT_EQ(null->listener().gain, 0.0f);
    EXPECT_FLOAT_EQ(null->channel(0).params.gain, 1.0f) << "the master volume is not folded into sources";

    engine::AudioListener::SetVolume(3.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    runtime.Frame();
    EXPECT_FLOAT_EQ(null->listener().gain, 1.0f);
}

TEST_F(AudioSourceTest, ListenerAndSpatialSourcesAreUsedForPlacement) {
    auto* ears = engine::GameObject::Create("ears");
    ears->transform()->SetPosition({1.0f, 2.0f, 3.0f});
    ears->AddComponent<engine::AudioListener>();
    auto clip = audiotest::Tone(1.0f);
    AudioSource* source = MakeSource(clip.get());
    source->transform()->SetPosition({5.0f, 0.0f, -2.0f});
    source->SetSpatialBlend(1.0f);
    source->Play();
    runtime.Frame();
    EXPECT_EQ(null->listener().position, engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(null->channel(0).params.spatial);
    EXPECT_EQ(null->channel(0).params.position, engine::Vector3(5.0f, 0.0f, -2.0f));

    // The device takes a yes or no for placement, not a blend: 1.0 counts as spatial and 0.2 does
    // not.
    source->SetSpatialBlend(0.2f);
    runtime.Frame();
    EXPECT_FALSE(null->channel(0).params.spatial);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipAtTheFirstFrame) {
    auto clip = audiotest::Tone(1.0f);
    AudioSource* automatic = MakeSource(clip.get(), /*playOnAwake=*/true);
    AudioSource* manual = MakeSource(clip.get(), /*playOnAwake=*/false);
    // Nothing has started yet. The automatic source waits for the first frame, which leaves time
    // to finish setting it up.
    EXPECT_FALSE(automatic->isPlaying());
    runtime.Frame();
    EXPECT_TRUE(automatic->isPlaying());
    EXPECT_FALSE(manual->isPlaying());
}

TEST_F(AudioSourceTest, DisabledSourcesStopAndRefuseToPlay) {
    auto clip = audiotest::Tone(1.0f);
    AudioSource* source = MakeSource(clip.get());
    source->Play();
    // Disabling stops the sound and frees its channel at once, with no frame in between.
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(null->busyChannels(), 0);
    engine::services::Log::SetQuiet(true);
    source->Play();
    engine::services::Log::SetQuiet(false);
    EXPECT_FALSE(source->isPlaying());

    source->SetEnabled(true);
    // The component is enabled again, but its object is inactive, and that alone is enough for
    // Play to be refused.
    source->gameObject()->SetActive(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheClipOrTheSourceFreesTheChannel) {
    auto clip = audiotest::Tone(1.0f);
    AudioSource* source = MakeSource(clip.get());
    source->Play();
    // The clip goes away while it is playing. The source's pointer turns null straight away, and
    // after the next frame the channel is free too.
    clip.reset();
    EXPECT_EQ(source->clip(), nullptr);
    runtime.Frame();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(null->busyChannels(), 0);

    auto other = audiotest::Tone(1.0f);
    source->SetClip(other.get());
    source->Play();
    engine::Destroy(source->gameObject());
    runtime.Frame();
    EXPECT_EQ(null->busyChannels(), 0);
}

TEST_F(AudioSourceTest, SoundsBeyondTheChannelPoolPlaySilentlyButKeepTheirState) {
    auto clip = audiotest::Tone(0.5f);
    std::vector<AudioSource*> sources;
    engine::services::Log::SetQuiet(true);
    // Five sources compete for four channels, so the last one gets none. Its clock runs anyway,
    // and it ends after 30 frames like the others.
    for (int i = 0; i < 5; ++i) {
        sources.push_back(MakeSource(clip.get()));
        sources.back()->Play();
    }
    engine::services::Log::SetQuiet(false);
    EXPECT_EQ(null->busyChannels(), 4);
    EXPECT_TRUE(sources[4]->isPlaying());
    runtime.RunFrames(30);
    EXPECT_FALSE(sources[4]->isPlaying());
    EXPECT_EQ(null->busyChannels(), 0);
}

// Uses no fixture, because the fixture would install a system itself. Here adding the first
// AudioSource has to do it.
TEST(AudioSystem, FirstSourceInstallsASilentSystem) {
    engine::Runtime runtime;
    EXPECT_EQ(engine::AudioSystem::Current(), nullptr);
    auto clip = audiotest::Tone(0.25f);
    auto* source = engine::GameObject::Create("speaker")->AddComponent<AudioSource>();
    ASSERT_NE(engine::AudioSystem::Current(), nullptr);
    EXPECT_FALSE(engine::AudioSystem::Current()->backend().hasOutput());
    source->SetClip(clip.get());
    source->Play();
    runtime.RunFrames(15);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
