#pragma once
// The localization service: which language is selected, the phrase tables, listeners
// told when the selection changes, an asynchronous start-up, and the log filters of its
// component loggers. One instance per process (Instance()); the engine calls Tick() once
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
    using Table = std::unordered_map<std::string, std::string>;

    struct Settings {
        int initializationTicks = 3;       // Tick() calls until the start-up is done
        bool initializationFails = false;  // the start-up ends as Failed
        // Selected when the start-up succeeds, unless a locale was selected before;
        // empty: the language of LC_ALL / LC_MESSAGES / LANG, else "en".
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
    // Selects an available locale by code and tells the listeners if it changed.
    // An unknown code changes nothing and returns false.
    bool SetSelectedLocale(const std::string& code);
    std::vector<Locale> AvailableLocales() const;
    std::optional<Locale> GetLocale(const std::string& code) const;

    // Returns an id for RemoveSelectedLocaleChanged. A listener that throws is reported
    // to the crash-report log and the others still run.
    int AddSelectedLocaleChanged(LocaleChanged listener);
    void RemoveSelectedLocaleChanged(int id);

    // ---- texts
    // Replaces the phrases of one locale.
    void SetTable(const std::string& localeCode, Table table);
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
    // The configured or environment language if available, else English, else the first.
    std::optional<Locale> StartupLocale() const;

    const Settings _settings;
    std::shared_ptr<LocalizationInitOperation> _initialization;

    mutable std::mutex _mutex;
    std::optional<Locale> _selected;
    std::map<std::string, Table> _tables;
    std::map<int, LocaleChanged> _listeners;
    int _nextListenerId = 1;
    std::map<std::string, LogLevel> _loggerFilters;
};

}  // namespace engine::services
