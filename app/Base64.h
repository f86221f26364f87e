#pragma once
// Bytes as plain ASCII text and back (RFC 4648 base64 with padding), so that a replay's
// header can carry a saved file whatever bytes it holds: JSON text must be UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace app {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Nothing when `text` is not base64 of this alphabet with whole groups of four.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace app
