#include "diary/on_this_day.h"

#include "calendar/recalled_days.h"
#include "diary/diary_file_name.h"
#include "diary/diary_text.h"
#include "storage/open_directory.h"
#include "storage/perceived_characters.h"
#include "storage/text_encoding.h"

namespace diary {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kBlanksAndBreaks = " \t\r\n";
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

std::string_view TrimmedEnd(std::string_view text) {
  const std::size_t last = text.find_last_not_of(kBlanks);
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// Where a cut line ends: at its last blank when that keeps more than half.
std::string_view AtWordEnd(std::string_view cut) {
  const std::size_t blank = cut.find_last_of(kBlanks);
  if (blank != std::string_view::npos && blank > cut.size() / 2) cut = cut.substr(0, blank);
  return TrimmedEnd(cut);
}

// Reads the day's file when it is there; false when there is nothing to list.
// A failed open is the cheap common case: most years have no text that day.
bool ReadRecalledDay(int directoryFd, const std::string& dataDirectory, const calendar::Date& date,
                     DiaryTextBlock& block, RecalledTexts& found) {
  char name[kDiaryNameSize];
  MakeDiaryBareName(date, name);
  // Checks that it is a regular file, as the diary window does.
  const DiaryLoad load = LoadDiaryTextAt(directoryFd, dataDirectory, name, block);
  if (load.status == DiaryReadStatus::Failed) {
    found.unreadable.push_back(load.error);
    return false;
  }
  return load.status == DiaryReadStatus::Read;
}

}  // namespace

std::string FirstLineOf(std::string_view fileText, std::size_t characters) {
  const std::string text = storage::FileTextToUtf8(fileText);
  std::string_view line = text;
  const std::size_t start = line.find_first_not_of(kBlanksAndBreaks);
  if (start == std::string_view::npos) return {};
  line.remove_prefix(start);
  line = TrimmedEnd(line.substr(0, line.find_first_of("\r\n")));
  const std::size_t cut = storage::CharacterCutPoint(line, characters, line.size());
  if (cut >= line.size()) return std::string(line);
  return std::string(AtWordEnd(line.substr(0, cut))) + std::string(kEllipsis);
}

Notice LeaveTypedTextNotice(const calendar::Date& recalled) {
  return {
      "Diary Entry",
      "What you typed is not saved. Show " + std::to_string(recalled.year) + "'s day and leave it?",
      NoticeIcon::Question};
}

RecalledTexts RecallDiaryTexts(const std::string& dataDirectory, const calendar::Date& day,
                               DiaryTextBlock& block) {
  RecalledTexts found;
  const storage::OpenDirectory directory(dataDirectory);
  if (directory.fd() < 0) {
    // No data directory is no diary; one that cannot be opened is told.
    if (std::string why = directory.unreadable(); !why.empty()) found.unreadable.push_back(why);
    return found;
  }
  calendar::ForEachRecalledDay(day, [&](const calendar::Date& date) {
    if (!ReadRecalledDay(directory.fd(), dataDirectory, date, block, found)) return;
    std::string line = FirstLineOf(DiaryText(block));
    if (line.empty()) return;
    found.days.push_back({date, calendar::RecalledDayLabel(date, day) + ": " + line});
  });
  return found;
}

}  // namespace diary
