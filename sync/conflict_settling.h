#pragma once
#include <QUrl>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calendar/date.h"
#include "ical/local_time.h"
#include "sync/caldav_client.h"
#include "sync/local_side.h"

namespace calsync {

// Which version of an item changed on both sides the user keeps.
enum class Keep { Here, Server };

// Settles one item changed on both sides as the user chose: afterwards both
// sides hold the kept version, so the next sync finds them the same and
// records it without asking again.
//
// Keeping the version here writes it over the server's version that the
// sync saw and no other: PUT with If-Match: its ETag (DELETE where it was
// deleted here; PUT with If-None-Match: * where the server deleted it). A
// server that gives no ETag has its text fetched and compared first. When
// the server changed the item again since, nothing is written and the
// error is ChangedOnServer: the next sync asks again. Keeping the server's
// version writes it here, or removes the item here where the server deleted
// it.
//
// conflict.localText: the item as it stands here now ("" when deleted here).
// done is called once, from the event loop; client and local must live
// until then.
void SettleConflict(CalDavClient& client, LocalSide& local, const QUrl& collection,
                    const ConflictItem& conflict, Keep keep,
                    std::function<void(const SyncError&)> done);

// An item changed on both sides and the user's answer.
struct ConflictAnswer {
  ConflictItem conflict;
  Keep keep = Keep::Here;
};

// The answers still to carry out, with the items as they stand here now
// (now: UID to text, as the local side gives them): an item changed here
// since it was asked about keeps the server's version only when it is
// still the text the user saw, so nothing typed meanwhile is lost; the
// next sync asks about it again.
std::vector<ConflictAnswer> AnswersStillValid(std::vector<ConflictAnswer> answers,
                                              const std::map<std::string, std::string>& now);

// Settles the answers one after another (SettleConflict); done gets what
// could not be settled, for the user, once, from the event loop.
void SettleAnswers(CalDavClient& client, LocalSide& local, const QUrl& collection,
                   std::vector<ConflictAnswer> answers,
                   std::function<void(const std::vector<std::string>& problems)> done);

// Whether either side of the item lies on day (and, when given, starts at
// hour:minute local time): how the command line names one conflict.
bool ConflictIsAt(const ConflictItem& conflict, const calendar::Date& day,
                  const std::optional<std::pair<int, int>>& time, const ical::LocalZone& zone);

}  // namespace calsync
