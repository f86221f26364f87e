// The executable's flags: what each one sets, and the clear refusals.

#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace app {
namespace {

// The arguments come without the program's name, so Parse({}) stands for a start with no flags at
// all and shows the defaults.
ParseResult Parse(std::vector<std::string> arguments) { return ParseCommandLine(arguments); }

TEST(CommandLine, SceneNamesTheSceneToLoad) {
    EXPECT_EQ(Parse({}).options.scene, "");  // the mode's own scene
    const ParseResult parsed = Parse({"--headless", "--scene", "GameScene", "--frames", "5"});
    // An empty error means the line was accepted. It is asserted first, because the options are
    // only worth comparing after a successful parse.
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.scene, "GameScene");
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.frames, 5);
    EXPECT_EQ(Parse({"--scene", "A", "--scene", "B"}).options.scene, "B");  // the last one counts
}

TEST(CommandLine, TheBotAndReplaysHaveTheirFlags) {
    const ParseResult bot = Parse({"--autoplay", "--runs", "20", "--headless"});
    ASSERT_EQ(bot.error, "");
    EXPECT_TRUE(bot.options.autoplay);
    EXPECT_EQ(bot.options.runs, 20);
    // Playing by bot without a window does not switch the fixed step on by itself; it takes its
    // own flag, as the next line shows.
    EXPECT_FALSE(bot.options.fixedStep);
    EXPECT_TRUE(Parse({"--autoplay", "--fixed-step"}).options.fixedStep);
    // The path is only stored at this stage: the test creates no such file and still expects no
    // error.
    const ParseResult replay = Parse({"--replay", "/tmp/lastrun.replay"});
    ASSERT_EQ(replay.error, "");
    EXPECT_EQ(replay.options.replayFile, "/tmp/lastrun.replay");
    EXPECT_FALSE(replay.options.autoplay);
    // The number of runs is optional, so a flag that was not given can be told apart from any
    // number that was.
    EXPECT_FALSE(replay.options.runs.has_value());
}

TEST(CommandLine, SizeSetsTheWindowAndThePictures) {
    EXPECT_EQ(Parse({}).options.width, 1280);
    EXPECT_EQ(Parse({}).options.height, 720);
    // Width comes first. An upright size is used so that swapped sides would show, and it is given
    // with --record because the same size serves the pictures.
    const ParseResult upright = Parse({"--record", "/tmp/frames", "--size", "360x640"});
    ASSERT_EQ(upright.error, "");
    EXPECT_EQ(upright.options.width, 360);
    EXPECT_EQ(upright.options.height, 640);
}

// Messages are compared whole, so any change of wording in the parser has to be made here as well.
TEST(CommandLine, RefusesBadValuesWithAMessageNamingTheFlag) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // Many rows sit just past a limit: 4294967296 is one more than 32 bits can hold, 0 is one
    // below the fewest runs, and the twenty nines exceed even a 64-bit integer, so overflow must
    // be refused and not wrapped. A flag with no value and one with an empty value are separate
    // cases with separate messages. The last row joins two flags that are each accepted alone.
    const Case cases[] = {
        {{"--scene"}, "--scene needs a value"},
        {{"--scene", ""}, "--scene needs the name of a scene"},
        {{"--record"}, "--record needs a value"},
        {{"--data-dir", ""}, "--data-dir needs the path of a folder"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--frames", "-1"}, "--frames needs a whole number of frames, not '-1'"},
        {{"--frames", "ten"}, "--frames needs a whole number of frames, not 'ten'"},
        {{"--frames", "99999999999999999999"}, "--frames needs a whole number of frames, not '99999999999999999999'"},
        {{"--seed", "1.5"}, "--seed needs a whole number from 0 to 4294967295, not '1.5'"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295, not '4294967296'"},
        {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, not '-1'"},
        {{"--platform", "amiga"}, "--platform must be desktop, android or ios, not 'amiga'"},
        {{"--fullscreen"}, "unknown option '--fullscreen' (see --help)"},
        {{"--runs", "0"}, "--runs needs a whole number of runs from 1, not '0'"},
        {{"--replay", ""}, "--replay needs the path of an input log"},
        {{"--size", "1280"}, "--size needs WIDTHxHEIGHT in pixels from 16 to 16384, such as 1280x720, not '1280'"},
        {{"--size", "0x720"}, "--size needs WIDTHxHEIGHT in pixels from 16 to 16384, such as 1280x720, not '0x720'"},
        {{"--size", "640x-360"}, "--size needs WIDTHxHEIGHT in pixels from 16 to 16384, such as 1280x720, not '640x-360'"},
        {{"--size", "99999x720"}, "--size needs WIDTHxHEIGHT in pixels from 16 to 16384, such as 1280x720, not '99999x720'"},
        {{"--autoplay", "--replay", "a.replay"},
         "--autoplay and --replay cannot be combined: a replay plays back its own input"},
    };
    for (const Case& c : cases) {
        // Only the first argument is traced, so rows for the same flag share a trace; the compared
        // messages, which mostly quote the bad value, tell them apart.
        SCOPED_TRACE(c.arguments.front());
        // An expectation lets the remaining rows run after a mismatch, so one pass shows all the
        // messages that differ.
        EXPECT_EQ(Parse(c.arguments).error, c.message);
    }
}

// The list is written by hand, so a new flag is covered only once it is added here. Entries that
// take a value include its placeholder, which ties the help text to that exact spelling, such as
// "--size WxH".
TEST(CommandLine, HelpDescribesEveryFlagItAccepts) {
    const std::string help = HelpText();
    for (const char* flag : {"--headless", "--frames N", "--record DIR", "--scene NAME", "--platform NAME",
                             "--data-dir DIR", "--size WxH", "--seed N", "--development", "--autoplay", "--runs N", "--fixed-step",
                             "--replay FILE", "--help"}) {
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    }
    // The help must also name a scene that can be given to --scene, not just the flag.
    EXPECT_NE(help.find("GameScene"), std::string::npos);
}

}  // namespace
}  // namespace app
