// The game's synthesized clips: their shape, their ends and their catalogue.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/sounds/SoundCatalogue.h"
#include "engine/audio/AudioClip.h"
#include "engine/services/Log.h"

using content::sounds::SoundCatalogue;

namespace {

// Made once for the whole suite: the clips never change.
const std::vector<std::unique_ptr<engine::AudioClip>>& AllClips() {
    // A local static filled by a lambda on the first call. The clips are pushed in catalogue
    // order, so index i here belongs to Entries()[i]; the tests below pair the two by index.
    static const auto clips = [] {
        std::vector<std::unique_ptr<engine::AudioClip>> made;
        for (const auto& e : SoundCatalogue::Entries()) made.push_back(e.make());
        return made;
    }();
    return clips;
}

// The step between neighbouring samples that `fraction` of all steps stay within.
double StepPercentile(const std::vector<float>& s, double fraction) {
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    // nth_element puts only this one step in its sorted place, which is cheaper than a full sort.
    // For 44100 samples there are 44099 steps, and 0.99 gives index 43657. The signal needs at
    // least two samples.
    const auto at = steps.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(steps.size() - 1));
    std::nth_element(steps.begin(), at, steps.end());
    return *at;
}

// Counts one per cycle, at the step from below zero to zero or above, so touching zero from above
// adds nothing.
int RisingZeroCrossings(const std::vector<float>& s) {
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0.0f && s[i] >= 0.0f) ? 1 : 0;
    return n;
}

TEST(SoundClips, AreMonoAtAGameRateLoudAndNeverClipped) {
    const auto& entries = SoundCatalogue::Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const engine::AudioClip& clip = *AllClips()[i];
        SCOPED_TRACE(entries[i].name);
        EXPECT_EQ(clip.name(), entries[i].name);
        EXPECT_EQ(clip.channels(), 1);
        EXPECT_TRUE(clip.frequency() == 44100 || clip.frequency() == 22050) << clip.frequency();
        float peak = 0.0f;
        bool finite = true;
        for (float s : clip.floatSamples()) {
            // A separate flag is needed because std::max(peak, NaN) keeps the old peak, so a NaN
            // sample would not show in the limits below.
            finite &= std::isfinite(s);
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_TRUE(finite);
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.5f) << "normalised, not near-silent";
    }
}

TEST(SoundClips, HaveTheirLengths) {
    const std::pair<const char*, float> lengths[] = {
        {"ButtonClick", 0.06f}, {"CountdownBeep", 0.2f}, {"CountdownGo", 0.5f},  {"ScoreChime", 0.75f},
        {"WarningBeep", 0.25f}, {"EndJingle", 2.2f},     {"PickupCollected", 0.3f}, {"RepairSpawn", 0.7f},
        {"EngineStart", 1.0f},  {"EngineLoop", 1.0f},    {"EngineStop", 0.8f},   {"SkidLoop", 1.0f},
        {"BoostWhoosh", 1.0f},  {"Jump", 0.35f},         {"Explosion", 1.6f},    {"WaterSplash", 1.1f},
        {"CarHorn", 0.5f},      {"BoatHorn", 1.4f},      {"MusicLoop", 8.0f},
        {"TrafficCarPass", 2.0f}, {"BoatMotor", 2.4f},
    };
    // Ties the table to the catalogue's size, so a newly added clip fails here until its length is
    // listed.
    ASSERT_EQ(std::size(lengths), SoundCatalogue::Entries().size());
    for (const auto& [name, seconds] : lengths) {
        engine::AudioClip* clip = SoundCatalogue::Get(name);
        ASSERT_NE(clip, nullptr) << name;
        // One millisecond of slack is about 44 samples at 44100 Hz.
        EXPECT_NEAR(clip->length(), seconds, 0.001f) << name;
    }
    EXPECT_EQ(SoundCatalogue::Get("MusicLoop")->frequency(), 22050);
}

// A one-shot that began or ended away from zero would jump against the silence around it and be
// heard as a click; loops are left to the next test.
TEST(SoundClips, OneShotsStartAndEndInSilence) {
    const auto& entries = SoundCatalogue::Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].loop) continue;
        const std::vector<float>& s = AllClips()[i]->floatSamples();
        EXPECT_LT(std::fabs(s.front()), 0.01f) << entries[i].name;
        EXPECT_LT(std::fabs(s.back()), 0.01f) << entries[i].name;
    }
}

TEST(SoundClips, LoopsRunOnFromTheirEndIntoTheirStart) {
    const auto& entries = SoundCatalogue::Entries();
    int loops = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].loop) continue;
        ++loops;
        const std::vector<float>& s = AllClips()[i]->floatSamples();
        // When the clip repeats, the last sample is followed by the first, so this is the step
        // heard at the seam.
        const double wrap = std::fabs(s.front() - s.back());
        // The step across the seam is an ordinary step of the sound, not a click.
        EXPECT_LE(wrap, StepPercentile(s, 0.99)) << entries[i].name;
    }
    // Keeps the test from passing with nothing checked, should a clip lose its loop flag.
    EXPECT_EQ(loops, 3);
}

TEST(SoundClips, AreTheSameOnEveryRun) {
    const auto& entries = SoundCatalogue::Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Makes each clip a second time and compares it sample for sample, so a maker may not draw
        // on an unseeded random source or on state left by an earlier call.
        const auto again = entries[i].make();
        EXPECT_EQ(again->floatSamples(), AllClips()[i]->floatSamples()) << entries[i].name;
    }
}

TEST(SoundClips, TheStartBeepIsHigherThanTheCountdownBeeps) {
    const auto beep = SoundCatalogue::Make("CountdownBeep");
    const auto go = SoundCatalogue::Make("CountdownGo");
    // Cycles divided by seconds give hertz. One crossing more or less in the 0.2 s beep shifts the
    // result by 5 Hz, which the factor of 1.8 below easily absorbs.
    const double beepHz = RisingZeroCrossings(beep->floatSamples()) / beep->length();
    const double goHz = RisingZeroCrossings(go->floatSamples()) / go->length();
    EXPECT_GT(goHz, 1.8 * beepHz);
}

TEST(SoundClips, TheEngineLoopRepeatsAtItsFiringRate) {
    // Pitch follows speed by playback rate, so the loop must be one steady tone: it
    // should match itself one firing cycle (1/60 s) later far better than half a cycle later.
    const auto engineLoop = SoundCatalogue::Make("EngineLoop");
    const std::vector<float>& s = engineLoop->floatSamples();
    // Compares the signal with itself `lag` samples later, scaled by its own energy: near 1 when
    // it repeats at that lag, near 0 or negative when it does not.
    auto correlation = [&](std::size_t lag) {
        double xy = 0, xx = 0;
        for (std::size_t i = 0; i + lag < s.size(); ++i) {
            xy += s[i] * s[i + lag];
            xx += s[i] * s[i];
        }
        return xy / xx;
    };
    EXPECT_GT(correlation(735), 0.6);           // 44100 / 60
    // Integer division makes the half cycle 367 samples. A tone at twice the rate would match here
    // as well, so the gap of 0.3 rules it out.
    EXPECT_LT(correlation(735 / 2), correlation(735) - 0.3);
}

TEST(SoundCatalogue, KeepsOneClipPerNameForTheProgram) {
    engine::AudioClip* first = SoundCatalogue::Get("ButtonClick");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SoundCatalogue::Get("ButtonClick"), first);
    // Building the whole catalogue must leave clips already handed out where they are, since
    // callers keep raw pointers to them.
    SoundCatalogue::BuildAll();
    EXPECT_EQ(SoundCatalogue::Get("ButtonClick"), first);

    const std::vector<std::string> names = SoundCatalogue::Names();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "names are unique";

    // Quiet is switched for the whole program, so it is turned back on right after the lookup of
    // an unknown name.
    engine::services::Log::SetQuiet(true);
    EXPECT_EQ(SoundCatalogue::Get("Kazoo"), nullptr);
    engine::services::Log::SetQuiet(false);
    EXPECT_EQ(SoundCatalogue::Make("Kazoo"), nullptr);
}

}  // namespace
