/*
 * Holds the game's language choice and its translated texts behind one lazily created instance.
 * Tick() drives the start-up operation and, once it succeeds, picks a start-up locale unless one
 * has been chosen already. Tables map an English key to its translation per locale code; lookups
 * read the selected locale's table and fall back to the key itself. Changing the locale or a text
 * of the selected locale calls the registered listeners. The mutable state is guarded by _mutex,
 * which is released before listeners, preferences or the loggers are called, so a listener may
 * call back into this class.
 */
#include "engine/services/Localization.h"

#include <cstdlib>

#include "engine/services/BoundedNumber.h"
#include "engine/services/CrashReport.h"
#include "engine/services/Log.h"
#include "engine/services/PoCatalogue.h"
#include "engine/services/Preferences.h"

namespace engine::services {

namespace {
std::mutex g_instanceMutex;
// Guarded by g_instanceMutex and empty until Instance() is first called or ResetForTests() fills
// it.
std::unique_ptr<Localization> g_instance;

// "de_DE.UTF-8" -> "de"; "C" and "POSIX" say nothing about a language.
std::string LanguageFromEnvironment() {
    // The first variable that is set and not empty decides, so LC_ALL=C with LANG=de_DE gives no
    // language rather than "de". In "de_DE.UTF-8" the first of "_.@" is at index 2, leaving "de";
    // a plain "de" has no separator and is kept whole.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string text(value);
        if (text == "C" || text == "POSIX" || text.rfind("C.", 0) == 0) return {};
        const auto end = text.find_first_of("_.@");
        return text.substr(0, end);
    }
    return {};
}

const char* LevelName(Localization::LogLevel level) {
    switch (level) {
        case Localization::LogLevel::Verbose: return "verbose";
        case Localization::LogLevel::Debug: return "debug";
        case Localization::LogLevel::Info: return "info";
        case Localization::LogLevel::Warning: return "warning";
        case Localization::LogLevel::Error: return "error";
        case Localization::LogLevel::Off: return "off";
    }
    return "?";
}
}  // namespace

// The constructor runs with g_instanceMutex held, so nothing it calls may come back to Instance():
// that would lock the same mutex twice.
Localization& Localization::Instance() {
    std::lock_guard lock(g_instanceMutex);
    if (!g_instance) g_instance = std::make_unique<Localization>(Settings{});
    return *g_instance;
}

// Destroys the old instance, so a reference obtained earlier from Instance() must not be used
// afterwards. The new one is built before the lock is taken, which keeps its constructor outside
// g_instanceMutex.
void Localization::ResetForTests(Settings settings) {
    auto fresh = std::make_unique<Localization>(std::move(settings));
    std::lock_guard lock(g_instanceMutex);
    g_instance = std::move(fresh);
}

// The codes double as catalogue file names: LoadCatalogues() looks for "de" in "de.po".
std::vector<Locale> Localization::DefaultLocales() {
    return {{"en", "English"}, {"de", "German"},  {"es", "Spanish"},
            {"fr", "French"},  {"it", "Italian"}, {"pt", "Portuguese"}};
}

const std::vector<std::string>& Localization::ComponentLoggerNames() {
    static const std::vector<std::string> names = {
        "LocalizationService",   "LocaleDatabase",          "StandaloneTranslationSource",
        "TextLocalizer",         "TextMeshLocalizer",       "ImageSpriteLocalizer",
        "ImageTransformLocalizer", "AudioClipLocalizer",
    };
    return names;
}

Localization::Localization(Settings settings)
    : _settings(std::move(settings)),
      _initialization(std::make_shared<LocalizationInitOperation>(_settings.initializationTicks,
                                                                  _settings.initializationFails)) {
    // These entries are also the full list of loggers that can be filtered: SetLoggerFilter() adds
    // no new names.
    for (const std::string& name : ComponentLoggerNames()) _loggerFilters[name] = LogLevel::Warning;
    // A start-up of zero ticks is done at once; nobody can be listening yet.
    if (IsInitialized()) _selected = StartupLocale();
}

// Tries the sources in order and takes the first that names an available locale: the remembered
// choice, the environment, "en", then the first locale in the settings. A startupLocale in the
// settings replaces the first two, so an unknown code there goes straight to "en". Returns nothing
// only when the settings list no locales.
std::optional<Locale> Localization::StartupLocale() const {
    std::optional<Locale> locale;
    if (!_settings.startupLocale.empty()) {
        locale = GetLocale(_settings.startupLocale);
    } else {
        bool remembers = false;
        {
            std::lock_guard lock(_mutex);
            remembers = _remembersSelection;
        }
        if (remembers) {
            if (const std::optional<std::string> saved = Preferences::GetString(SelectedLocalePreference))
                locale = GetLocale(*saved);
        }
        if (!locale) locale = GetLocale(LanguageFromEnvironment());
    }
    if (!locale) locale = GetLocale("en");
    if (!locale && !_settings.locales.empty()) locale = _settings.locales.front();
    return locale;
}

// Does nothing until Advance() returns true. A failed start-up is logged and selects no locale, so
// lookups go on returning their keys unless SetSelectedLocale() is called.
void Localization::Tick() {
    if (!_initialization->Advance()) return;
    if (_initialization->Status() != AsyncOperationStatus::Succeeded) {
        LogFrom("LocalizationService", LogLevel::Error, "initialisation failed");
        return;
    }
    {
        std::lock_guard lock(_mutex);
        if (_selected) return;  // chosen before the start-up finished: keep it
    }
    if (const std::optional<Locale> locale = StartupLocale()) SelectAndNotify(*locale);
}

std::optional<Locale> Localization::SelectedLocale() const {
    std::lock_guard lock(_mutex);
    return _selected;
}

// Returns false only for an unknown code, which leaves the selection as it was. Choosing the
// current locale again returns true without calling listeners, but still stores the code when
// selections are remembered.
bool Localization::SetSelectedLocale(const std::string& code) {
    const std::optional<Locale> locale = GetLocale(code);
    if (!locale) {
        LogFrom("LocalizationService", LogLevel::Warning, "unknown locale \"" + code + "\"");
        return false;
    }
    SelectAndNotify(*locale);
    bool remember = false;
    {
        std::lock_guard lock(_mutex);
        remember = _remembersSelection;
    }
    if (remember) Preferences::SetString(SelectedLocalePreference, locale->code);
    return true;
}

void Localization::SetRemembersSelection(bool remember) {
    std::lock_guard lock(_mutex);
    _remembersSelection = remember;
}

void Localization::SelectAndNotify(const Locale& locale) {
    std::vector<LocaleChanged> listeners;
    {
        std::lock_guard lock(_mutex);
        // An empty _selected differs from every locale, so the first selection always gets past
        // this check.
        if (_selected == locale) return;
        _selected = locale;
        // Copied so that the calls below run without the lock and a listener can add or remove
        // listeners without disturbing this loop.
        for (const auto& [id, listener] : _listeners) listeners.push_back(listener);
    }
    for (const LocaleChanged& listener : listeners) {
        try {
            listener(locale);
        } catch (...) {
            // Caught per listener, so one that throws does not keep the rest from hearing of the
            // change.
            CrashReport::LogException(std::current_exception(), "selected-locale listener");
        }
    }
}

std::vector<Locale> Localization::AvailableLocales() const { return _settings.locales; }

std::optional<Locale> Localization::GetLocale(const std::string& code) const {
    for (const Locale& locale : _settings.locales) {
        if (locale.code == code) return locale;
    }
    return std::nullopt;
}

int Localization::AddSelectedLocaleChanged(LocaleChanged listener) {
    std::lock_guard lock(_mutex);
    // The counter is shared with the phrase listeners, so an id belongs to one of the two lists
    // and does nothing when passed to the other's remove method.
    const int id = _nextListenerId++;
    _listeners.emplace(id, std::move(listener));
    return id;
}

void Localization::RemoveSelectedLocaleChanged(int id) {
    std::lock_guard lock(_mutex);
    _listeners.erase(id);
}

void Localization::SetTable(const std::string& localeCode, Table table) {
    std::vector<std::string> changed;
    {
        std::lock_guard lock(_mutex);
        Table& current = _tables[localeCode];
        // The comparison has to come before the move, which overwrites the old table and empties
        // the new one.
        changed = ChangedKeys(localeCode, current, table);
        current = std::move(table);
    }
    NotifyPhrases(changed);
}

// An empty text removes the entry, so the key is shown again. A missing entry counts as empty, so
// clearing a key that has none changes nothing and notifies nobody.
void Localization::SetTranslation(const std::string& localeCode, const std::string& key, const std::string& text) {
    std::vector<std::string> changed;
    {
        std::lock_guard lock(_mutex);
        Table& table = _tables[localeCode];
        const auto found = table.find(key);
        const std::string before = found == table.end() ? std::string() : found->second;
        if (before == text) return;
        if (text.empty()) {
            table.erase(key);
        } else {
            table[key] = text;
        }
        if (_selected && _selected->code == localeCode) changed.push_back(key);
    }
    NotifyPhrases(changed);
}

// Reads _selected without locking, so the caller must hold _mutex. A locale that is not selected
// yields no keys, as none of its texts are on show. Going from {a:1, b:2} to {b:3, c:4}, the first
// loop reports b and c and the second reports a.
std::vector<std::string> Localization::ChangedKeys(const std::string& localeCode, const Table& before,
                                                   const Table& after) const {
    std::vector<std::string> changed;
    if (!_selected || _selected->code != localeCode) return changed;
    for (const auto& [key, text] : after) {
        const auto old = before.find(key);
        if (old == before.end() || old->second != text) changed.push_back(key);
    }
    for (const auto& [key, text] : before) {
        if (!after.count(key)) changed.push_back(key);
    }
    return changed;
}

// Handles each locale on its own, so one refused catalogue does not stop the others. A header with
// no language is accepted; one naming another language is refused through the same path as a
// failed load.
Localization::CatalogueReport Localization::LoadCatalogues(const std::string& folder) {
    CatalogueReport report;
    for (const Locale& locale : AvailableLocales()) {
        if (locale.code == "en") continue;  // the keys are the English texts
        const std::string path = folder + "/" + locale.code + ".po";
        PoCatalogue::Error error;
        std::optional<PoCatalogue> catalogue = PoCatalogue::Load(path, &error);
        if (catalogue && !catalogue->Language().empty() && catalogue->Language() != locale.code) {
            error = {path, 1, "the header says Language: " + catalogue->Language() + ", expected " + locale.code};
            catalogue.reset();
        }
        if (!catalogue) {
            report.errors.push_back(error.ToString());
            // Always on the error log: the loggers' filters are for the service's chatter.
            Log::Error("localization: catalogue refused: " + error.ToString() + " (" + locale.name + " shows English)");
            // Drops texts from an earlier load too, so the language falls back to its keys as the
            // log line says.
            SetTable(locale.code, {});
            continue;
        }
        SetTable(locale.code, catalogue->Translations());
        report.loaded.push_back(locale.code);
    }
    // Locked only now because SetTable() above takes _mutex itself. The folder is remembered even
    // when catalogues were refused.
    std::lock_guard lock(_mutex);
    _catalogueFolder = folder;
    return report;
}

std::string Localization::CatalogueFolder() const {
    std::lock_guard lock(_mutex);
    return _catalogueFolder;
}

int Localization::AddPhraseChanged(PhraseChanged listener) {
    std::lock_guard lock(_mutex);
    const int id = _nextListenerId++;
    _phraseListeners.emplace(id, std::move(listener));
    return id;
}

void Localization::RemovePhraseChanged(int id) {
    std::lock_guard lock(_mutex);
    _phraseListeners.erase(id);
}

// Calls every listener for the first key, then for the next. The copy carries the ids so that each
// call can first check that its listener is still registered; one added during the round is not
// called until the next change. Must be called without _mutex held.
void Localization::NotifyPhrases(const std::vector<std::string>& keys) {
    if (keys.empty()) return;
    std::vector<std::pair<int, PhraseChanged>> listeners;
    {
        std::lock_guard lock(_mutex);
        listeners.assign(_phraseListeners.begin(), _phraseListeners.end());
    }
    for (const std::string& key : keys) {
        for (const auto& [id, listener] : listeners) {
            {
                std::lock_guard lock(_mutex);
                if (!_phraseListeners.count(id)) continue;  // removed by an earlier call
            }
            try {
                listener(key);
            } catch (...) {
                CrashReport::LogException(std::current_exception(), "phrase-changed listener");
            }
        }
    }
}

std::string Localization::GetLocalizedString(const std::string& key) const {
    std::lock_guard lock(_mutex);
    if (!_selected) return key;
    const auto table = _tables.find(_selected->code);
    if (table == _tables.end()) return key;
    const auto text = table->second.find(key);
    // An empty translation would leave an empty label: the English key reads better.
    return text == table->second.end() || text->second.empty() ? key : text->second;
}

// Replaces "{N}" with the argument at index N, counted from 0. With the single argument "Ann",
// "{0} {1}" becomes "Ann {1}", since 1 is out of range. Inserted text is not scanned again, so
// braces inside an argument stay as they are.
std::string Localization::GetLocalizedString(const std::string& key, const std::vector<std::string>& arguments) const {
    std::string text = GetLocalizedString(key);
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            const std::size_t close = text.find('}', i + 1);
            std::string notAnIndex;
            // The empty case is tested first because the upper bound, size() - 1, would be -1.
            // When the braces hold no index, only the "{" is copied and scanning resumes right
            // after it, so "{a {0}}" still becomes "{a Ann}".
            const auto index =
                close == std::string::npos || arguments.empty()
                    ? std::nullopt
                    : BoundedNumber::ParseInteger(std::string_view(text).substr(i + 1, close - i - 1), 0,
                                                  static_cast<long long>(arguments.size()) - 1, notAnIndex);
            if (index) {
                // Anything else in braces is the text's own, shown as it is.
                result += arguments[static_cast<std::size_t>(*index)];
                // Lands on the closing brace, which the loop's own increment then steps over.
                i = close;
                continue;
            }
        }
        result.push_back(text[i]);
    }
    return result;
}

bool Localization::SetLoggerFilter(const std::string& loggerName, LogLevel level) {
    std::lock_guard lock(_mutex);
    const auto found = _loggerFilters.find(loggerName);
    if (found == _loggerFilters.end()) return false;
    found->second = level;
    return true;
}

void Localization::SetAllLoggerFilters(LogLevel level) {
    std::lock_guard lock(_mutex);
    for (auto& [name, filter] : _loggerFilters) filter = level;
}

Localization::LogLevel Localization::LoggerFilter(const std::string& loggerName) const {
    std::lock_guard lock(_mutex);
    const auto found = _loggerFilters.find(loggerName);
    // Off for an unknown name makes LogFrom() drop its messages.
    return found == _loggerFilters.end() ? LogLevel::Off : found->second;
}

// Returns whether the message was passed on. The comparison relies on the levels rising in
// severity with Off the highest: at the initial Warning filter an Info message is dropped and an
// Error is written. LoggerFilter() takes _mutex, so call this without holding it.
bool Localization::LogFrom(const std::string& loggerName, LogLevel level, const std::string& message) const {
    if (level == LogLevel::Off || level < LoggerFilter(loggerName)) return false;
    const std::string line = "localization " + loggerName + " [" + LevelName(level) + "]: " + message;
    if (level >= LogLevel::Error) {
        Log::Error(line);
    } else if (level == LogLevel::Warning) {
        Log::Warning(line);
    } else {
        Log::Info(line);
    }
    return true;
}

}  // namespace engine::services
