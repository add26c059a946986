// Any bytes as a server's multistatus answer: the reader must never crash,
// and must either refuse the answer with a reason or give a list within its
// limits, each response naming its resource.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "sync/multistatus.h"

using fuzzing::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  constexpr int kLimit = 50;
  const calsync::MultistatusRead read = calsync::ReadMultistatus(body, kLimit);
  if (!read.ok()) {
    Check(read.answer.responses.empty());
    return 0;
  }
  Check(read.answer.responses.size() <= static_cast<std::size_t>(kLimit));
  for (const calsync::DavResource& resource : read.answer.responses) {
    Check(!resource.href.isEmpty());
    Check(resource.status == 0 || (resource.status >= 100 && resource.status <= 599));
  }
  return 0;
}
