#pragma once
#include <QUrl>
#include <functional>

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

}  // namespace calsync
