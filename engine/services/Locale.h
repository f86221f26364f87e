#pragma once
// A language the game's texts are available in.

#include <string>

namespace engine::services {

struct Locale {
    std::string code;  // language code, "en", "de", ...
    std::string name;  // English name of the language, "German"

    bool operator==(const Locale& other) const = default;
};

}  // namespace engine::services
