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
                            "https://example.com:8080/path", "http://127.0.0.1:65535", "https://xn--bcher-kva.de/",
                            "https://example.com."}) {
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
        {"https://user@example.com:8080/path", "user name or password"},
        {"https://user:secret@example.com/", "user name or password"},
        {"https://example.com@evil.example/", "user name or password"},
        {"https://example.com\\@evil.example/", "backslash"},
        {"https://example.com/a\\b", "backslash"},
        {"https://[::1]/", "letters, digits, dots and hyphens"},
        {"https://b\xc3\xbc" "cher.de/", "ASCII form"},
        {"https://exa_mple.com/", "letters, digits"},
        {"https://example..com/", "not a valid name"},
        {"https://.example.com/", "not a valid name"},
        {"https://-example.com/", "not a valid name"},
        {"https://" + std::string(64, 'a') + ".com/", "not a valid name"},
        {"https://example.com:/", "port"},
        {"https://example.com:0/", "port"},
        {"https://example.com:65536/", "port"},
        {"https://example.com:80a/", "port"},
        {"https://:443/", "no host"},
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

TEST_F(WebPageTest, OpensTheSafeFormOfAnAddress) {
    struct Case {
        const char* url;
        const char* safe;
    };
    const Case cases[] = {
        {"HTTPS://Example.COM/Path?Q=A#Top", "https://example.com/Path?Q=A#Top"},  // only scheme and host lowered
        {"http://example.com", "http://example.com"},
        {"https://example.com:8080/a/b?x=1&y=2+3,4:5@6", "https://example.com:8080/a/b?x=1&y=2+3,4:5@6"},
        {"https://example.com/caf\xc3\xa9", "https://example.com/caf%C3%A9"},
        {"https://example.com/$(reboot)`id`;'x'!*", "https://example.com/%24%28reboot%29%60id%60%3B%27x%27%21%2A"},
        {"https://example.com/\"<>{}|^[]", "https://example.com/%22%3C%3E%7B%7D%7C%5E%5B%5D"},
        {"https://example.com/100%25/50%/%zz", "https://example.com/100%25/50%25/%25zz"},
        {"https://example.com/#a#b", "https://example.com/#a%23b"},
        {"https://example.com?q", "https://example.com?q"},
    };
    for (const Case& c : cases) EXPECT_EQ(WebPage::SafeUrl(c.url), c.safe) << c.url;

    std::vector<std::string> opened;
    WebPage::SetOpenerForTests([&](const std::string& url, std::string&) {
        opened.push_back(url);
        return true;
    });
    WebPage::SetBrowserEnabled(true);
    EnvGuard on("STUNTCAR_NO_BROWSER", std::nullopt);
    EXPECT_EQ(WebPage::Open("HTTPS://Example.com/it's"), WebPage::Result::Opened);
    EXPECT_EQ(WebPage::Open("https://user@example.com/"), WebPage::Result::Refused);
    WebPage::SetOpenerForTests([](const std::string&, std::string& error) {
        error = "no browser";
        return false;
    });
    const auto errors = Log::GetCounts().error;
    EXPECT_EQ(WebPage::Open("https://example.com/"), WebPage::Result::Failed);
    EXPECT_EQ(Log::GetCounts().error, errors + 1);
    WebPage::SetOpenerForTests({});
    WebPage::SetBrowserEnabled(false);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/it%27s"});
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
