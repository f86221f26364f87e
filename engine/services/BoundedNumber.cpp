#include "engine/services/BoundedNumber.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine::services {

namespace {

// Long texts are cut in messages: the reason is for a person reading one line.
constexpr std::size_t kShownLength = 24;

std::string Shown(std::string_view text) {
    if (text.size() <= kShownLength) return "\"" + std::string(text) + "\"";
    return "\"" + std::string(text.substr(0, kShownLength)) + "...\"";
}

template <class T> std::string Range(T min, T max) {
    std::ostringstream out;
    out << "from " << min << " to " << max;
    return out.str();
}

std::string ShownJson(const nlohmann::json& value) {
    return Shown(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace

std::optional<long long> BoundedNumber::ParseInteger(std::string_view text, long long min, long long max,
                                                     std::string& why, int base) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes a minus sign in any base; a hexadecimal field never has one.
    const bool signedText = !text.empty() && text.front() == '-';
    long long value = 0;
    const auto [end, error] = std::from_chars(first, last, value, base);
    if (text.empty() || (signedText && base != 10) || (error != std::errc() && error != std::errc::result_out_of_range) ||
        end != last) {
        why = Shown(text) + (base == 16 ? " is not a hexadecimal number" : " is not a whole number");
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range || value < min || value > max) {
        why = Shown(text) + " is out of range (expected " + Range(min, max) + ")";
        return std::nullopt;
    }
    return value;
}

std::optional<long long> BoundedNumber::JsonInteger(const nlohmann::json& value, long long min, long long max,
                                                    std::string& why) {
    const auto outOfRange = [&]() -> std::optional<long long> {
        why = ShownJson(value) + " is out of range (expected " + Range(min, max) + ")";
        return std::nullopt;
    };
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (max < 0 || number > static_cast<std::uint64_t>(max)) return outOfRange();
        const auto converted = static_cast<long long>(number);
        if (converted < min) return outOfRange();
        return converted;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < min || number > max) return outOfRange();
        return static_cast<long long>(number);
    }
    if (value.is_number_float()) {
        // Another writer may put whole numbers as "12.0"; a fraction is still refused.
        const double number = value.get<double>();
        if (!std::isfinite(number) || number != std::trunc(number)) {
            why = ShownJson(value) + " is not a whole number";
            return std::nullopt;
        }
        // Compared as doubles before any cast: a cast of a double beyond the range of
        // the integer is undefined.
        if (number < static_cast<double>(min) || number > static_cast<double>(max)) return outOfRange();
        return static_cast<long long>(number);
    }
    why = "expected a whole number, found " + std::string(value.is_null() ? "null" : value.type_name());
    return std::nullopt;
}

std::optional<double> BoundedNumber::JsonDouble(const nlohmann::json& value, double min, double max,
                                                std::string& why) {
    if (!value.is_number()) {
        why = "expected a number, found " + std::string(value.type_name());
        return std::nullopt;
    }
    const double number = value.get<double>();
    // NaN fails both comparisons, so it is refused with the out-of-range values.
    if (!(std::isfinite(number) && number >= min && number <= max)) {
        why = ShownJson(value) + " is out of range (expected " + Range(min, max) + ")";
        return std::nullopt;
    }
    return number;
}

std::optional<float> BoundedNumber::JsonFloat(const nlohmann::json& value, float min, float max, std::string& why) {
    // Bounds as doubles first: a double beyond float range has no float value at all.
    const std::optional<double> number = JsonDouble(value, static_cast<double>(min), static_cast<double>(max), why);
    if (!number) return std::nullopt;
    const auto converted = static_cast<float>(*number);
    if (!(std::isfinite(converted) && converted >= min && converted <= max)) {
        why = ShownJson(value) + " is out of range (expected " + Range(min, max) + ")";
        return std::nullopt;
    }
    return converted;
}

}  // namespace engine::services
