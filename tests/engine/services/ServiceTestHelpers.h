#pragma once
// Helpers for the services tests: a scratch folder removed afterwards, an environment
// variable set for one test, and reading a JSON-lines file back.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/TempFolder.h"
#include <optional>
#include <string>
#include <vector>

namespace engine::services::testing {

class TempFolder : public testsupport::TempFolder {
public:
    TempFolder() : testsupport::TempFolder("stuntcar-test") {}
    // Names of the entries in the folder.
    std::vector<std::string> List() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Path())) names.push_back(entry.path().filename());
        return names;
    }
};

// Sets (or with nullopt unsets) an environment variable until the end of the scope.
class EnvGuard {
public:
    EnvGuard(std::string name, std::optional<std::string> value) : _name(std::move(name)) {
        if (const char* old = std::getenv(_name.c_str())) _old = old;
        if (value) {
            setenv(_name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(_name.c_str());
        }
    }
    ~EnvGuard() {
        if (_old) {
            setenv(_name.c_str(), _old->c_str(), 1);
        } else {
            unsetenv(_name.c_str());
        }
    }
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

private:
    std::string _name;
    std::optional<std::string> _old;
};

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every line of a JSON-lines file, parsed; a line that does not parse fails the test.
inline std::vector<nlohmann::json> ReadJsonLines(const std::string& path) {
    std::vector<nlohmann::json> records;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        try {
            records.push_back(nlohmann::json::parse(line));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "unreadable line in " << path << ": " << line << " (" << e.what() << ")";
        }
    }
    return records;
}

}  // namespace engine::services::testing
