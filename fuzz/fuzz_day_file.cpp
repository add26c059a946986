// Any bytes as a day file: both ways of reading must give the same text and
// the same report and stay inside their stores, and a text read whole (at
// most 63,999 bytes, no zero byte) must be saved back byte for byte.
// Inputs are also stretched, by repeating them, to the lengths around the
// 32,000-byte read and the 63,999-byte limit, where the block reading turns.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "diary/diary_file_name.h"
#include "diary/diary_text.h"
#include "fuzz/fuzz_support.h"
#include "storage/text_encoding.h"

using namespace diary;

namespace {

using fuzzing::Check;

const std::string& DataDirectory() { return fuzzing::ScratchFolder("day"); }

std::string ReadBack(const std::string& path, bool& exists) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  exists = static_cast<bool>(in);
  if (!exists) return {};
  std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Check(static_cast<bool>(in));
  return bytes;
}

void CheckDayFile(std::string_view file) {
  static auto buffer = std::make_unique<DiaryTextBuffer>();
  static auto block = std::make_unique<DiaryTextBlock>();
  const std::string path = MakeDiaryFileName(DataDirectory(), {1995, 1, 5});
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    Check(static_cast<bool>(out));
  }

  // Dirty stores, so a missing terminator would show.
  std::memset(buffer->text, 0x5a, sizeof buffer->text);
  std::memset(block->text, 0x5a, sizeof block->text);
  const DiaryLoad chars = LoadDiaryText(path, *buffer);
  const DiaryLoad blocks = LoadDiaryText(path, *block);
  Check(chars.status == DiaryReadStatus::Read && blocks.status == DiaryReadStatus::Read);

  const bool whole = file.size() <= static_cast<std::size_t>(kLongestDiaryText) &&
                     file.find('\0') == std::string_view::npos;
  const std::string_view expected =
      file.substr(0, std::min(file.find('\0'), static_cast<std::size_t>(kLongestDiaryText)));
  for (const DiaryLoad* load : {&chars, &blocks}) {
    Check(load->shortened == !whole);
    Check(load->fileSize == static_cast<int64_t>(file.size()));
    Check(load->length == static_cast<int32_t>(expected.size()));
  }
  Check(DiaryText(*buffer) == expected);
  Check(DiaryText(*block) == expected);
  Check(block->text[expected.size()] == '\0');

  // Unedited save of what the window was given.
  const DiarySave save = SaveDiaryText(path, *buffer);
  Check(save.ok);
  bool exists = false;
  const std::string saved = ReadBack(path, exists);
  Check(saved == expected);
  Check(exists == !expected.empty());  // never a zero-byte file
  if (whole) Check(saved == file);

  // An edited save of the text as the window shows it reads back the same,
  // whichever encoding the save picks.
  const std::string shown = storage::FileTextToUtf8(expected);
  if (storage::IsValidUtf8(shown)) {
    Check(storage::FileTextToUtf8(storage::Utf8ToFileText(shown)) == shown);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckDayFile(bytes);
  if (size == 0) return 0;
  // One stretched copy per input, its length picked by the first byte.
  static constexpr std::size_t kLengths[] = {31999, 32000, 32001, 63998,
                                             63999, 64000, 64001, 70000};
  const std::size_t length = kLengths[data[0] % std::size(kLengths)];
  // Doubling, so a one-byte input does not take 70,000 appends.
  std::string stretched(bytes);
  stretched.reserve(2 * length);
  while (stretched.size() < length) stretched.append(stretched);
  stretched.resize(length);
  CheckDayFile(stretched);
  return 0;
}
