/*
 * Packs bytes in groups of three, writes each group as four characters of six bits, and reverses
 * that. Decode looks characters up in a table built at compile time from the same alphabet that
 * Encode indexes, so the two directions cannot drift apart. Neither function keeps state between
 * calls.
 */
#include "app/Base64.h"

#include <array>
#include <cstdint>

namespace app {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each character's six bits; -1 for a character outside the alphabet.
constexpr std::array<int, 256> Values() {
    std::array<int, 256> values{};
    for (int& v : values) v = -1;
    for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kAlphabet[i])] = i;
    return values;
}
constexpr std::array<int, 256> kValues = Values();

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // Without the unsigned char step a byte above 127 could be sign-extended and spill ones
        // over the rest of the group.
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (left > 1) group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (left > 2) group |= static_cast<unsigned char>(bytes[i + 2]);
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return text;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Padding only at the very end, and only in the last two places.
        const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
        std::uint32_t group = 0;
        for (int k = 0; k < 4; ++k) {
            // A padded place shifts in six zero bits without a lookup, so the real bits still end
            // at the top: "TQ==" has padding 2 and gives the single byte 77.
            if (k >= 4 - padding) {
                group <<= 6;
                continue;
            }
            const int value = kValues[static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)])];
            // '=' has no value in the table either, so one outside the counted padding is refused
            // here.
            if (value < 0) return std::nullopt;
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        bytes += static_cast<char>((group >> 16) & 255);
        if (padding < 2) bytes += static_cast<char>((group >> 8) & 255);
        if (padding < 1) bytes += static_cast<char>(group & 255);
    }
    return bytes;
}

}  // namespace app
