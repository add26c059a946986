#include "tests/sync/sync_model_world.h"

#include <QRegularExpression>
#include <fstream>
#include <regex>
#include <sstream>

#include "notes/month_notes_file.h"
#include "notes/note_walk.h"
#include "notes/notes_store.h"
#include "notes/store_note.h"
#include "sync/await.h"
#include "sync/conflict_settling.h"
#include "sync/files_local_side.h"
#include "sync/places_file.h"
#include "sync/rules/sync_state.h"

namespace calsync_test {
namespace {

constexpr calendar::YearMonth kMonth{2026, 12};
constexpr int kMinuteStep = 20;

// Each item has a day and an hour of its own.
calendar::Date DateOf(int item) {
  return {kMonth.year, kMonth.month, 1 + item % 28};
}
int HourOf(int item) {
  return 8 + (item / 28) % 12;
}

std::string TimeText(int hour) {
  const int shown = hour % 12 == 0 ? 12 : hour % 12;
  return std::to_string(shown) + ":00 " + (hour < 12 ? "AM" : "PM");
}

std::string NoteText(int item, int version) {
  return "n" + std::to_string(item) + " v" + std::to_string(version);
}

// The item and version a text names, or {-1, -1}.
std::pair<int, int> ItemIn(const std::string& text) {
  static const std::regex note("n([0-9]+) v([0-9]+)");
  std::smatch match;
  if (!std::regex_search(text, match, note)) return {-1, -1};
  return {std::stoi(match[1]), std::stoi(match[2])};
}

std::string PhoneText(int item, int version) {
  char start[32];
  const calendar::Date date = DateOf(item);
  std::snprintf(start, sizeof start, "%04d%02d%02dT%02d0000", date.year, date.month, date.day,
                HourOf(item));
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\nBEGIN:VEVENT\r\nUID:p" +
         std::to_string(item) + "@phone\r\nDTSTAMP:20261201T120000Z\r\nDTSTART:" + start +
         "\r\nDURATION:PT1H\r\nSUMMARY:" + NoteText(item, version) +
         "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

QByteArray WithSummary(const QByteArray& text, const std::string& summary) {
  QString changed = QString::fromUtf8(text);
  changed.replace(QRegularExpression("SUMMARY:[^\r\n]*"),
                  "SUMMARY:" + QString::fromStdString(summary));
  return changed.toUtf8();
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Runs body on the machine's notes of the month and saves them.
bool EditNotes(const std::string& data, const std::function<void(notes::NotesStore&)>& body) {
  auto store = std::make_unique<notes::NotesStore>();
  if (!notes::LoadMonthNotes(*store, data, kMonth).ok) return false;
  body(*store);
  return notes::SaveMonthNotes(*store, data).ok;
}

}  // namespace

int ItemOfText(const std::string& text) {
  return ItemIn(text).first;
}

ModelWorld::ModelWorld(const std::filesystem::path& root, ServerKind kind) : root_(root) {
  calendar_.etags = kind != ServerKind::Bare;
  calendar_.syncTokens = kind == ServerKind::SyncTokens;
  server_ =
      std::make_unique<FakeDavServer>([this](const HttpRequest& r) { return calendar_.handle(r); });
  account_ = BareCalendarAccount(*server_);
  for (const Place machine : {Place::MachineA, Place::MachineB})
    std::filesystem::create_directories(Data(machine));
}

ModelWorld::~ModelWorld() = default;

std::string ModelWorld::Data(Place machine) const {
  return (root_ / (machine == Place::MachineA ? "A" : "B") / "VESPRDAT").string();
}

std::string ModelWorld::StatePath(Place machine) const {
  return calsync::SyncStatePath(Data(machine), calsync::AccountKey(account_).toStdString());
}

std::string ModelWorld::PlacesPath(Place machine) const {
  return calsync::PlacesPath(Data(machine), calsync::AccountKey(account_).toStdString());
}

Holdings ModelWorld::On(Place place) const {
  Holdings held;
  auto take = [&held](const std::string& text) {
    const auto [item, version] = ItemIn(text);
    if (item >= 0) held[item].push_back(version);
  };
  if (place == Place::Server) {
    for (const QByteArray& text : calendar_.resources) take(text.toStdString());
    return held;
  }
  auto store = std::make_unique<notes::NotesStore>();
  if (!notes::LoadMonthNotes(*store, Data(place), kMonth).ok) return held;
  notes::ForEachNote(*store, 1, 31,
                     [&](const notes::FiledText& filed) { take(std::string(filed.note)); });
  return held;
}

std::map<std::string, std::string> ModelWorld::FilesOf(Place machine) const {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Data(machine))) {
    if (!entry.is_regular_file() || entry.path().filename() == ".vespria.lock") continue;
    files[std::filesystem::relative(entry.path(), Data(machine)).string()] = ReadAll(entry.path());
  }
  return files;
}

bool ModelWorld::Add(Place place, int item) {
  const int version = NextVersion(item);
  if (place == Place::Server) {
    calendar_.resources["/cal/p" + QByteArray::number(item) + ".ics"] =
        QByteArray::fromStdString(PhoneText(item, version));
    return true;
  }
  return EditNotes(Data(place), [&](notes::NotesStore& store) {
    notes::FileNote(store, DateOf(item), TimeText(HourOf(item)), NoteText(item, version));
  });
}

bool ModelWorld::Change(Place place, int item, int version) {
  if (place == Place::Server) {
    for (QByteArray& text : calendar_.resources) {
      if (ItemIn(text.toStdString()).first == item)
        text = WithSummary(text, NoteText(item, version));
    }
    return true;
  }
  return EditNotes(Data(place), [&](notes::NotesStore& store) {
    notes::FileNote(store, DateOf(item), TimeText(HourOf(item)), NoteText(item, version));
  });
}

bool ModelWorld::Delete(Place place, int item) {
  if (place == Place::Server) {
    for (auto it = calendar_.resources.begin(); it != calendar_.resources.end();) {
      it = ItemIn(it.value().toStdString()).first == item ? calendar_.resources.erase(it)
                                                          : std::next(it);
    }
    return true;
  }
  return EditNotes(Data(place), [&](notes::NotesStore& store) {
    std::vector<notes::FiledText> found;
    notes::ForEachNote(store, 1, 31, [&](const notes::FiledText& filed) {
      if (ItemIn(std::string(filed.note)).first == item) found.push_back(filed);
    });
    for (const notes::FiledText& filed : found)
      notes::ClearSlot(store, filed.day, filed.hour, filed.slot);
    notes::MarkNotesChanged(store, kMonth);
  });
}

void ModelWorld::Empty(Place place) {
  if (place == Place::Server) {
    calendar_.resources.clear();
    return;
  }
  // The notes' files gone, the sync's own folders left: a folder emptied
  // by another program, a disk that is not there.
  for (const auto& entry : std::filesystem::directory_iterator(Data(place))) {
    if (entry.is_regular_file() && entry.path().filename() != ".vespria.lock")
      std::filesystem::remove(entry.path());
  }
}

void ModelWorld::LoseState(Place machine) {
  std::filesystem::remove(StatePath(machine));
}

int ModelWorld::StateRecords(Place machine) const {
  return static_cast<int>(calsync::LoadSyncState(StatePath(machine)).state.byUid.size());
}

FakeDavServer::Handler ModelWorld::FaultyHandler(Fault fault, int strike, MachineSync& out) {
  auto count = std::make_shared<int>(0);
  return [this, fault, strike, &out, count](const HttpRequest& r) {
    const int n = ++*count;
    if (fault == Fault::Fails && n == strike) {
      out.struck = true;
      return HttpResponse{500, "Internal Server Error", {}, {}, -1, false};
    }
    const bool writes = r.method == "PUT" || r.method == "DELETE";
    if (fault == Fault::ChangedBeforePut && writes && out.phoneChanged < 0 &&
        calendar_.resources.contains(r.path)) {
      QByteArray& text = calendar_.resources[r.path];
      const int item = ItemIn(text.toStdString()).first;
      if (item >= 0) {
        text = WithSummary(text, NoteText(item, NextVersion(item)));
        out.phoneChanged = item;
        out.struck = true;
      }
    }
    HttpResponse response = calendar_.handle(r);
    if (fault == Fault::Cuts && n == strike) {
      response.cutAfter = 30 + 41 * strike % 200;
      out.struck = true;
    }
    return response;
  };
}

MachineSync ModelWorld::Sync(Place machine, Fault fault, int strike, bool allowMassDeletion) {
  MachineSync out;
  const calsync::PreparedSync prepared =
      calsync::PrepareFilesSync(StatePath(machine), PlacesPath(machine));
  if (!prepared.error.empty()) {
    out.report.error.kind = calsync::ErrorKind::LocalFailed;
    out.report.error.text = QString::fromStdString(prepared.error);
    return out;
  }
  server_->setHandler(FaultyHandler(fault, strike, out));
  {
    calsync::CalDavClient client(account_);
    client.transport().setTimeoutMilliseconds(10000);
    calsync::FilesLocalSide side(Data(machine), PlacesPath(machine), kMinuteStep);
    calsync::SyncOptions options;
    options.collection = account_.calendar;
    options.statePath = StatePath(machine);
    options.allowMassDeletion = allowMassDeletion;
    out.report = calsync::RunSync(client, side, options);
    out.serverWrites = client.transport().writesSent();
    out.localWrites = side.writes();
    out.conflicts = side.conflicts();
  }
  server_->setHandler([this](const HttpRequest& r) { return calendar_.handle(r); });
  return out;
}

calsync::SyncError ModelWorld::Settle(Place machine, const calsync::ConflictItem& conflict,
                                      bool keepHere) {
  calsync::CalDavClient client(account_);
  calsync::FilesLocalSide side(Data(machine), PlacesPath(machine), kMinuteStep);
  return calsync::Await<calsync::SyncError>([&](auto done) {
    calsync::SettleConflict(client, side, account_.calendar, conflict,
                            keepHere ? calsync::Keep::Here : calsync::Keep::Server, done);
  });
}

}  // namespace calsync_test
