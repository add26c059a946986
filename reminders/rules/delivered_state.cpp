/*
 * Turns the set of delivered keys into the state file's bytes and back. Loading reads the whole
 * file before parsing it; saving formats the whole set and replaces the file in one write.
 */
#include "reminders/rules/delivered_state.h"

#include "storage/atomic_write.h"
#include "storage/whole_file.h"

namespace reminders {

DeliveredSet ParseDeliveredState(std::string_view bytes) {
  DeliveredSet delivered;
  if (bytes.size() > kStateFileLimit) return delivered;
  const std::string_view header = kStateHeader;
  // The newline must follow the header directly, so a first line like "vespria-reminders 10" does
  // not pass for this format.
  if (!bytes.starts_with(header) || bytes.size() == header.size() ||
      bytes[header.size()] != '\n') {
    return delivered;
  }
  bytes.remove_prefix(header.size() + 1);
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string line(bytes.substr(0, end));
    // The last line may lack its newline: end is then npos, and end + 1 would wrap to 0, remove
    // nothing and loop forever.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    calendar::Date date;
    if (DateOfKey(line, date)) delivered.insert(line);
  }
  return delivered;
}

std::string FormatDeliveredState(const DeliveredSet& delivered) {
  std::string bytes = std::string(kStateHeader) + "\n";
  for (const std::string& key : delivered) bytes += key + "\n";
  return bytes;
}

DeliveredSet LoadDeliveredState(const std::string& path) {
  std::string bytes;
  const storage::FileRead read = storage::ReadWholeFile(path, bytes);
  if (read.status != storage::ReadStatus::Read) return {};
  return ParseDeliveredState(bytes);
}

storage::Status SaveDeliveredState(const std::string& path, const DeliveredSet& delivered) {
  const storage::FileWrite written =
      storage::WriteFileAtomically(path, FormatDeliveredState(delivered));
  return storage::Status{written.failure};
}

}  // namespace reminders
