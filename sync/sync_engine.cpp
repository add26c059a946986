#include "sync/sync_engine.h"

#include <QEventLoop>
#include <algorithm>

#include "sync/account.h"
#include "sync/engine/actions.h"
#include "sync/engine/closing.h"
#include "sync/engine/gather.h"
#include "sync/engine/plan.h"

namespace calsync {

QString NewResourceName(const std::string& uid) {
  const bool plain = !uid.empty() && uid.size() <= 200 &&
                     std::all_of(uid.begin(), uid.end(), [](char c) {
                       return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                              (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '@';
                     }) &&
                     uid.front() != '.';
  const std::string stem = plain ? uid : HashHex(QByteArray::fromStdString(uid)).substr(0, 32);
  return QString::fromStdString(stem) + QStringLiteral(".ics");
}

// One sync, as its plan: gather both sides, decide every item, carry out
// the actions, keep the state.
struct SyncEngine::Run {
  CalDavClient& client;
  LocalSide& local;
  engine::Round round;
  engine::ServerGathering gathering;
  engine::Carrying carrying;
  std::function<void(const SyncReport&)> done;
  bool running = false;

  Run(QObject* owner, CalDavClient& c, LocalSide& l, SyncOptions options)
      : client(c), local(l), round(std::move(options)), gathering(c, round), carrying(owner, c, l, round) {}

  void start() {
    running = true;
    if (const auto failed = engine::GatherLocal(round, local)) return finish(*failed, false);
    gathering.start([this](const std::optional<SyncError>& failed) {
      if (failed) return finish(*failed, false);
      decide();
    });
  }

  void decide() {
    engine::ViewServer(round);
    engine::PlanActions(round, local);
    round.report.guard = engine::CheckDeletions(round);
    // Most of a side would go: nothing is done, the token and the state
    // stay, and the caller asks before a sync that allows it.
    if (round.report.guard.tripped) return finish({}, false);
    carrying.start([this](const std::optional<SyncError>& stopped) {
      if (stopped) return finish(*stopped, true);
      engine::CatchUp(client, round, [this] { finish({}, true); });
    });
  }

  // acted: the listing and the texts were read whole, so what was done is
  // kept in the state.
  void finish(const SyncError& error, bool acted) {
    if (!running) return;
    running = false;
    round.report.error = error;
    if (acted) engine::KeepState(round);
    auto callback = std::move(done);
    callback(round.report);
  }
};

SyncEngine::SyncEngine(CalDavClient& client, LocalSide& local, SyncOptions options, QObject* parent)
    : QObject(parent), client_(client), local_(local), options_(std::move(options)) {}

SyncEngine::~SyncEngine() = default;

void SyncEngine::run(std::function<void(const SyncReport&)> done) {
  // A fresh run each time: nothing of the last one carries over.
  run_ = std::make_unique<Run>(this, client_, local_, options_);
  run_->done = std::move(done);
  run_->start();
}

SyncReport RunSync(CalDavClient& client, LocalSide& local, const SyncOptions& options) {
  SyncEngine engine(client, local, options);
  SyncReport report;
  bool finished = false;
  QEventLoop loop;
  engine.run([&](const SyncReport& r) {
    report = r;
    finished = true;
    loop.quit();
  });
  if (!finished) loop.exec();
  return report;
}

std::string SyncReport::summary() const {
  std::string text;
  auto add = [&text](int count, const char* what) {
    if (count == 0) return;
    if (!text.empty()) text += ", ";
    text += std::to_string(count) + " " + what;
  };
  add(uploadedNew, "sent to the server");
  add(uploadedChanged, "changed on the server");
  add(deletedOnServer, "deleted on the server");
  add(takenFromServer, "taken from the server");
  add(deletedLocally, "deleted here");
  add(matched, "found the same on both sides");
  add(static_cast<int>(conflicts.size()), "changed on both sides (nothing written for them)");
  if (text.empty()) text = "nothing to do";
  if (journalsKeptLocal > 0) {
    text += "; " + std::to_string(journalsKeptLocal) +
            " diary days stay here: the calendar takes no journal entries";
  }
  return text;
}

}  // namespace calsync
