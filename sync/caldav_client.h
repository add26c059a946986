#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>
#include <vector>

#include "sync/dav_transport.h"

namespace calsync {

// A calendar collection as discovery lists it.
struct CalendarInfo {
  QUrl url;
  QString displayName;
  QStringList components;       // what it takes; empty: the server did not say (any)
  bool syncCollection = false;  // it offers the sync-collection report
  bool takes(const QString& component) const {
    return components.isEmpty() || components.contains(component);
  }
};

struct Discovery {
  SyncError error;
  QUrl principal;
  QUrl home;
  std::vector<CalendarInfo> calendars;  // those taking VEVENT
};

struct ListedResource {
  QString path;                 // decoded
  std::optional<QString> etag;  // none when the server gave none
  bool removed = false;         // sync-collection reports it gone
};

// What the server says its calendar holds, or holds anew since a token.
struct Listing {
  SyncError error;
  bool complete = false;  // every member is listed: one not listed is gone
  std::optional<QString> token;  // the new sync token, from sync-collection
  std::vector<ListedResource> resources;
  bool tokenRefused = false;       // the server no longer knows the token
  bool reportUnsupported = false;  // no sync-collection here: list by ETags instead
};

struct FetchedResource {
  QString path;  // decoded
  std::optional<QString> etag;
  std::optional<QByteArray> text;  // none: not found
};

struct Fetched {
  SyncError error;
  std::vector<FetchedResource> resources;
};

struct Written {
  SyncError error;
  QString etag;  // the new ETag, when the server gave one
};

struct Made {
  SyncError error;
  QUrl url;
};

// A CalDAV client for one account: discovery, the calendar's listing, texts
// and writes, each answered once through its callback, from the event loop.
class CalDavClient : public QObject {
 public:
  explicit CalDavClient(Account account, QObject* parent = nullptr);

  DavTransport& transport() { return transport_; }

  // RFC 6764 and RFC 4791: /.well-known/caldav and the server's address, then
  // current-user-principal, calendar-home-set and the home's calendars.
  void discover(std::function<void(const Discovery&)> done);

  // MKCALENDAR under home ("vespria/", or "vespria-2/" ... when taken).
  void makeCalendar(const QUrl& home, const QString& displayName,
                    std::function<void(const Made&)> done);

  // REPORT sync-collection from token (empty: everything, complete).
  void listSince(const QUrl& collection, const QString& token,
                 std::function<void(const Listing&)> done);
  // PROPFIND Depth 1: every member with its ETag; complete.
  void listEtags(const QUrl& collection, std::function<void(const Listing&)> done);

  // REPORT calendar-multiget for decoded paths, in one request.
  void multiget(const QUrl& collection, const QStringList& paths,
                std::function<void(const Fetched&)> done);
  void get(const QUrl& resource, std::function<void(const Fetched&)> done);

  // PUT with If-None-Match: * when ifMatch is empty, else If-Match: ifMatch.
  void put(const QUrl& resource, const QByteArray& text, const QString& ifMatch,
           std::function<void(const Written&)> done);
  // PUT with no condition: only where the server gives no ETags.
  void putUnconditionally(const QUrl& resource, const QByteArray& text,
                          std::function<void(const Written&)> done);
  // DELETE with If-Match: etag (none when etag is empty).
  void remove(const QUrl& resource, const QString& etag, std::function<void(const Written&)> done);

 private:
  void listSinceRound(const QUrl& collection, const QString& token, Listing sofar, int roundsLeft,
                      std::function<void(const Listing&)> done);
  void write(const QUrl& resource, QByteArray method, QByteArray body,
             QList<QPair<QByteArray, QByteArray>> headers, std::function<void(const Written&)> done);

  DavTransport transport_;
};

// The decoded path an href names, relative to the URL it came from.
QString PathOfHref(const QUrl& base, const QString& href);
// base with its path set to a decoded path.
QUrl UrlOfPath(const QUrl& base, const QString& path);
// "/cal/" for "/cal" and "/cal/": collections compare with their slash.
QString AsDirectory(const QString& path);

}  // namespace calsync
