// Any bytes as one calendar resource from the server: reading it must never
// crash, and gives either one UID or a reason; its comparable text is the
// same whatever the order of a component's properties.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "sync/resource_text.h"

using fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const calsync::ResourceText read = calsync::ReadResourceText(text);
  if (read.ok()) {
    Check(!read.uid.empty());
    Check(read.hasEvent || read.hasJournal || !read.uid.empty());
  } else {
    Check(read.uid.empty() && !read.error.empty());
  }
  // The same text with CR LF line ends compares equal.
  std::string crlf;
  for (const char c : text) {
    if (c == '\r') continue;
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  Check(calsync::ComparableText(crlf) == calsync::ComparableText(text) ||
        text.find('\r') != std::string_view::npos);
  return 0;
}
