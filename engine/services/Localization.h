#pragma once
// The localization service: which language is selected, the phrase tables (read from
// gettext catalogues, one "<code>.po" per language), listeners told when the selection
// or a phrase's translation changes, an asynchronous start-up, and the log filters of
// its component loggers. A phrase without a translation shows its key, the English
// text. The player's choice can be remembered in the preference store; the start-up
// then takes it, else the system's language when it is offered, else English. One instance per process (Instance()); the engine calls Tick() once
// a frame to advance the start-up. Thread-safe; listeners run on the caller's thread,
// outside the service's lock.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/services/Locale.h"
#include "engine/services/LocalizationInitOperation.h"

namespace engine::services {

class Localization {
public:
    // Messages below a logger's filter are dropped; Off drops all.
    enum class LogLevel { Verbose, Debug, Info, Warning, Error, Off };

    using LocaleChanged = std::function<void(const Locale&)>;
    using PhraseChanged = std::function<void(const std::string& key)>;
    using Table = std::unordered_map<std::string, std::string>;

    struct Settings {
        int initializationTicks = 3;       // Tick() calls until the start-up is done
        bool initializationFails = false;  // the start-up ends as Failed
        // Selected when the start-up succeeds, unless a locale was selected before;
        // empty: the remembered choice (see SetRemembersSelection), else the language of
        // LC_ALL / LC_MESSAGES / LANG, else "en".
        std::string startupLocale;
        std::vector<Locale> locales = DefaultLocales();
    };

    static Localization& Instance();
    // Replaces the process's instance (tests only: references to the old one dangle;
    // operations taken from it stay valid).
    static void ResetForTests(Settings settings);
    static void ResetForTests() { ResetForTests(Settings{}); }

    explicit Localization(Settings settings);

    // English, German, Spanish, French, Italian, Portuguese.
    static std::vector<Locale> DefaultLocales();

    // ---- start-up
    std::shared_ptr<const LocalizationInitOperation> InitializationOperation() const { return _initialization; }
    bool IsInitialized() const { return _initialization->Status() == AsyncOperationStatus::Succeeded; }
    // One frame's worth of start-up work; selects the start-up locale when it succeeds.
    void Tick();

    // ---- locales
    // Nothing until the start-up has selected one or SetSelectedLocale was called.
    std::optional<Locale> SelectedLocale() const;
    // Selects an available locale by code and tells the listeners if it changed; the
    // choice is remembered when SetRemembersSelection(true) was called. An unknown code
    // changes nothing and returns false.
    bool SetSelectedLocale(const std::string& code);
    // Remember the player's choice in the preference store (off by default, so tests and
    // tools leave the user's preferences alone).
    void SetRemembersSelection(bool remember);
    static constexpr const char* SelectedLocalePreference = "localization.selectedLocale";
    std::vector<Locale> AvailableLocales() const;
    std::optional<Locale> GetLocale(const std::string& code) const;

    // Returns an id for RemoveSelectedLocaleChanged. A listener that throws is reported
    // to the crash-report log and the others still run.
    int AddSelectedLocaleChanged(LocaleChanged listener);
    void RemoveSelectedLocaleChanged(int id);

    // ---- texts
    // Replaces the phrases of one locale; listeners hear of every phrase whose text in
    // the selected locale changed.
    void SetTable(const std::string& localeCode, Table table);
    // Sets one phrase's translation (empty: untranslated) and tells the listeners.
    void SetTranslation(const std::string& localeCode, const std::string& key, const std::string& text);

    // What LoadCatalogues did: the languages read and the catalogues refused.
    struct CatalogueReport {
        std::vector<std::string> loaded;  // locale codes
        std::vector<std::string> errors;  // "file:line: message"
    };
    // Reads "<folder>/<code>.po" for every available locale but English (whose texts are
    // the keys). A catalogue that is missing or malformed is refused with its file and
    // line on the error log, and its language shows English.
    CatalogueReport LoadCatalogues(const std::string& folder);
    // The folder of the last LoadCatalogues; empty before.
    std::string CatalogueFolder() const;

    // Returns an id for RemovePhraseChanged; called with the key of each changed phrase.
    int AddPhraseChanged(PhraseChanged listener);
    void RemovePhraseChanged(int id);
    // The selected locale's text for `key`; the key itself when there is none.
    std::string GetLocalizedString(const std::string& key) const;
    // The same with "{0}", "{1}", ... replaced by the arguments (unmatched ones stay).
    std::string GetLocalizedString(const std::string& key, const std::vector<std::string>& arguments) const;

    // ---- loggers
    // The service's eight component loggers.
    static const std::vector<std::string>& ComponentLoggerNames();
    // False (and nothing changes) for an unknown logger name.
    bool SetLoggerFilter(const std::string& loggerName, LogLevel level);
    void SetAllLoggerFilters(LogLevel level);
    LogLevel LoggerFilter(const std::string& loggerName) const;
    // Writes to the debug log if the logger's filter lets the level through; returns
    // whether it did.
    bool LogFrom(const std::string& loggerName, LogLevel level, const std::string& message) const;

private:
    void SelectAndNotify(const Locale& locale);
    // Tells the phrase listeners about each key (outside the lock).
    void NotifyPhrases(const std::vector<std::string>& keys);
    // Keys whose text in the selected locale differs between the two tables.
    std::vector<std::string> ChangedKeys(const std::string& localeCode, const Table& before, const Table& after) const;
    // The configured or environment language if available, else English, else the first.
    std::optional<Locale> StartupLocale() const;

    const Settings _settings;
    std::shared_ptr<LocalizationInitOperation> _initialization;

    mutable std::mutex _mutex;
    std::optional<Locale> _selected;
    std::map<std::string, Table> _tables;
    std::map<int, LocaleChanged> _listeners;
    std::map<int, PhraseChanged> _phraseListeners;
    int _nextListenerId = 1;
    bool _remembersSelection = false;
    std::string _catalogueFolder;
    std::map<std::string, LogLevel> _loggerFilters;
};

}  // namespace engine::services
