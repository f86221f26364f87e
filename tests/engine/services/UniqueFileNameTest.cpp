#include "engine/services/UniqueFileName.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ServiceTestHelpers.h"

namespace engine::services {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
std::string Read(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

TEST(UniqueFileName, TakesTheFirstFreeNameAndNeverReplacesAFile) {
    TempFolder source, target;
    Write(target / "Shot.png", "older");
    Write(target / "Shot-2.png", "old");
    EXPECT_EQ(UniqueFileName::FreeName(target.Path(), "Shot.png"), "Shot-3.png");
    EXPECT_EQ(UniqueFileName::FreeName(target.Path(), "Other.png"), "Other.png");

    Write(source / "capture", "new");
    std::string saved, error;
    ASSERT_TRUE(UniqueFileName::MoveInto(source / "capture", target.Path(), "Shot.png", saved, error)) << error;
    EXPECT_EQ(saved, target / "Shot-3.png");
    EXPECT_EQ(Read(saved), "new");
    EXPECT_EQ(Read(target / "Shot.png"), "older");
    EXPECT_EQ(Read(target / "Shot-2.png"), "old");
    EXPECT_FALSE(fs::exists(source / "capture"));
}

TEST(UniqueFileName, AFailedMoveLeavesTheSourceWhereItWas) {
    TempFolder source, target;
    Write(source / "capture", "picture");
    Write(target / "file", "in the way");
    std::string saved, error;
    EXPECT_FALSE(UniqueFileName::MoveInto(source / "capture", target / "file/sub", "Shot.png", saved, error));
    EXPECT_NE(error.find(target / "file/sub"), std::string::npos) << error;
    EXPECT_EQ(Read(source / "capture"), "picture");
}

// /dev/shm is usually another file system than the scratch folders: the copy path.
TEST(UniqueFileName, MovesAcrossFileSystemsWithoutAPartialFileLeft) {
    TempFolder target;
    const std::string source = "/dev/shm/stuntcar-unique-" + std::to_string(::getpid());
    Write(source, "far away");
    if (!fs::exists(source)) GTEST_SKIP() << "no /dev/shm";
    Write(target / "Shot.png", "kept");
    std::string saved, error;
    ASSERT_TRUE(UniqueFileName::MoveInto(source, target.Path(), "Shot.png", saved, error)) << error;
    EXPECT_EQ(saved, target / "Shot-2.png");
    EXPECT_EQ(Read(saved), "far away");
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ(target.List().size(), 2u) << "no hidden partial file stays behind";
}

}  // namespace
}  // namespace engine::services
