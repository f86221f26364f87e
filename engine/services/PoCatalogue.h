#pragma once
// A translation catalogue in the gettext PO format, the one translators' tools read and
// write. The phrase key is the msgid (the English text); an empty msgstr, or an entry
// marked fuzzy, is untranslated and shows the English text. Parsing is strict: anything
// malformed, or a file cut off inside an entry, refuses the whole catalogue with the
// file name and line, so a half-read file never shows a half-translated game.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::services {

class PoCatalogue {
public:
    struct Entry {
        std::string msgid;
        std::string msgstr;  // msgstr[0] for a plural entry
        bool fuzzy = false;
        int line = 0;  // of the msgid
    };
    // Why a catalogue was refused: "file:line: message".
    struct Error {
        std::string file;
        int line = 0;  // 0: the file as a whole (it could not be read)
        std::string message;
        std::string ToString() const;
    };

    // Parses PO text; `fileName` only names it in errors.
    static std::optional<PoCatalogue> Parse(const std::string& text, const std::string& fileName, Error* error);
    // Reads and parses a file.
    static std::optional<PoCatalogue> Load(const std::string& path, Error* error);

    // Every entry but the header, in file order.
    const std::vector<Entry>& Entries() const { return _entries; }
    // The header's "Language:" field; empty when there is none.
    const std::string& Language() const { return _language; }
    bool Has(const std::string& msgid) const;
    // msgid -> msgstr for the translated entries (not empty, not fuzzy).
    std::unordered_map<std::string, std::string> Translations() const;

private:
    std::vector<Entry> _entries;
    std::string _language;
};

}  // namespace engine::services
