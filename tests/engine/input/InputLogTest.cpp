// Recording a stretch of input and playing it back: the saved text, the files it
// refuses, and a played-back runtime seeing the same clock and input as the recorded one.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputLog.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputSystem.h"

using engine::InputEvent;
using engine::InputLog;
using engine::InputSystem;
using engine::KeyCode;

namespace {

// One event of every kind, with values that only survive an exact round trip.
std::vector<InputEvent> EveryKind() {
    // Sized up front and filled by index. The round-trip test reads the events back by these same
    // positions, so a new kind belongs at the end, with the size here and the count checked there
    // raised together.
    std::vector<InputEvent> events(9);
    using T = InputEvent::Type;
    events[0].type = T::Key;
    events[0].key = KeyCode::UpArrow;
    events[0].down = true;
    events[1].type = T::MouseMove;
    // 7/3 has no finite decimal form, so a writer that rounds to a few digits would read back as a
    // different float and fail the exact comparison.
    events[1].position = {101.37f, 7.0f / 3.0f};
    events[2].type = T::MouseButton;
    events[2].button = 1;
    events[2].down = true;
    events[2].position = {3.5f, 9.25f};
    events[2].synthesizedFromTouch = true;
    events[3].type = T::Touch;
    events[3].fingerId = 2;
    events[3].phase = engine::TouchPhase::Moved;
    events[3].position = {640.1f, 360.9f};
    events[4].type = T::Window;
    events[4].window = {engine::WindowEventType::Resized, 800, 600};
    events[5].type = T::ControllerAxis;
    events[5].axis = engine::ControllerAxis::RightTrigger;
    events[5].value = 0.1f;
    events[6].type = T::ControllerButton;
    events[6].controllerButton = engine::ControllerButton::Start;
    events[6].down = true;
    events[7].type = T::ControllerConnection;
    // For a connection event, down means connected; false reports the controller as lost.
    events[7].down = true;
    events[8].type = T::AxisOverride;
    events[8].axisName = "Horizontal";
    events[8].value = -0.3f;
    return events;
}

// Three frames, with the events in the middle one, so frames without events are covered too. The
// quotes and the line break in the scene name must be escaped when written: a raw newline would
// split the header, and each part of the log is one line.
InputLog SampleLog() {
    InputLog log;
    log.header = {{"version", "1.2.3"}, {"scene", "Somewhere \"quoted\"\nand two lines"}};
    // More digits than a float can hold, so the clock has to stay a double all the way through the
    // text.
    log.clockStart = 12345.678901234567;
    log.frames.push_back({12345.695567901234, {}});
    log.frames.push_back({12345.7122345678, EveryKind()});
    log.frames.push_back({12345.73, {}});
    return log;
}

TEST(InputLog, EveryEventKindSurvivesTheTextExactly) {
    const InputLog log = SampleLog();
    std::string error;
    // Parse hands back an empty result on refusal and puts the reason in error, so the ASSERT
    // below has to come before read is dereferenced.
    const auto read = InputLog::Parse(log.Serialize(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->header, log.header);
    EXPECT_EQ(read->clockStart, log.clockStart);
    ASSERT_EQ(read->frames.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(read->frames[i].clock, log.frames[i].clock);
    const auto& events = read->frames[1].events;
    ASSERT_EQ(events.size(), 9u);
    EXPECT_EQ(events[0].key, KeyCode::UpArrow);
    EXPECT_EQ(events[1].position.y, 7.0f / 3.0f);
    EXPECT_TRUE(events[2].synthesizedFromTouch);
    EXPECT_EQ(events[3].phase, engine::TouchPhase::Moved);
    EXPECT_EQ(events[4].window.height, 600);
    EXPECT_EQ(events[5].value, 0.1f);
    EXPECT_EQ(events[6].controllerButton, engine::ControllerButton::Start);
    EXPECT_EQ(events[8].axisName, "Horizontal");
    // Comparing the two texts also covers fields not checked one by one above, such as the touch
    // position and the override value.
    EXPECT_EQ(read->Serialize(), log.Serialize()) << "reading and saving again changes nothing";
}

// A whole, correctly summed log around one hand-written frame line.
std::string LogWithFrame(const std::string& headerLine, const std::string& frameLine) {
    // The sum runs over the frame line with its closing newline, so frameLine must end in one. The
    // header stays out of this sum and goes to EndLine separately, along with the count of one
    // frame.
    const std::uint64_t sum = InputLog::AddToChecksum(InputLog::ChecksumStart(), frameLine);
    return headerLine + frameLine + InputLog::EndLine(sum, headerLine, 1);
}

TEST(InputLog, DamagedOrForeignFilesAreRefusedWithTheReason) {
    const std::string text = SampleLog().Serialize();
    // Start of the first frame line, just past the header's newline.
    const std::size_t secondLine = text.find('\n') + 1;
    std::string flipped = text;
    // That line begins "[12345", so offset 3 is the '3', which becomes '9'. The choice between two
    // digits guarantees a change whatever stood there, and the line stays well formed, so syntax
    // alone cannot give the damage away.
    flipped[secondLine + 3] = flipped[secondLine + 3] == '9' ? '8' : '9';  // a digit of a clock reading
    std::string otherFormat = text;
    // The searched text is 17 characters long. If the field were ever written differently, find
    // would return npos and replace would throw, so this case cannot quietly test an unchanged
    // log.
    otherFormat.replace(otherFormat.find("\"formatVersion\":1"), 17, "\"formatVersion\":7");
    std::string badEvent = text;
    // Same length as the old name, so only the content differs. The expected reason is damage, not
    // an unknown key.
    badEvent.replace(badEvent.find("UpArrow"), 7, "NoKey12");
    // Whole, correctly summed logs whose numbers do not fit the types the game keeps:
    // refused, never wrapped into range or turned into infinity.
    const std::string header = SampleLog().HeaderLine();
    std::string wrappingVersion = header;
    // 4294967297 is 2^32 + 1, which cut to 32 bits becomes 1, the format this code accepts.
    wrappingVersion.replace(wrappingVersion.find("\"formatVersion\":1"), 17, "\"formatVersion\":4294967297");

    // Each reason is only a part of the expected message. For "cut after a frame", the search for
    // a newline starts at size - 2 to skip the final one, so the whole last line is dropped and
    // the frames stay intact. The 1e39 cases lie above the largest float, about 3.4e38.
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"empty", "", "empty"},
        {"not a log", "{\"hello\":1}\n", "not an input log"},
        {"cut mid-line", text.substr(0, text.size() - 10), "cut short"},
        {"cut after a frame", text.substr(0, text.rfind('\n', text.size() - 2) + 1), "cut short"},
        {"a changed digit", flipped, "damaged"},
        {"another format", otherFormat, "format 7"},
        {"an edited event", badEvent, "damaged"},
        {"an axis that wraps to a valid one", LogWithFrame(header, "[1.0,[\"pad-axis\",4294967297,0.5]]\n"), "out of range"},
        {"a position beyond float range", LogWithFrame(header, "[1.0,[\"move\",1e39,0,false]]\n"), "out of range"},
        {"an axis value beyond float range", LogWithFrame(header, "[1.0,[\"axis\",\"Horizontal\",-1e39]]\n"), "out of range"},
        {"a window size beyond int", LogWithFrame(header, "[1.0,[\"window\",0,99999999999,600]]\n"), "out of range"},
        {"a negative window size", LogWithFrame(header, "[1.0,[\"window\",0,-800,600]]\n"), "out of range"},
        {"a finger with a fraction", LogWithFrame(header, "[1.0,[\"touch\",1.5,0,0,0]]\n"), "not a whole number"},
        {"a mouse button beyond int", LogWithFrame(header, "[1.0,[\"mouse\",1e19,true,0,0,false]]\n"), "out of range"},
        {"a format that wraps to ours", LogWithFrame(wrappingVersion, "[1.0]\n"), "format 4294967297"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so a message left by the one before cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(InputLog::Parse(c.text, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    // The counterpart to the refusals: the same kind of line with axis 1 is accepted, so
    // LogWithFrame builds valid logs and the cases above fail because of their numbers.
    EXPECT_TRUE(InputLog::Parse(LogWithFrame(header, "[1.0,[\"pad-axis\",1,0.5]]\n"), error)) << error;
}

// What a frame of the game would read: the clocks and the input state.
struct Seen {
    double time, real;
    float horizontal, vertical;
    bool fireDown, fireHeld;
    // Compares member by member and exactly, with no tolerance: playback must give the same bits,
    // not nearly the same values.
    bool operator==(const Seen&) const = default;
};

Seen Observe(const InputSystem& input) {
    return {engine::Time::GameTimeExact(), engine::Time::RealTimeExact(), input.GetAxis("Horizontal"),
            input.GetAxis("Vertical"), input.GetKeyDown(KeyCode::Space), input.GetKey(KeyCode::Space)};
}

TEST(InputLog, APlayedBackRuntimeSeesTheRecordedClockAndInput) {
    std::vector<Seen> recorded;
    InputLog log;
    {
        // The block ends this runtime, its input system and the recorder before the playback
        // runtime is built.
        engine::Runtime runtime(engine::RuntimeOptions{.manualClock = true, .frameStep = 1.0f / 60.0f});
        InputSystem& input = InputSystem::Install(runtime);
        engine::InputRecorder recorder(runtime, input);
        for (int frame = 0; frame < 120; ++frame) {
            // Space goes down at frames 0, 34, 68 and up at 17, 51, 85. The arrow works the same
            // way on multiples of 11, so the two keys overlap in changing patterns.
            if (frame % 17 == 0) input.InjectKey(KeyCode::Space, frame % 34 == 0);
            if (frame % 11 == 0) input.InjectKey(KeyCode::LeftArrow, frame % 22 == 0);
            if (frame == 40) input.InjectAxis("Vertical", 0.75f);
            // The playback runtime below is never told of this change. It can only match from
            // frame 90 on if the clock comes from the log and not from its own step.
            if (frame == 90) runtime.SetFrameStep(1.0f / 24.0f);  // a slow stretch, as a window may have
            runtime.Frame();
            recorded.push_back(Observe(input));
        }
        // Taken inside the block, because the recorder is gone after it.
        log = recorder.log();
    }
    std::string error;
    auto read = InputLog::Parse(log.Serialize(), error);
    ASSERT_TRUE(read) << error;

    engine::Runtime runtime(engine::RuntimeOptions{.manualClock = true, .frameStep = 1.0f / 60.0f});
    InputSystem& input = InputSystem::Install(runtime);
    engine::InputPlayer player(*read);
    // Attach comes before the first PrepareNextFrame, and can refuse with a reason.
    ASSERT_TRUE(player.Attach(runtime, input, error)) << error;
    std::vector<Seen> played;
    // Has to run before each Frame, as it sets up the clock and input that frame will see. It
    // returns false once the logged frames are used up, which ends the loop.
    while (player.PrepareNextFrame()) {
        runtime.Frame();
        played.push_back(Observe(input));
    }
    // Checked first, so that indexing recorded with played's range below stays in bounds.
    ASSERT_EQ(played.size(), recorded.size());
    for (std::size_t i = 0; i < played.size(); ++i) {
        ASSERT_EQ(played[i], recorded[i]) << "frame " << i + 1;
    }
    // Playback has ended by now, yet device input is still muted.
    EXPECT_TRUE(input.deviceInputMuted());
}

// A value beyond float range reaches the game and the log alike as the largest float
// (NaN as 0), so the kept log reads back and plays the frame the game saw.
TEST(InputLog, ValuesBeyondFloatRangeAreHeldInRangeAndStayReadable) {
    engine::Runtime runtime(engine::RuntimeOptions{.manualClock = true, .frameStep = 1.0f / 60.0f});
    InputSystem& input = InputSystem::Install(runtime);
    engine::InputRecorder recorder(runtime, input);
    const float huge = static_cast<float>(1e300);  // infinity, as a double read into a float becomes
    input.InjectMouseMove({huge, std::nanf("")});
    input.InjectAxis("Horizontal", -huge);
    runtime.Frame();
    const float max = std::numeric_limits<float>::max();
    EXPECT_EQ(input.mousePosition().x, max);
    EXPECT_EQ(input.mousePosition().y, 0.0f);
    std::string error;
    const auto read = InputLog::Parse(recorder.log().Serialize(), error);
    ASSERT_TRUE(read) << error;
    // at(0) throws if no frame was kept. The events follow in the order they were injected: the
    // move, then the axis.
    ASSERT_EQ(read->frames.at(0).events.size(), 2u);
    EXPECT_EQ(read->frames[0].events[0].position.x, max);
    EXPECT_EQ(read->frames[0].events[0].position.y, 0.0f);
    // The log keeps the value held to float range, not to the -1 to 1 an axis reads as.
    EXPECT_EQ(read->frames[0].events[1].value, -max);
}

TEST(InputLog, PlayingBackNeedsTheManualClock) {
    engine::Runtime runtime(engine::RuntimeOptions{.manualClock = false});
    InputSystem& input = InputSystem::Install(runtime);
    // A log with frames to play, so the refusal below comes from the clock and not from an empty
    // log.
    engine::InputPlayer player(SampleLog());
    std::string error;
    EXPECT_FALSE(player.Attach(runtime, input, error));
    EXPECT_NE(error.find("manual clock"), std::string::npos) << error;
    // After a refused Attach there is nothing to play, though the log holds three frames, so a
    // playback loop would end at once.
    EXPECT_FALSE(player.PrepareNextFrame());
}

}  // namespace
