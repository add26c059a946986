#include "storage/data_files.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "storage/data_file_names.h"

namespace storage {

namespace {

bool ReadNumber(std::string_view digits, int& value) {
  if (digits.empty()) return false;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() && end == digits.data() + digits.size();
}

// "MN19953.MDB": a four-digit year, then the month without padding; the name
// must be the very one the program gives that month.
bool ReadMonthName(std::string_view name, calendar::YearMonth& month) {
  if (!name.starts_with("MN") || !name.ends_with(storage::kMonthFileEnding)) return false;
  const std::string_view digits =
      name.substr(2, name.size() - 2 - storage::kMonthFileEnding.size());
  if (digits.size() < 5 || digits.size() > 6) return false;
  if (!ReadNumber(digits.substr(0, 4), month.year) || !ReadNumber(digits.substr(4), month.month))
    return false;
  return calendar::IsCalendarDate(calendar::Date{month.year, month.month, 1}) &&
         storage::MonthFileBareName(month) == name;
}

bool ReadDayName(std::string_view name, calendar::Date& day) {
  if (name.size() != 8 + storage::kDayFileEnding.size() || !name.ends_with(storage::kDayFileEnding))
    return false;
  if (!ReadNumber(name.substr(0, 4), day.year) || !ReadNumber(name.substr(4, 2), day.month) ||
      !ReadNumber(name.substr(6, 2), day.day)) {
    return false;
  }
  return calendar::IsCalendarDate(day);
}

}  // namespace

DataFiles ListDataFiles(const std::string& dataDirectory) {
  DataFiles files;
  std::error_code error;
  for (std::filesystem::directory_iterator it(dataDirectory, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = it->path().filename().string();
    calendar::YearMonth month;
    calendar::Date day;
    if (ReadMonthName(name, month)) {
      files.months.push_back(month);
    } else if (ReadDayName(name, day)) {
      files.days.push_back(day);
    }
  }
  std::sort(files.months.begin(), files.months.end());
  std::sort(files.days.begin(), files.days.end());
  return files;
}

}  // namespace storage
