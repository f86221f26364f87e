/*
 * Turns the text of a PO file into phrase entries in one pass over its lines, stopping at the
 * first error. Parser builds one entry at a time: a keyword line opens a field, a bare quoted line
 * extends it, and a blank line, a comment or a new msgid or msgctxt after the translation makes
 * Finish store the entry and clear the fields. Parse then checks the charset named in the header
 * and takes the language from it, while Load reads a file and hands its text to Parse.
 */
#include "engine/services/PoCatalogue.h"

#include <sstream>
#include <unordered_set>

#include "engine/services/BoundedNumber.h"
#include "engine/services/FileIO.h"

namespace engine::services {

namespace {

// No language has more plural forms than this (most have two or three).
constexpr long long kMaxPluralForms = 100;

// Stripping the carriage return lets files with CRLF line ends parse like those with LF, since
// std::getline removes only the newline.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Length of the UTF-8 sequence starting at `at`, or 0 when it is not valid UTF-8.
std::size_t Utf8Length(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    if (lead < 0x80) return 1;
    // Lead bytes 0xC0 and 0xC1 could only encode ASCII in overlong form, and those above 0xF4
    // would go past U+10FFFF, so both are refused. For the bytes C3 A9 the lead gives length 2,
    // and A9 passes the continuation test below.
    if ((lead & 0xE0) == 0xC0 && lead >= 0xC2) length = 2;
    else if ((lead & 0xF0) == 0xE0) length = 3;
    else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4) length = 4;
    else return 0;
    // Comes before the loop so that a sequence cut off at the end of the text is refused without
    // reading past it.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    return length;
}

// Holds the entry under construction and the position in the file. It keeps only a reference to
// the text, so the string must outlive the parser. One parser serves one Run: the line count, the
// header mark and the seen keys are not reset.
class Parser {
public:
    Parser(const std::string& text, std::string fileName) : _text(text), _file(std::move(fileName)) {}

    std::optional<PoCatalogue::Error> Run(std::vector<PoCatalogue::Entry>& entries, std::string& header) {
        std::istringstream lines(_text);
        std::string raw;
        while (std::getline(lines, raw)) {
            ++_line;
            if (auto error = CheckUtf8(raw)) return error;
            const std::string line = Trim(raw);
            if (line.empty()) {
                if (auto error = Finish(entries, header)) return error;
                continue;
            }
            if (line[0] == '#') {
                if (auto error = Comment(line, entries, header)) return error;
                continue;
            }
            if (line[0] == '"') {
                // Finish closes the open field, so a quoted line after a blank line is an error
                // and cannot leak into an entry already stored.
                if (_field == Field::None) return Fail("a string continues nothing");
                std::string value;
                if (auto error = Quoted(line, value)) return error;
                Target() += value;
                continue;
            }
            if (auto error = Keyword(line, entries, header)) return error;
        }
        // Tested before the final Finish so that a truncated file gets its own message; Finish
        // would refuse the entry too, but without saying that the file ended.
        if (_hasId && !_hasStr) {
            return Fail("the file ends inside the entry of line " + std::to_string(_idLine) + " (no msgstr)");
        }
        // The last entry may have no blank line after it, so it is stored here.
        return Finish(entries, header);
    }

private:
    enum class Field { None, Context, Id, Plural, Str };

    std::optional<PoCatalogue::Error> Fail(const std::string& message) const {
        return PoCatalogue::Error{_file, _line, message};
    }

    std::optional<PoCatalogue::Error> CheckUtf8(const std::string& raw) const {
        for (std::size_t i = 0; i < raw.size();) {
            const std::size_t length = Utf8Length(raw, i);
            if (length == 0) return Fail("not UTF-8 text");
            i += length;
        }
        return std::nullopt;
    }

    std::optional<PoCatalogue::Error> Comment(const std::string& line, std::vector<PoCatalogue::Entry>& entries,
                                              std::string& header) {
        // A comment after an entry's strings starts the next entry.
        if (_hasStr) {
            if (auto error = Finish(entries, header)) return error;
        }
        // The flags are set after the Finish above, which clears them; in the other order "#,
        // fuzzy" would mark the previous entry and be lost for the one it precedes.
        if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) _fuzzy = true;
        if (line.rfind("#~", 0) == 0) _obsolete = true;  // obsolete entries are kept by tools, never shown
        return std::nullopt;
    }

    std::optional<PoCatalogue::Error> Keyword(const std::string& line, std::vector<PoCatalogue::Entry>& entries,
                                              std::string& header) {
        const auto space = line.find_first_of(" \t");
        if (space == std::string::npos) return Fail("expected a keyword and a string: " + line.substr(0, 40));
        const std::string keyword = line.substr(0, space);
        std::string value;
        if (auto error = Quoted(Trim(line.substr(space)), value)) return error;

        // Either keyword may begin an entry. After a translation it first stores the previous
        // entry, so no blank line is needed between two; while a msgid still waits for its msgstr
        // it is an error, which also forces msgctxt to come before its msgid.
        if (keyword == "msgctxt" || keyword == "msgid") {
            if (_hasStr) {
                if (auto error = Finish(entries, header)) return error;
            } else if (_hasId) {
                return Fail("msgid of line " + std::to_string(_idLine) + " has no msgstr");
            }
            if (keyword == "msgctxt") {
                if (_hasContext) return Fail("a second msgctxt in one entry");
                _hasContext = true;
                _context = value;
                _field = Field::Context;
                return std::nullopt;
            }
            _hasId = true;
            _idLine = _line;
            _id = value;
            _field = Field::Id;
            return std::nullopt;
        }
        if (keyword == "msgid_plural") {
            if (!_hasId || _hasStr || _hasPlural) return Fail("msgid_plural out of place");
            _hasPlural = true;
            // The plural text itself is not kept, only checked for syntax; opening this field
            // sends its continuation lines to the buffer that Target discards.
            _field = Field::Plural;
            return std::nullopt;
        }
        if (keyword == "msgstr" || keyword.rfind("msgstr[", 0) == 0) {
            if (!_hasId) return Fail("msgstr without a msgid");
            const bool indexed = keyword != "msgstr";
            if (indexed != _hasPlural) return Fail(indexed ? "msgstr[n] without msgid_plural" : "plural entry needs msgstr[n]");
            if (indexed) {
                // Also guards the length below: a bare "msgstr[" has 7 characters, so size - 8
                // would wrap around. "msgstr[2]" has 9, so one character is taken from position 7,
                // the "2".
                if (keyword.back() != ']') return Fail("malformed " + keyword.substr(0, 40));
                std::string why;
                const auto index = BoundedNumber::ParseInteger(std::string_view(keyword).substr(7, keyword.size() - 8), 0,
                                                               kMaxPluralForms - 1, why);
                if (!index) return Fail("the plural form of msgstr[...] " + why);
                _field = Field::Str;
                _strIndex = static_cast<int>(*index);
                // Only form 0 becomes the entry's text. The other forms are validated, and any
                // form marks the entry as having a translation.
                if (_strIndex == 0) _str = value;
                _hasStr = true;
                return std::nullopt;
            }
            if (_hasStr) return Fail("a second msgstr in one entry");
            _hasStr = true;
            _str = value;
            _strIndex = 0;
            _field = Field::Str;
            return std::nullopt;
        }
        return Fail("unknown keyword \"" + keyword.substr(0, 20) + "\"");
    }

    // The string that a continuation line extends. A plain msgstr sets _strIndex to 0 and so
    // shares _str with msgstr[0]; text for other plural forms and for msgid_plural goes to a
    // buffer emptied at each use.
    std::string& Target() {
        static std::string ignored;
        switch (_field) {
            case Field::Context: return _context;
            case Field::Id: return _id;
            case Field::Str: return _strIndex == 0 ? _str : (ignored.clear(), ignored);
            default: return (ignored.clear(), ignored);
        }
    }

    // A string in double quotes with C escapes, nothing after it.
    std::optional<PoCatalogue::Error> Quoted(const std::string& text, std::string& value) const {
        if (text.size() < 2 || text.front() != '"') return Fail("expected a string in double quotes");
        value.clear();
        std::size_t i = 1;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '"') break;
            if (c != '\\') {
                value.push_back(c);
                continue;
            }
            // A backslash as the last character leaves i at the end, which the check after the
            // loop reports as an unterminated string.
            if (++i >= text.size()) break;
            switch (text[i]) {
                case 'n': value.push_back('\n'); break;
                case 't': value.push_back('\t'); break;
                case 'r': value.push_back('\r'); break;
                case '"': value.push_back('"'); break;
                case '\\': value.push_back('\\'); break;
                default: return Fail(std::string("unknown escape \\") + text[i]);
            }
        }
        if (i >= text.size()) return Fail("unterminated string");
        // Relies on callers passing trimmed text; otherwise a mere space after the closing quote
        // would be refused.
        if (i + 1 != text.size()) return Fail("text after the closing quote");
        return std::nullopt;
    }

    // Stores the pending entry, if any, and clears the state for the next one. With nothing
    // pending it only resets, so several blank lines in a row are accepted, but a blank line
    // between a msgid and its msgstr is refused.
    std::optional<PoCatalogue::Error> Finish(std::vector<PoCatalogue::Entry>& entries, std::string& header) {
        if (_hasId && !_hasStr) return Fail("msgid of line " + std::to_string(_idLine) + " has no msgstr");
        if (_hasId && !_obsolete) {
            // An empty msgid without a context is the header, whose msgstr holds the fields that
            // Parse reads; it never joins the phrases.
            if (_id.empty() && !_hasContext) {
                if (_sawHeader) return Fail("a second header entry");
                _sawHeader = true;
                header = _str;
            } else {
                // Context-qualified entries are keyed as gettext does: context, EOT, msgid.
                const std::string key = _hasContext ? _context + '\x04' + _id : _id;
                // A context keeps equal texts apart: "Open" alone and "Open" under a context give
                // different keys, so both are accepted.
                if (!_seen.insert(key).second) {
                    // A duplicate is noticed only when its entry ends, by which time _line has
                    // moved on; setting it back makes the error point at the msgid.
                    _line = _idLine;
                    return Fail("duplicate msgid \"" + _id.substr(0, 40) + "\"");
                }
                entries.push_back({key, _str, _fuzzy, _idLine});
            }
        }
        // _seen and _sawHeader are left alone, since duplicates and a second header are judged
        // over the whole file.
        _hasContext = _hasId = _hasPlural = _hasStr = _fuzzy = _obsolete = false;
        _context.clear();
        _id.clear();
        _str.clear();
        _field = Field::None;
        return std::nullopt;
    }

    const std::string& _text;
    const std::string _file;
    int _line = 0;
    Field _field = Field::None;
    bool _hasContext = false, _hasId = false, _hasPlural = false, _hasStr = false;
    bool _fuzzy = false, _obsolete = false, _sawHeader = false;
    int _idLine = 0;
    int _strIndex = 0;
    std::string _context, _id, _str;
    std::unordered_set<std::string> _seen;
};

// A header field such as "Language", or empty.
std::string HeaderField(const std::string& header, const std::string& name) {
    std::istringstream lines(header);
    std::string line;
    while (std::getline(lines, line)) {
        // The colon is part of the match, so "Language" does not pick up a "Language-Team:" line.
        if (line.rfind(name + ":", 0) == 0) return Trim(line.substr(name.size() + 1));
    }
    return {};
}

}  // namespace

std::string PoCatalogue::Error::ToString() const {
    // Gives "de.po:12: unterminated string" for a parse error, and leaves the number out when line
    // is 0.
    return line > 0 ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
}

std::optional<PoCatalogue> PoCatalogue::Parse(const std::string& text, const std::string& fileName, Error* error) {
    PoCatalogue catalogue;
    std::string header;
    Parser parser(text, fileName);
    if (auto failure = parser.Run(catalogue._entries, header)) {
        if (error) *error = *failure;
        return std::nullopt;
    }
    const std::string contentType = HeaderField(header, "Content-Type");
    const auto charset = contentType.find("charset=");
    // A header without a charset is accepted, as every line has already passed the UTF-8 check. In
    // "text/plain; charset=UTF-8" the match is at 12, so the name starts at 20; it is compared in
    // upper case, so "utf-8" passes too.
    if (charset != std::string::npos) {
        std::string name = contentType.substr(charset + 8);
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (name != "UTF-8" && name != "UTF8") {
            if (error) *error = {fileName, 1, "the catalogue must be UTF-8, not " + contentType.substr(charset + 8)};
            return std::nullopt;
        }
    }
    catalogue._language = HeaderField(header, "Language");
    return catalogue;
}

std::optional<PoCatalogue> PoCatalogue::Load(const std::string& path, Error* error) {
    std::string reason;
    const std::optional<std::string> text = FileIO::ReadWholeFile(path, &reason);
    if (!text) {
        if (error) *error = {path, 0, "cannot be read: " + reason};
        return std::nullopt;
    }
    return Parse(*text, path, error);
}

// Also true for fuzzy and untranslated entries. An entry with a context is found only by its
// combined key.
bool PoCatalogue::Has(const std::string& msgid) const {
    for (const Entry& entry : _entries)
        if (entry.msgid == msgid) return true;
    return false;
}

std::unordered_map<std::string, std::string> PoCatalogue::Translations() const {
    std::unordered_map<std::string, std::string> table;
    for (const Entry& entry : _entries) {
        // Leaving these out makes a lookup miss, so that the caller can fall back to the key.
        if (!entry.fuzzy && !entry.msgstr.empty()) table[entry.msgid] = entry.msgstr;
    }
    return table;
}

}  // namespace engine::services
