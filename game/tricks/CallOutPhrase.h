#pragma once
// What a stunt call-out says, as a phrase to translate and the numbers in it. The
// announcers publish the English text with its numbers written in ("LOOPING AROUND X2");
// the panels read it back here into its phrase ("LOOPING AROUND X{Turns}") and fields,
// so every language keeps the number where its own wording puts it. A text that fills
// none of the numbered phrases is a phrase of its own ("sweet").

#include <map>
#include <string>
#include <vector>

namespace Tarnwick::Localization {
class TextLocalizer;
}

namespace Tarnwick::UI::Tricks {

class CallOutPhrase {
public:
    std::string phrase;                         // the English phrase key
    std::map<std::string, std::string> fields;  // value of each "{Name}" in the phrase

    // The call-out a published text says. A numbered phrase matches when the text is
    // its words with a number (digits, maybe one decimal point) in place of its field.
    static CallOutPhrase Read(const std::string& text);
    // Every phrase the stunt call-outs say, numbered ones with their fields unfilled.
    static const std::vector<std::string>& Phrases();

    // Makes the localizer show this call-out (and follow language changes).
    void ApplyTo(Localization::TextLocalizer& localizer) const;
};

}  // namespace Tarnwick::UI::Tricks
