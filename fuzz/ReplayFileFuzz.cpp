// A replay file (lastrun.replay, bestrun.replay, --replay FILE), read as playing it back
// reads it: the input log, then its header's settings. The bytes are read twice: as they
// are, and with a correct end line added, so that the frames behind the checksum are
// read too. A log that is taken writes out as text that reads back the same.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "app/ReplayHeader.h"
#include "engine/input/InputLog.h"

using engine::InputLog;

namespace {

// `text` with the end line a whole log would have: the frame count and the checksum.
std::string WithEndLine(std::string text) {
    if (text.empty() || text.back() != '\n') text.push_back('\n');
    const std::size_t headerEnd = text.find('\n') + 1;
    std::size_t frames = 0;
    for (std::size_t i = headerEnd; i < text.size(); ++i) frames += text[i] == '\n' ? 1 : 0;
    const std::string_view whole(text);
    const std::uint64_t sum = InputLog::AddToChecksum(InputLog::ChecksumStart(), whole.substr(headerEnd));
    return text + InputLog::EndLine(sum, text.substr(0, headerEnd), frames);
}

void ReadAsAReplay(const std::string& text) {
    std::string error;
    const auto log = InputLog::Parse(text, error);
    if (!log) {
        FUZZ_CHECK(!error.empty());
        return;
    }
    app::ReplayHeader::Read(*log, error);
    const std::string written = log->Serialize();
    const auto again = InputLog::Parse(written, error);
    FUZZ_CHECK(again && again->Serialize() == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadAsAReplay(text);
    ReadAsAReplay(WithEndLine(text));
    return 0;
}
