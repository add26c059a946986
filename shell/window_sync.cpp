#include "shell/window_sync.h"

#include <sys/stat.h>

#include <QThread>
#include <QTimer>
#include <map>

#include "sync/caldav_client.h"
#include "sync/files_local_side.h"
#include "sync/guarded_local_side.h"
#include "sync/places_file.h"
#include "sync/sync_service.h"

using namespace calsync;

struct WindowSync::Run {
  Account account;
  std::unique_ptr<CalDavClient> client;
  std::unique_ptr<FilesLocalSide> files;
  std::unique_ptr<GuardedLocalSide> guarded;
  std::unique_ptr<SyncEngine> engine;
  std::unique_ptr<QThread> reader;
  // What the reader found; the window's thread reads them once it finished.
  bool readOk = false;
  std::map<std::string, std::string> items;
  std::string readError;

  ~Run() {
    // The files must not go away under the reading.
    if (reader) reader->wait();
    engine.reset();
    // The client is the context object of the finished connection in Start and of the first timer
    // in Settle; with it gone, neither can call into a destroyed Run.
    client.reset();
  }
};

namespace {

// Gives a sync that never reached the engine the same kind of report as one that did, so done has
// one form of error to handle.
SyncReport NotRun(const std::string& why) {
  SyncReport report;
  report.error.kind = ErrorKind::LocalFailed;
  report.error.text = QString::fromStdString(why);
  return report;
}

}  // namespace

WindowSync::WindowSync(QObject* parent) : QObject(parent) {}

WindowSync::~WindowSync() { Abort(); }

void WindowSync::Abort() {
  run_.reset();
  retired_.clear();
  running_ = false;
  ++aborts_;  // an end already on its way is not told
}

void WindowSync::Retire(std::function<void()> tell) {
  // Called back from deep within the run's own objects: they go once the
  // stack has unwound, and the caller hears of the end after that, from
  // the event loop, so that a box it shows has no sync beneath it.
  running_ = false;
  // Leaves run_ empty, so a new Start or Settle can fill it before the old Run is destroyed.
  if (run_) retired_.push_back(std::move(run_));
  // Captures the count of aborts as it is now: with 0 captured and an Abort before the timer
  // fires, aborts_ is 1 and tell is skipped.
  QTimer::singleShot(0, this, [this, tell = std::move(tell), aborts = aborts_] {
    retired_.clear();
    if (aborts == aborts_) tell();
  });
}

bool WindowSync::Start(const AccountSettings& settings, const QString& password,
                       const std::string& dataDirectory, int minuteStep, bool allowDeletions,
                       std::function<std::string()> stamp, std::function<void(const Ended&)> done) {
  if (running_) return false;
  running_ = true;
  run_ = std::make_unique<Run>();
  Run& run = *run_;
  PlannedSync plan = PlanSync(settings, password, dataDirectory);
  run.account = plan.account;
  run.client = std::make_unique<CalDavClient>(run.account);
  if (!plan.prepared.error.empty()) {
    Retire([done, error = plan.prepared.error] { done(Ended{NotRun(error), {}, {}, false}); });
    return true;
  }

  run.files = std::make_unique<FilesLocalSide>(dataDirectory, plan.placesPath, minuteStep);
  run.guarded = std::make_unique<GuardedLocalSide>(*run.files, stamp);
  plan.options.allowMassDeletion = allowDeletions;
  run.engine = std::make_unique<SyncEngine>(*run.client, *run.guarded, plan.options);

  const std::string before = stamp();
  Run* reading = &run;
  run.reader.reset(QThread::create([reading] {
    reading->readOk = reading->files->items(reading->items, reading->readError);
  }));
  connect(run.reader.get(), &QThread::finished, run.client.get(),
          [this, reading, before, done, notice = plan.prepared.notice] {
            reading->reader->wait();  // finished is sent just before the thread ends
            reading->reader.reset();
            reading->guarded->useReading(reading->readOk, std::move(reading->items),
                                         std::move(reading->readError), before);
            reading->engine->run([this, reading, done, notice](const SyncReport& report) {
              Ended ended{report, reading->files->conflicts(), notice, reading->guarded->refused(),
                          reading->files->datesLeftOut()};
              Retire([done, ended] { done(ended); });
            });
          });
  run.reader->start();
  return true;
}

bool WindowSync::Settle(const AccountSettings& settings, const QString& password,
                        const std::string& dataDirectory, int minuteStep, std::vector<Answer> answers,
                        std::function<void(const std::vector<std::string>&)> done) {
  if (running_) return false;
  running_ = true;
  run_ = std::make_unique<Run>();
  Run& run = *run_;
  run.account = AccountOf(settings, password);
  run.client = std::make_unique<CalDavClient>(run.account);
  const std::string key = AccountKey(run.account).toStdString();
  run.files = std::make_unique<FilesLocalSide>(dataDirectory, PlacesPath(dataDirectory, key), minuteStep);

  // As things stand here now: the user may have changed an item since it
  // was asked about.
  std::map<std::string, std::string> now;
  std::string error;
  std::vector<std::string> problems;
  if (!run.files->items(now, error)) {
    problems.push_back(error);
    answers.clear();
  }
  SettleAnswers(*run.client, *run.files, run.account.calendar,
                AnswersStillValid(std::move(answers), now),
                [this, done, problems](const std::vector<std::string>& more) {
                  std::vector<std::string> all = problems;
                  all.insert(all.end(), more.begin(), more.end());
                  Retire([done, all] { done(all); });
                });
  return true;
}

// Meant for comparing, not for ordering: 5 seconds and 7 nanoseconds give "5.7", without padding.
// A file rewritten in place leaves the directory's time alone; a save that renames a new file over
// the old one changes it. A directory that cannot be looked at gives "-".
std::string DirectoryStamp(const std::string& directory) {
  struct stat status {};
  if (::stat(directory.c_str(), &status) != 0) return "-";
  return std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec);
}
