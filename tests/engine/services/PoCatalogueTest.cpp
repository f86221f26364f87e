#include "engine/services/PoCatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::services {
namespace {

const char* kHeader =
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Language: de\\n\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n";

TEST(PoCatalogue, ReadsTheEntriesTranslatorsToolsWrite) {
    const std::string text = std::string(kHeader) +
                             "\n# a translator's note\n"
                             "#: game/ui/Menu.cpp:12\n"
                             "msgid \"START\"\n"
                             "msgstr \"LOS\"\n"
                             "\n"
                             "msgid \"\"\n"
                             "\"BEST \"\n"
                             "\"{BestScore}\"\n"
                             "msgstr \"BESTWERT \\\"{BestScore}\\\"\"\n"
                             "\n"
                             "#, fuzzy\n"
                             "msgid \"PAUSE\"\n"
                             "msgstr \"PAUSE?\"\n"
                             "\n"
                             "msgid \"ABOUT\"\n"
                             "msgstr \"\"\n"
                             "\n"
                             "msgctxt \"sound\"\n"
                             "msgid \"ON\"\n"
                             "msgstr \"AN\"\n"
                             "\n"
                             "msgid \"{Count} part\"\n"
                             "msgid_plural \"{Count} parts\"\n"
                             "msgstr[0] \"{Count} Teil\"\n"
                             "msgstr[1] \"{Count} Teile\"\n"
                             "\n"
                             "#~ msgid \"OLD\"\n"
                             "#~ msgstr \"ALT\"\n";
    PoCatalogue::Error error;
    const auto catalogue = PoCatalogue::Parse(text, "de.po", &error);
    ASSERT_TRUE(catalogue) << error.ToString();
    EXPECT_EQ(catalogue->Language(), "de");
    ASSERT_EQ(catalogue->Entries().size(), 6u);
    EXPECT_EQ(catalogue->Entries()[0].line, 8);
    const auto table = catalogue->Translations();
    EXPECT_EQ(table.at("START"), "LOS");
    EXPECT_EQ(table.at("BEST {BestScore}"), "BESTWERT \"{BestScore}\"");
    EXPECT_EQ(table.count("PAUSE"), 0u) << "fuzzy entries are not used";
    EXPECT_EQ(table.count("ABOUT"), 0u) << "an empty msgstr is untranslated";
    EXPECT_TRUE(catalogue->Has("ABOUT"));
    EXPECT_EQ(table.at(std::string("sound\x04ON")), "AN");
    EXPECT_EQ(table.at("{Count} part"), "{Count} Teil");
    EXPECT_FALSE(catalogue->Has("OLD"));
}

TEST(PoCatalogue, RefusesMalformedAndTruncatedFilesNamingTheLine) {
    struct Case {
        const char* name;
        std::string text;
        int line;
        const char* says;
    };
    const std::string h = kHeader;  // four lines
    const std::string plural = h + "\nmsgid \"a part\"\nmsgid_plural \"parts\"\nmsgstr[0] \"a\"\n";
    const std::vector<Case> cases = {
        {"cut inside a string", h + "\nmsgid \"START\"\nmsgstr \"LO", 7, "unterminated string"},
        {"cut after a msgid", h + "\nmsgid \"START\"\nmsgstr \"LOS\"\n\nmsgid \"PAUSE\"\n", 9, "no msgstr"},
        {"msgid without msgstr", h + "\nmsgid \"A\"\nmsgid \"B\"\nmsgstr \"b\"\n", 7, "has no msgstr"},
        {"msgstr without msgid", h + "\nmsgstr \"x\"\n", 6, "without a msgid"},
        {"unknown keyword", h + "\nmsgid \"A\"\nmsgtxt \"a\"\n", 7, "unknown keyword"},
        {"duplicate msgid", h + "\nmsgid \"A\"\nmsgstr \"a\"\n\nmsgid \"A\"\nmsgstr \"b\"\n", 9, "duplicate msgid"},
        {"bad escape", h + "\nmsgid \"A\\q\"\nmsgstr \"a\"\n", 6, "unknown escape"},
        {"text after the string", h + "\nmsgid \"A\" junk\nmsgstr \"a\"\n", 6, "after the closing quote"},
        {"not UTF-8", h + "\nmsgid \"A\"\nmsgstr \"caf\xe9\"\n", 7, "not UTF-8"},
        {"another charset", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n", 1, "UTF-8"},
        {"stray continuation", "\"orphan\"\n", 1, "continues nothing"},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n", 8), 1, "not UTF-8"},
        {"plural form beyond any int", plural + "msgstr[99999999999] \"b\"\n", 9, "out of range"},
        {"plural form beyond any language", plural + "msgstr[100] \"b\"\n", 9, "out of range"},
        {"negative plural form", plural + "msgstr[-1] \"b\"\n", 9, "out of range"},
        {"plural form not a number", plural + "msgstr[1x] \"b\"\n", 9, "not a whole number"},
        {"plural form missing", plural + "msgstr[] \"b\"\n", 9, "not a whole number"},
        {"plural form unclosed", plural + "msgstr[1 \"b\"\n", 9, "malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PoCatalogue::Error error;
        EXPECT_FALSE(PoCatalogue::Parse(c.text, "fr.po", &error));
        EXPECT_EQ(error.file, "fr.po");
        EXPECT_EQ(error.line, c.line) << error.ToString();
        EXPECT_NE(error.message.find(c.says), std::string::npos) << error.ToString();
        EXPECT_EQ(error.ToString().rfind("fr.po:" + std::to_string(c.line) + ": ", 0), 0u);
    }
}

TEST(PoCatalogue, AMissingFileIsRefusedWithItsPath) {
    PoCatalogue::Error error;
    EXPECT_FALSE(PoCatalogue::Load("/nonexistent/stuntcar/de.po", &error));
    EXPECT_EQ(error.file, "/nonexistent/stuntcar/de.po");
    EXPECT_EQ(error.line, 0);
}

}  // namespace
}  // namespace engine::services
