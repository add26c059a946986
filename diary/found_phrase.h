#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

#include "diary/search_options.h"

namespace diary {

// A stretch of the text the diary window shows for a day: byte offsets
// [begin, end) into its UTF-8 (storage::FileTextToUtf8 of the file's bytes).
struct PhraseSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Where the day file's bytes first hold one of the search's phrases (the
// earlier of the two, whether the search wanted both or either), matched as
// the search matches them: in the file's own encoding, capitals counting.
// Nothing when neither occurs; an empty phrase marks nothing.
std::optional<PhraseSpan> FirstPhraseSpan(const SearchOptions& options, std::string_view fileText);

}  // namespace diary
