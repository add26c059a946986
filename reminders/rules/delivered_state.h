#pragma once
#include <string>
#include <string_view>

#include "reminders/rules/due_rules.h"
#include "storage/failure.h"

namespace reminders {

// The state file: a first line "vespria-reminders 1", then one key a line.
// Small (today's and later reminders only) and plain, so a user can read it.
inline constexpr const char* kStateHeader = "vespria-reminders 1";
// A state file larger than this is damaged: no honest one comes near it.
inline constexpr std::size_t kStateFileLimit = 1 << 20;

// The keys of bytes. A file without the header, or too large, is damaged and
// reads as nothing delivered; a line that is no key is passed over. Never
// fails.
DeliveredSet ParseDeliveredState(std::string_view bytes);
std::string FormatDeliveredState(const DeliveredSet& delivered);

// Reads the state file at path; a missing, unreadable or damaged file reads
// as nothing delivered.
DeliveredSet LoadDeliveredState(const std::string& path);

// Writes the state file atomically (the old one stays whole on failure). The
// directory must exist.
storage::Status SaveDeliveredState(const std::string& path, const DeliveredSet& delivered);

}  // namespace reminders
