/*
 * Turns a date into its day file's name through the storage functions, first bare in a fixed
 * buffer, then joined to the data directory.
 */
#include "diary/diary_file_name.h"

#include "storage/data_directory.h"
#include "storage/data_file_names.h"

namespace diary {

void MakeDiaryBareName(const calendar::Date& date, char (&name)[kDiaryNameSize]) {
  storage::DayFileBareName(date, name);
}

std::string MakeDiaryFileName(const std::string& dataDirectory, const calendar::Date& date) {
  char name[kDiaryNameSize];
  MakeDiaryBareName(date, name);
  return storage::PathIn(dataDirectory, name);
}

}  // namespace diary
