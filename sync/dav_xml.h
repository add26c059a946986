#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace calsync {

// The bodies of the WebDAV and CalDAV requests, written by QXmlStreamWriter
// so every text in them is escaped.

// PROPFIND for discovery: current-user-principal, calendar-home-set, resourcetype.
QByteArray PrincipalPropfind();
// PROPFIND Depth 1 on the calendar home: each collection's type, name,
// components and reports.
QByteArray CalendarsPropfind();
// PROPFIND Depth 1 on a calendar: each member's ETag and type.
QByteArray EtagsPropfind();
// REPORT sync-collection (RFC 6578) from token ("" for the first), ETags only.
QByteArray SyncCollectionReport(const QString& token);
// REPORT calendar-multiget for hrefs (encoded paths): ETags and texts.
QByteArray CalendarMultiget(const QStringList& hrefs);
// MKCALENDAR with a display name, taking events and journal entries.
QByteArray MakeCalendarBody(const QString& displayName);

}  // namespace calsync
