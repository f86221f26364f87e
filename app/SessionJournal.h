#pragma once
// The frame lines of one scene's input log, written to a scratch file as they are
// recorded, so that a long run keeps none of them in memory. A kept replay file is the
// log's header line, these lines and an end line. The file is the process's own
// (ScratchSpace: private, created afresh, named after the process) and is removed when
// the journal goes; one left by a killed game is removed at the next start.

#include <cstdio>
#include <cstdint>
#include <string>

#include "engine/input/InputLog.h"
#include "engine/services/FileIO.h"

namespace app {

class SessionJournal {
public:
    // In the system's scratch folder (ScratchSpace); `usable()` says whether it could be
    // created.
    SessionJournal();
    ~SessionJournal();
    SessionJournal(const SessionJournal&) = delete;
    SessionJournal& operator=(const SessionJournal&) = delete;

    bool usable() const { return _file != nullptr && !_failed; }
    const std::string& error() const { return _error; }

    void Append(const engine::InputLogFrame& frame);
    // Starts over, empty (a new scene's play begins).
    void Clear();
    // Hands the frame lines so far to `sink` in pieces; false and the reason when the
    // journal cannot be read back (or the sink failed).
    bool CopyTo(const engine::services::FileIO::Sink& sink, std::string& why);
    std::size_t frames() const { return _frames; }
    std::uint64_t checksum() const { return _checksum; }  // of the frame lines, InputLog's way

private:
    std::string _path;
    std::FILE* _file = nullptr;
    std::size_t _frames = 0;
    std::uint64_t _checksum = engine::InputLog::ChecksumStart();
    bool _failed = false;
    std::string _error;
};

}  // namespace app
