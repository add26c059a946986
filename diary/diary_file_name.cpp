#include "diary/diary_file_name.h"

#include "storage/data_directory.h"
#include "storage/data_file_names.h"

namespace diary {

void MakeDiaryBareName(int year, int month, int day, char (&name)[kDiaryNameSize]) {
  storage::DayFileBareName(year, month, day, name);
}

std::string MakeDiaryFileName(const std::string& dataDirectory, int year, int month, int day) {
  char name[kDiaryNameSize];
  MakeDiaryBareName(year, month, day, name);
  return storage::PathIn(dataDirectory, name);
}

}  // namespace diary
