/*
 * Reads marked-up UTF-8 into code points, a colour slot for each of them, and link ranges counted
 * in code points rather than bytes. Parse walks the bytes once, gathering plain text into runs; at
 * a tag it decodes the pending run with DecodeUtf8 before letting the tag change the colour or
 * link state. EncodeUtf8 is the way back, for callers that need a slice of the characters as a
 * string.
 */
#include "engine/ui/RichText.h"

#include <cctype>

#include "engine/services/BoundedNumber.h"

namespace engine::ui {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Quotes round the value are optional. For example #FF8000 gives 1, 128/255 (about 0.502) and 0,
// and alpha keeps its preset 1 because only six digits were given. An empty result makes Parse
// show the tag as written.
std::optional<Color> ParseHexColor(const std::string& value) {
    std::string hex = value;
    if (!hex.empty() && hex.front() == '"' && hex.back() == '"' && hex.size() >= 2) hex = hex.substr(1, hex.size() - 2);
    if (hex.empty() || hex[0] != '#') return std::nullopt;
    hex = hex.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        std::string why;
        const auto value = engine::services::BoundedNumber::ParseInteger(std::string_view(hex).substr(i, 2), 0, 255, why, 16);
        if (!value) return std::nullopt;
        channels[i / 2] = static_cast<float>(*value) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for negative values, which UTF-8 bytes from 0x80 up
    // become where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// The lead byte tells how many continuation bytes follow, and each of those adds six bits. For E2
// 82 AC, cp goes 0x2, 0x82, 0x20AC.
std::u32string RichText::DecodeUtf8(const std::string& utf8) {
    std::u32string out;
    // Enough for the worst case, since every code point pushed uses up at least one byte.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            // A continuation byte with no lead before it, or a byte from 0xF8 up, cannot start a
            // character.
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + static_cast<std::size_t>(k) >= utf8.size()) {
                ok = false;
                break;
            }
            const unsigned char cc = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(kReplacement);
            // Step past the lead byte only, so the byte that broke the sequence is read again as a
            // possible start: E2 41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string RichText::EncodeUtf8(const std::u32string& text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// For example a<color=#FF0000>b</color> gives the characters "ab", with no colour for the first
// and red for the second.
RichText RichText::Parse(const std::string& utf8, bool markup) {
    RichText result;
    std::vector<Color> colorStack;
    // The link being read, as an index into result.links; npos outside links. A plain
    // index rather than an optional: g++ 12 misreads the optional as maybe uninitialized.
    constexpr std::size_t kNoLink = std::string::npos;
    std::size_t openLink = kNoLink;
    // The one place that adds characters, which keeps colors the same length as characters. The
    // colour is taken from the top of the stack at the moment of the call, so text must be
    // appended before a tag changes the stack.
    auto append = [&](const std::string& piece) {
        for (char32_t cp : DecodeUtf8(piece)) {
            result.characters.push_back(cp);
            result.colors.push_back(colorStack.empty() ? std::nullopt : std::optional<Color>(colorStack.back()));
        }
    };
    std::size_t i = 0;
    std::string plain;
    while (i < utf8.size()) {
        // A '<' with no '>' after it is plain text. Searching bytes works here because neither
        // sign can occur inside a multi-byte UTF-8 sequence.
        const std::size_t close = markup && utf8[i] == '<' ? utf8.find('>', i) : std::string::npos;
        if (close == std::string::npos) {
            plain.push_back(utf8[i++]);
            continue;
        }
        const std::string tag = utf8.substr(i + 1, close - i - 1);
        const std::string lower = Lower(tag);
        bool known = true;
        // The run before the tag goes in first: it belongs to the old colour, and link limits are
        // read from characters.size().
        append(plain);
        plain.clear();
        if (lower.rfind("link=", 0) == 0) {
            // Cut from tag, not lower, so that the id keeps its case.
            std::string id = tag.substr(5);
            if (id.size() >= 2 && id.front() == '"' && id.back() == '"') id = id.substr(1, id.size() - 2);
            // Links do not nest; a new one ends the one still open.
            if (openLink != kNoLink) result.links[openLink].end = result.characters.size();
            result.links.push_back(RichTextLink{id, result.characters.size(), result.characters.size()});
            openLink = result.links.size() - 1;
        } else if (lower == "/link") {
            if (openLink != kNoLink) result.links[openLink].end = result.characters.size();
            openLink = kNoLink;
        } else if (lower.rfind("color=", 0) == 0) {
            if (auto c = ParseHexColor(tag.substr(6))) {
                colorStack.push_back(*c);
            } else {
                known = false;
            }
        } else if (lower == "/color") {
            // A closing tag with nothing open is dropped without being shown.
            if (!colorStack.empty()) colorStack.pop_back();
        } else if (lower == "b" || lower == "/b" || lower == "i" || lower == "/i" || lower == "u" || lower == "/u") {
        } else if (lower == "br" || lower == "br/") {
            append("\n");
        } else {
            known = false;
        }
        // An unknown tag is put back with its brackets, in the colour in force.
        if (!known) append(utf8.substr(i, close - i + 1));
        i = close + 1;
    }
    append(plain);
    // A link that was not closed runs to the end of the text.
    if (openLink != kNoLink) result.links[openLink].end = result.characters.size();
    return result;
}

}  // namespace engine::ui
