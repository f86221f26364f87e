#pragma once
// A recorded stretch of play at the input level: for every frame the clock reading it
// began with and the input events applied in it, plus the program's own header values
// (what it needs to set the same run up again). With the same program, seed and
// header, playing the frames back repeats the run exactly.
//
// Saved as text: a header line, one line per frame, and an end line with the frame
// count and a checksum of everything before it, so a file that was cut short or altered
// is refused instead of played back wrong.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

struct InputLogFrame {
    double clock = 0.0;  // seconds: the runtime clock's reading at the start of the frame
    std::vector<InputEvent> events;  // in the order they were applied
};

class InputLog {
public:
    // Raised when the layout of the file changes; older files are refused.
    static constexpr int kFormatVersion = 1;

    std::map<std::string, std::string> header;  // the program's values, by name
    double clockStart = 0.0;  // seconds: the clock's reading when the runtime started
    std::vector<InputLogFrame> frames;

    std::string Serialize() const;

    // The same text in pieces, for a log written while it is recorded: the header line
    // (the frames left out), one line per frame, and the end line. The checksum runs
    // over the frame lines first and the header line last, so a recorder sums the frames
    // as they come while the header may still change.
    std::string HeaderLine() const;
    static std::string FrameLine(const InputLogFrame& frame);
    static std::uint64_t ChecksumStart();
    static std::uint64_t AddToChecksum(std::uint64_t sum, std::string_view text);
    // `frameSum`: ChecksumStart() with every frame line added in order.
    static std::string EndLine(std::uint64_t frameSum, const std::string& headerLine, std::size_t frames);
    // The log in `text`, or nothing and the reason in `error` when the text is not one
    // whole, unaltered log of this format.
    static std::optional<InputLog> Parse(const std::string& text, std::string& error);
    // Only the header line's values (no frames; nothing of the file checked beyond it):
    // for a program that needs one of them without reading a whole, maybe long, log.
    static std::optional<InputLog> ParseHeaderLine(const std::string& line, std::string& error);
};

}  // namespace engine
