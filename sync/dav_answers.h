#pragma once
#include <QByteArrayView>
#include <QString>
#include <QUrl>

#include "sync/dav_transport.h"
#include "sync/multistatus.h"
#include "sync/sync_error.h"

namespace calsync {

// How the client's requests read the server's answers: one home for the
// discovery's and the calendar's requests alike.

// The content type of every XML body the client sends.
inline constexpr QByteArrayView kXml = "application/xml; charset=utf-8";

// An answer that came but could not be read, and why.
SyncError Unreadable(const QUrl& url, const QString& why);

// A 207 answer read as a multistatus, or the error of the answer.
SyncError ReadAnswer(const DavAnswer& answer, const QString& what, Multistatus& out);

}  // namespace calsync
