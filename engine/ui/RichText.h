#pragma once
// Reads a text's markup into characters and spans. Understood tags:
//   <link="id">words</link>   a link whose rectangles a pointer can hit (also <link=id>)
//   <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>   a colour for the characters inside
//   <b> </b> <i> </i> <u> </u>   accepted and dropped (the font has one face)
//   <br>   a line break
// Anything else between '<' and '>' is shown as written. Text is UTF-8; a malformed
// byte becomes U+FFFD.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Types.h"

namespace engine::ui {

struct RichTextLink {
    std::string id;
    std::size_t begin = 0;  // first character index
    std::size_t end = 0;    // one past the last character
};

struct RichText {
    std::u32string characters;
    std::vector<std::optional<Color>> colors;  // per character: the <color> in force, if any
    std::vector<RichTextLink> links;           // in order of appearance

    // With `markup` false the text is taken literally.
    static RichText Parse(const std::string& utf8, bool markup = true);
    static std::u32string DecodeUtf8(const std::string& utf8);
    static std::string EncodeUtf8(const std::u32string& text);
};

}  // namespace engine::ui
