#pragma once
// Where saved screenshots go. On the desktop: the user's pictures folder as the XDG user
// directories name it ($XDG_PICTURES_DIR, or its line in $XDG_CONFIG_HOME/user-dirs.dirs,
// else ~/Pictures), in a folder for the game. On a phone: the camera folder
// "DCIM/Camera" of the external storage root that the platform layer sets; a desktop
// build playing a phone keeps that storage inside the persistent data folder, so it
// never writes to a device path such as /storage. Thread-safe.

#include <string>
#include <vector>

namespace engine::services {

class PicturesFolder {
public:
    static constexpr const char* GameFolderName = "Stunt Car";

    // The user's pictures folder + "/Stunt Car".
    static std::string DesktopScreenshots();
    // The phone's external storage root: the one the platform layer set, else
    // <persistent data folder>/external-storage.
    static std::string ExternalStorageRoot();
    static void SetExternalStorageRoot(const std::string& root);
    // ExternalStorageRoot() + "/DCIM/Camera".
    static std::string CameraFolder();

    // Tells the gallery about a new picture (on a phone, the media scanner's broadcast).
    // Here it is logged and kept for tests.
    static void AnnounceToGallery(const std::string& path);
    static std::vector<std::string> AnnouncedForTests();
    static void ResetForTests();
};

}  // namespace engine::services
