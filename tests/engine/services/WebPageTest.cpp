#include "engine/services/WebPage.h"

#include <gtest/gtest.h>

#include "ServiceTestHelpers.h"
#include "engine/services/Log.h"

namespace engine::services {
namespace {

using testing::EnvGuard;

class WebPageTest : public ::testing::Test {
protected:
    // Never start a real browser from the tests.
    void SetUp() override {
        WebPage::SetBrowserEnabled(false);
        Log::SetQuiet(true);
    }
    void TearDown() override { Log::SetQuiet(false); }
};

TEST_F(WebPageTest, AcceptsWebAddresses) {
    for (const char* url : {"http://example.com", "https://example.com/privacy?lang=de#top", "HTTPS://Example.com",
                            "https://user@example.com:8080/path", "https://[::1]/"}) {
        EXPECT_EQ(WebPage::CheckUrl(url), std::nullopt) << url;
        EXPECT_EQ(WebPage::Open(url), WebPage::Result::Suppressed) << url;
    }
}

TEST_F(WebPageTest, RefusesEverythingElseWithAReason) {
    struct Case {
        std::string url;
        std::string reason;
    };
    const Case cases[] = {
        {"", "empty"},
        {"file:///etc/passwd", "http"},
        {"javascript:alert(1)", "http"},
        {"mailto:someone@example.com", "http"},
        {"ftp://example.com", "http"},
        {"--help", "http"},
        {"http:/example.com", "http"},
        {"https://", "no host"},
        {"https:///path", "no host"},
        {"https://user@/path", "no host"},
        {"https://example.com/a\nb", "control character"},
        {std::string("https://example.com/\0x", 21), "control character"},
        {"https://example.com/\x1b[31m", "control character"},
        {"https://example.com/\x7f", "control character"},
        {"https://example.com/a b", "space"},
        {"https://example.com/" + std::string(9000, 'a'), "longer"},
    };
    for (const Case& c : cases) {
        const auto problem = WebPage::CheckUrl(c.url);
        ASSERT_TRUE(problem.has_value()) << c.url;
        EXPECT_NE(problem->find(c.reason), std::string::npos) << c.url << ": " << *problem;
        const auto errors = Log::GetCounts().error;
        EXPECT_EQ(WebPage::Open(c.url), WebPage::Result::Refused) << c.url;
        EXPECT_EQ(Log::GetCounts().error, errors + 1);
    }
}

TEST_F(WebPageTest, RefusalLogEscapesControlCharacters) {
    WebPage::Open("https://example.com/\nforged log line");
    const std::string line = Log::LastLine();
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_NE(line.find("\\x0a"), std::string::npos) << line;
}

TEST_F(WebPageTest, EnvironmentSwitchesTheBrowserOff) {
    WebPage::SetBrowserEnabled(true);
    {
        EnvGuard off("STUNTCAR_NO_BROWSER", "1");
        EXPECT_FALSE(WebPage::BrowserEnabled());
    }
    {
        EnvGuard off("STUNTCAR_NO_BROWSER", std::nullopt);
        EXPECT_TRUE(WebPage::BrowserEnabled());
    }
    WebPage::SetBrowserEnabled(false);
    EXPECT_FALSE(WebPage::BrowserEnabled());
}

}  // namespace
}  // namespace engine::services
