#pragma once
#include <cstddef>
#include <string_view>

namespace storage {

// Counting as a person counts: user-perceived characters (extended grapheme
// clusters), so "e" with a combining accent, a flag or a family emoji is one.
// Texts are UTF-8; an invalid byte counts as a character of its own.

std::size_t CountCharacters(std::string_view utf8);

// The byte length of the longest prefix of utf8 that holds at most
// `characters` characters and at most maxBytes bytes, never splitting one.
std::size_t CharacterCutPoint(std::string_view utf8, std::size_t characters,
                              std::size_t maxBytes);

}  // namespace storage
