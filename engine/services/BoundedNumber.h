#pragma once
// The one way numbers from outside the program (files, flags, settings) become values:
// the whole text, or the JSON value, must be a number of the expected kind within the
// reader's bounds, checked after conversion to the type the game keeps. Anything else
// is refused with a short reason, which the reader puts after its file and line (or its
// flag). Nothing here throws, wraps round, saturates or reaches a cast out of range.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine::services {

class BoundedNumber {
public:
    // The whole of `text` as a whole number from `min` to `max`, in `base` (10 or 16:
    // digits only, no sign for base 16, no spaces, no "+").
    static std::optional<long long> ParseInteger(std::string_view text, long long min, long long max,
                                                 std::string& why, int base = 10);

    // A JSON number that is whole (also when written "12.0") from `min` to `max`.
    static std::optional<long long> JsonInteger(const nlohmann::json& value, long long min, long long max,
                                                std::string& why);
    // A JSON number from `min` to `max` once it is a float: finite, never infinity from
    // a double beyond float range, never NaN.
    static std::optional<float> JsonFloat(const nlohmann::json& value, float min, float max, std::string& why);
    // The same for a value kept as a double.
    static std::optional<double> JsonDouble(const nlohmann::json& value, double min, double max, std::string& why);
};

}  // namespace engine::services
