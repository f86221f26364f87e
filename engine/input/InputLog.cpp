/*
 * Writes recorded input frames as lines of JSON text and reads them back. A log is a header line,
 * one line per frame (its clock reading, then its events) and an end line with the frame count and
 * a checksum. Encode and Decode mirror each other value by value, so a change to one needs the
 * same change in the other, and usually a new format version. The reading helpers throw BadLine or
 * a json exception, which ParseHeaderLine and Parse turn into an error text with a line number.
 * Parse checks the whole text against its end line before it decodes a frame.
 */
#include "engine/input/InputLog.h"

#include <cstdint>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/services/BoundedNumber.h"

namespace engine {

namespace {

using nlohmann::json;

// Written by HeaderLine and required by ReadHeader; changing it makes existing logs unreadable.
constexpr const char* kFormatName = "input-log";


// Sixteen digits and the closing zero fill the buffer. Leading zeros are kept, so 255 gives
// "00000000000000ff"; Parse compares checksums as text and relies on this fixed width.
std::string Hex(std::uint64_t value) {
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
    return buffer;
}

// Thrown while decoding one line; the parser adds the line number.
struct BadLine {
    std::string why;
};

// The number a bounded read gave, or the line refused with what it is and why.
template <class T> T Taken(const std::optional<T>& number, const char* what, const std::string& why) {
    if (!number) throw BadLine{std::string(what) + ": " + why};
    return *number;
}

int IntAt(const json& value, const char* what, int min = std::numeric_limits<int>::min(),
          int max = std::numeric_limits<int>::max()) {
    std::string why;
    // Taken holds `why` by reference, so it sees the text the bounded read leaves there, whichever
    // argument is evaluated first. The bounds lie within int, so the cast loses nothing.
    return static_cast<int>(Taken(services::BoundedNumber::JsonInteger(value, min, max, why), what, why));
}

// For enums numbered from 0 without gaps. ControllerAxis::Count is 6, so the bounds passed on are
// 0 and 5, and the cast cannot make a value outside the enum.
template <class Enum> Enum EnumAt(const json& value, int count, const char* what) {
    return static_cast<Enum>(IntAt(value, what, 0, count - 1));
}

float FloatAt(const json& value, const char* what) {
    std::string why;
    const float max = std::numeric_limits<float>::max();
    return Taken(services::BoundedNumber::JsonFloat(value, -max, max, why), what, why);
}

// A clock reading: any finite number of seconds.
double SecondsAt(const json& value, const char* what) {
    std::string why;
    const double max = std::numeric_limits<double>::max();
    return Taken(services::BoundedNumber::JsonDouble(value, -max, max, why), what, why);
}

bool BoolAt(const json& value, const char* what) {
    if (!value.is_boolean()) throw BadLine{std::string(what) + " is not true or false"};
    return value.get<bool>();
}

// Keys are saved by name, so renumbering KeyCode leaves old logs readable, while renaming a key
// does not. The search starts at 1, so the name of the code numbered 0 is refused.
KeyCode KeyNamed(const json& value) {
    if (!value.is_string()) throw BadLine{"a key is not named"};
    const std::string name = value.get<std::string>();
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        if (name == ToString(static_cast<KeyCode>(i))) return static_cast<KeyCode>(i);
    }
    throw BadLine{"no key named '" + name + "'"};
}

// Each event becomes a list led by its kind, with the values in a fixed order and no field names.
// Touch phases, window events, controller axes and buttons are saved as numbers, so reordering
// those enums changes what existing logs mean.
json Encode(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::Key: return json::array({"key", ToString(e.key), e.down});
        case T::MouseMove: return json::array({"move", e.position.x, e.position.y, e.synthesizedFromTouch});
        case T::MouseButton:
            return json::array({"mouse", e.button, e.down, e.position.x, e.position.y, e.synthesizedFromTouch});
        case T::Touch:
            return json::array({"touch", e.fingerId, static_cast<int>(e.phase), e.position.x, e.position.y});
        case T::Window:
            return json::array({"window", static_cast<int>(e.window.type), e.window.width, e.window.height});
        case T::ControllerAxis: return json::array({"pad-axis", static_cast<int>(e.axis), e.value});
        case T::ControllerButton: return json::array({"pad-button", static_cast<int>(e.controllerButton), e.down});
        case T::ControllerConnection: return json::array({"pad", e.down});
        case T::AxisOverride: return json::array({"axis", e.axisName, e.value});
    }
    // Reached only by a type number outside the enum. Decode knows no such kind, so a log holding
    // one is refused when read.
    return json::array({"unknown"});
}

InputEvent Decode(const json& item) {
    if (!item.is_array() || item.empty() || !item[0].is_string()) throw BadLine{"an event is not a list led by its kind"};
    const std::string kind = item[0].get<std::string>();
    auto expect = [&](std::size_t size) {
        // The kind itself is not counted in the message: a bare ["pad"] is said to have 0 values.
        // Requiring the exact size first keeps the item[n] reads below within the list.
        if (item.size() != size) throw BadLine{"a '" + kind + "' event has " + std::to_string(item.size() - 1) + " values"};
    };
    // Fields that a kind does not carry keep InputEvent's defaults.
    InputEvent e;
    using T = InputEvent::Type;
    if (kind == "key") {
        expect(3);
        e.type = T::Key;
        e.key = KeyNamed(item[1]);
        e.down = BoolAt(item[2], "a key's state");
    } else if (kind == "move") {
        expect(4);
        e.type = T::MouseMove;
        e.position = {FloatAt(item[1], "x"), FloatAt(item[2], "y")};
        e.synthesizedFromTouch = BoolAt(item[3], "the touch flag");
    } else if (kind == "mouse") {
        expect(6);
        e.type = T::MouseButton;
        e.button = IntAt(item[1], "a mouse button");
        e.down = BoolAt(item[2], "a button's state");
        e.position = {FloatAt(item[3], "x"), FloatAt(item[4], "y")};
        e.synthesizedFromTouch = BoolAt(item[5], "the touch flag");
    } else if (kind == "touch") {
        expect(5);
        e.type = T::Touch;
        e.fingerId = IntAt(item[1], "a finger");
        // The count is taken from the last accepted phase, so one added after Canceled is refused
        // until this bound moves. The same holds for Restored in the window events below.
        e.phase = EnumAt<TouchPhase>(item[2], static_cast<int>(TouchPhase::Canceled) + 1, "a touch phase");
        e.position = {FloatAt(item[3], "x"), FloatAt(item[4], "y")};
    } else if (kind == "window") {
        expect(4);
        e.type = T::Window;
        e.window.type = EnumAt<WindowEventType>(item[1], static_cast<int>(WindowEventType::Restored) + 1, "a window event");
        e.window.width = IntAt(item[2], "a window width", 0);
        e.window.height = IntAt(item[3], "a window height", 0);
    } else if (kind == "pad-axis") {
        expect(3);
        e.type = T::ControllerAxis;
        e.axis = EnumAt<ControllerAxis>(item[1], static_cast<int>(ControllerAxis::Count), "a controller axis");
        e.value = FloatAt(item[2], "an axis value");
    } else if (kind == "pad-button") {
        expect(3);
        e.type = T::ControllerButton;
        e.controllerButton =
            EnumAt<ControllerButton>(item[1], static_cast<int>(ControllerButton::Count), "a controller button");
        e.down = BoolAt(item[2], "a button's state");
    } else if (kind == "pad") {
        expect(2);
        e.type = T::ControllerConnection;
        e.down = BoolAt(item[1], "the connection state");
    } else if (kind == "axis") {
        expect(3);
        e.type = T::AxisOverride;
        if (!item[1].is_string()) throw BadLine{"an axis is not named"};
        e.axisName = item[1].get<std::string>();
        e.value = FloatAt(item[2], "an axis value");
    } else {
        throw BadLine{"unknown event kind '" + kind + "'"};
    }
    return e;
}

}  // namespace

std::string InputLog::HeaderLine() const {
    // An indent of -1 puts the JSON on one line, and line breaks inside strings are escaped, so
    // the only newline is the one added at the end. Parse depends on that to split the text into
    // lines.
    const json head = {{"format", kFormatName}, {"formatVersion", kFormatVersion}, {"clockStart", clockStart},
                       {"header", header}};
    // Text that is not UTF-8 must not stop a log from being written: such bytes become
    // U+FFFD (a program keeps binary values in base64).
    return head.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

std::string InputLog::FrameLine(const InputLogFrame& frame) {
    // The clock is always element 0 and events follow in the order they were applied. A frame at
    // 1.5 with a pad connected reads [1.5,["pad",true]]; one without events is just [1.5].
    json line = json::array({frame.clock});
    for (const InputEvent& e : frame.events) line.push_back(Encode(e));
    return line.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

// FNV-1a, 64 bits: enough to tell a damaged file from a whole one (not a signature).
std::uint64_t InputLog::ChecksumStart() { return 14695981039346656037ull; }

// The sum can be carried from call to call: adding a text in pieces gives the same result as
// adding it whole. The cast keeps bytes above 127 from being sign-extended, and the multiplication
// is meant to wrap at 64 bits.
std::uint64_t InputLog::AddToChecksum(std::uint64_t sum, std::string_view text) {
    for (const char c : text) {
        sum ^= static_cast<unsigned char>(c);
        sum *= 1099511628211ull;
    }
    return sum;
}

// The header goes into the sum after the frames, though it stands first in the file, so frames can
// be summed as they are written. `headerLine` must include its newline, because Parse counts that
// byte too.
std::string InputLog::EndLine(std::uint64_t frameSum, const std::string& headerLine, std::size_t frames) {
    const std::uint64_t sum = AddToChecksum(frameSum, headerLine);
    return json{{"frames", frames}, {"checksum", Hex(sum)}}.dump() + "\n";
}

std::string InputLog::Serialize() const {
    const std::string header = HeaderLine();
    std::string lines;
    std::uint64_t sum = ChecksumStart();
    for (const InputLogFrame& frame : frames) {
        const std::string line = FrameLine(frame);
        sum = AddToChecksum(sum, line);
        lines += line;
    }
    return header + lines + EndLine(sum, header, frames.size());
}

namespace {

// The header line's values into `log`; throws BadLine or json::exception.
void ReadHeader(const std::string& line, InputLog& log) {
    // Parsed without exceptions, so text that is not JSON at all gets the same plain message as
    // JSON of another kind. The contains test must come before value["format"], since reading a
    // missing key of a const object is undefined.
    const json value = json::parse(line, nullptr, false);
    if (value.is_discarded() || !value.is_object() || !value.contains("format") || value["format"] != kFormatName) {
        throw BadLine{"this is not an input log"};
    }
    const json& version = value.at("formatVersion");
    std::string why;
    // An empty optional differs from any number, so a version that is negative or not an integer
    // is refused here too, and the message shows it as written.
    if (services::BoundedNumber::JsonInteger(version, 0, std::numeric_limits<int>::max(), why) != InputLog::kFormatVersion) {
        throw BadLine{"the log is in format " + version.dump() + ", this program reads format " +
                      std::to_string(InputLog::kFormatVersion)};
    }
    log.clockStart = SecondsAt(value.at("clockStart"), "the clock's start");
    for (const auto& [key, item] : value.at("header").items()) {
        if (!item.is_string()) throw BadLine{"header value '" + key + "' is not text"};
        log.header[key] = item.get<std::string>();
    }
}

InputLogFrame ReadFrame(const std::string& line) {
    // Unlike the header's parse, this one throws on broken JSON; Parse catches it and adds the
    // line number.
    const json value = json::parse(line);
    if (!value.is_array() || value.empty() || !value[0].is_number()) {
        throw BadLine{"a frame line does not start with its clock reading"};
    }
    InputLogFrame frame;
    frame.clock = SecondsAt(value[0], "the clock reading");
    for (std::size_t i = 1; i < value.size(); ++i) frame.events.push_back(Decode(value[i]));
    return frame;
}

}  // namespace

// Reads the header alone: the returned log has no frames, and nothing is said about whether the
// rest of the file is whole.
std::optional<InputLog> InputLog::ParseHeaderLine(const std::string& line, std::string& error) {
    InputLog log;
    try {
        ReadHeader(line, log);
    } catch (const BadLine& bad) {
        error = "line 1: " + bad.why;
        return std::nullopt;
    } catch (const json::exception& e) {
        error = std::string("line 1: ") + e.what();
        return std::nullopt;
    }
    return log;
}

std::optional<InputLog> InputLog::Parse(const std::string& text, std::string& error) {
    InputLog log;
    int number = 1;
    auto fail = [&](const std::string& why) -> std::optional<InputLog> {
        error = why;
        return std::nullopt;
    };
    try {
        // The header first: a log of another format says so rather than "damaged".
        const std::size_t headerEnd = text.find('\n');
        if (text.empty()) return fail("the file is empty");
        if (headerEnd == std::string::npos) return fail("the file is cut short (not even its first line is whole)");
        ReadHeader(text.substr(0, headerEnd), log);

        // Then whether the file is whole, before its frames are believed.
        if (text.back() != '\n') return fail("the file is cut short (its last line is unfinished)");
        // Starting at size() - 2 skips the final newline, so this finds the one before the last
        // line. With a header line alone there is none, and npos + 1 wraps to 0; the test below
        // then takes an empty value instead of reading the header as the end line.
        const std::size_t endStart = text.rfind('\n', text.size() - 2) + 1;
        const json end = endStart > headerEnd ? json::parse(text.substr(endStart), nullptr, false) : json();
        if (end.is_discarded() || !end.is_object() || !end.contains("checksum") || !end["checksum"].is_string() ||
            !end.contains("frames") || !end["frames"].is_number_unsigned()) {
            return fail("the file is cut short (it has no end line)");
        }
        const std::string_view whole(text);
        // The same order as in EndLine: frame lines first, then the header with its newline. With
        // headerEnd 9 and endStart 30, the frames are the 20 bytes from 10 to 29 and the header
        // the 10 bytes from 0 to 9.
        const std::uint64_t frameSum = AddToChecksum(ChecksumStart(), whole.substr(headerEnd + 1, endStart - headerEnd - 1));
        if (end["checksum"].get<std::string>() != Hex(AddToChecksum(frameSum, whole.substr(0, headerEnd + 1)))) {
            return fail("the file is damaged (its checksum does not match its contents)");
        }

        std::size_t lineStart = headerEnd + 1;
        while (lineStart < endStart) {
            ++number;
            const std::size_t lineEnd = text.find('\n', lineStart);
            log.frames.push_back(ReadFrame(text.substr(lineStart, lineEnd - lineStart)));
            lineStart = lineEnd + 1;
        }
        // The end line is not part of its own checksum, so its frame count has to be compared
        // separately.
        if (log.frames.size() != end["frames"].get<std::size_t>()) {
            return fail("the end line counts " + end["frames"].dump() + " frames, the file holds " +
                        std::to_string(log.frames.size()));
        }
    } catch (const BadLine& bad) {
        return fail("line " + std::to_string(number) + ": " + bad.why);
    } catch (const json::exception& e) {
        return fail("line " + std::to_string(number) + ": " + e.what());
    }
    return log;
}

}  // namespace engine
