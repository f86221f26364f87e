#pragma once
// The game's scratch files in the system's temporary folder ($TMPDIR, else /tmp): the
// session's input journal and a replay's data folder. Each is created afresh under a
// name no one can guess or take first (mkstemp / mkdtemp: never through a link, private
// to the user), named after the process ("stuntcar-PID-XXXXXX.journal",
// "stuntcar-replay-PID-XXXXXX"), so that those left by a killed game are known and
// removed at the next start.

#include <string>

namespace app {

class ScratchSpace {
public:
    static std::string Folder();

    // A new, empty journal file opened for reading and writing (mode 0600): its
    // descriptor and path, or -1 and the reason in `error`.
    static int CreateJournal(std::string& path, std::string& error);
    // A new, empty folder (mode 0700) for a replay; empty and the reason when it failed.
    static std::string CreateReplayFolder(std::string& error);

    // Removes the journals and replay folders in `folder` whose process is gone and that
    // belong to this user; returns how many. Nothing else is touched, and links are
    // never followed.
    static int RemoveStale(const std::string& folder = Folder());
};

}  // namespace app
