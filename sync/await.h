#pragma once
#include <QEventLoop>
#include <optional>

namespace calsync {

// Starts an asynchronous request (start is handed the callback) and waits
// in a local event loop for its answer: for the command line and tests,
// which have no loop of their own running.
template <typename Result, typename Start>
Result Await(Start start) {
  std::optional<Result> result;
  QEventLoop loop;
  start([&](const Result& r) {
    result = r;
    loop.quit();
  });
  if (!result) loop.exec();
  return *result;
}

}  // namespace calsync
