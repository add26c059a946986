#pragma once
#include <string>
#include <vector>

#include "calendar/date.h"

namespace storage {

// The months and days that have a data file in the directory, each in date
// order. Only names the program itself gives count ("MN19953.MDB",
// "19950105.DIA", for dates of the calendar); anything else there is passed over.
struct DataFiles {
  std::vector<calendar::YearMonth> months;
  std::vector<calendar::Date> days;
};

// A directory that cannot be listed (or is not there) has no files.
DataFiles ListDataFiles(const std::string& dataDirectory);

}  // namespace storage
