#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/core/Application.h"
#include "engine/services/Log.h"
#include "game/core/Common.h"

using Tarnwick::Common;
using PowerUpType = Common::PowerUpType;

TEST(Common, PowerUpTypeByRemovedMapsOnlyTheRemovedKinds) {
    const struct {
        PowerUpType in, out;
    } cases[] = {
        {PowerUpType::PartFixRemoved, PowerUpType::PartFix},
        {PowerUpType::BoostRemoved, PowerUpType::Boost},
        {PowerUpType::BoostEnd, PowerUpType::None},
        {PowerUpType::PartFix, PowerUpType::None},
        {PowerUpType::Boost, PowerUpType::None},
        {PowerUpType::None, PowerUpType::None},
        {static_cast<PowerUpType>(99), PowerUpType::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Common::PowerUpTypeByRemoved(c.in), c.out) << "for " << static_cast<int>(c.in);
    }
}

TEST(Common, SavedFileNamesAppendToTheDataFolder) {
    // Both begin with '/' so that folder + name is the path.
    EXPECT_EQ("/data" + Common::FILE_SAVEGAME, "/data/savegame.json");
    EXPECT_EQ("/data" + Common::FILE_GAMESETTINGS, "/data/gamesettings.json");
}

namespace {

class PlatformGuard {
public:
    PlatformGuard()
        : _platform(engine::Application::platform()), _development(engine::Application::isDevelopmentBuild()) {}
    ~PlatformGuard() {
        engine::Application::SetPlatform(_platform);
        engine::Application::SetDevelopmentBuild(_development);
    }

private:
    engine::RuntimePlatform _platform;
    bool _development;
};

}  // namespace

TEST(Common, DebugLogWritesOnPhonesOnlyInDevelopmentBuildsAlwaysOnWindowsAndElsewhereNever) {
    using engine::RuntimePlatform;
    const struct {
        RuntimePlatform platform;
        bool development;
        bool writes;
    } cases[] = {
        {RuntimePlatform::Android, false, false},      {RuntimePlatform::Android, true, true},
        {RuntimePlatform::IPhonePlayer, false, false}, {RuntimePlatform::IPhonePlayer, true, true},
        {RuntimePlatform::WindowsPlayer, false, true}, {RuntimePlatform::WindowsEditor, false, true},
        {RuntimePlatform::LinuxPlayer, false, false},  {RuntimePlatform::LinuxPlayer, true, false},
        {RuntimePlatform::LinuxEditor, true, false},   {RuntimePlatform::OSXPlayer, false, false},
        {RuntimePlatform::OSXEditor, true, false},
    };
    PlatformGuard restore;
    engine::services::Log::SetQuiet(true);
    for (const auto& c : cases) {
        engine::Application::SetPlatform(c.platform);
        engine::Application::SetDevelopmentBuild(c.development);
        const auto before = engine::services::Log::GetCounts().info;
        const std::string line = std::string("debug line on ") + engine::ToString(c.platform);
        Common::DEBUG_LOG(line);
        const auto after = engine::services::Log::GetCounts().info;
        EXPECT_EQ(after - before, c.writes ? 1u : 0u) << line << " development " << c.development;
        if (c.writes) {
            EXPECT_EQ(engine::services::Log::LastLine(), line);
        }
    }
    engine::services::Log::SetQuiet(false);
}

TEST(Common, UrlSettingsTakeOnlyHttpsAddressesFromTheEnvironment) {
    const char* variable = "STUNTCAR_TEST_URL_SETTING";
    const std::string fallback = "https://fallback.example/page";
    const struct {
        std::optional<std::string> value;
        std::string expected;
    } cases[] = {
        {std::nullopt, fallback},
        {"https://example.org/credits", "https://example.org/credits"},
        {"http://example.org", fallback},
        {"file:///etc/passwd", fallback},
        {"https://", fallback},
        {"", fallback},
        {"https://example.org/a b", fallback},
        {" https://example.org", fallback},
        // The opener's own check: its case rules, its refusals, its safe form.
        {"HTTPS://Example.org/Credits", "https://example.org/Credits"},
        {"https://user:secret@example.org/", fallback},
        {"https://example.org\\@evil.example/", fallback},
        {"https://example.org/it's", "https://example.org/it%27s"},
    };
    for (const auto& c : cases) {
        if (c.value) {
            setenv(variable, c.value->c_str(), 1);
        } else {
            unsetenv(variable);
        }
        EXPECT_EQ(Common::UrlSetting(variable, fallback), c.expected) << c.value.value_or("(unset)");
    }
    unsetenv(variable);
}

TEST(Common, UrlDefaultsAreHttpsPages) {
    for (const std::string& url : {Common::URL_HOMEPAGE, Common::URL_PRIVACY, Common::URL_MUSIC}) {
        EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
        EXPECT_GT(url.size(), 8u);
    }
}
