/*
 * Turns calendar operations into CalDAV requests on the shared transport and its answers into the
 * result structs the callbacks receive. A listing comes either from rounds of sync-collection,
 * each starting from the token the last one gave, or from a single PROPFIND; both reduce hrefs to
 * decoded paths, so members can be compared whichever way they were found. The three kinds of
 * write differ only in method, body and precondition header and share one sender. Failures travel
 * in the error field of the result, and between calls the client keeps nothing but its transport.
 */
#include "sync/caldav_client.h"

#include <memory>
#include <optional>

#include "sync/dav_answers.h"
#include "sync/dav_xml.h"
#include "sync/multistatus.h"

namespace calsync {
namespace {

// On the collection itself a missing resource means the calendar is gone.
SyncError OnCollection(SyncError error, const QUrl& collection) {
  // Only the kind and the text change; any other error passes through as it came, so a caller can
  // tell a lost calendar from a lost member.
  if (error.kind == ErrorKind::NotFound) {
    error.kind = ErrorKind::CalendarGone;
    error.text = QStringLiteral("the calendar %1 is no longer on the server").arg(Shown(collection));
  }
  return error;
}

// A round of sync-collection that ends the listing without it: a request
// the server does not take (4xx other than the password and a missing
// calendar, or 501), an answer that cannot be read or holds no sync token.
// None when the answer, read into read, goes on.
std::optional<Listing> FailedRound(const QUrl& collection, const DavAnswer& answer,
                                   Multistatus& read) {
  Listing failed;
  const int status = answer.status;
  // 401, 404 and 410 are left out because they speak of the password or the calendar, not of the
  // report; they fall through to ReadAnswer below. A 403 or 501 counts as refused, a 500 does not.
  const bool refusedRequest =
      answer.error.ok() && (status == 501 || (status >= 400 && status <= 499 && status != 401 &&
                                              status != 404 && status != 410));
  // valid-sync-token is the precondition a server names when it rejects the token itself. It has
  // to be tested before the general refusal: a 403 naming it sets tokenRefused, while the same 403
  // without it sets reportUnsupported.
  if (refusedRequest && answer.body.contains("valid-sync-token")) {
    failed.tokenRefused = true;
    return failed;
  }
  if (refusedRequest) {
    failed.reportUnsupported = true;
    return failed;
  }
  if (SyncError error = ReadAnswer(answer, What("REPORT", collection), read); !error.ok()) {
    failed.error = OnCollection(error, collection);
    return failed;
  }
  // Without a token neither a next round nor a later sync could say where to go on from, so an
  // otherwise readable answer still fails here.
  if (!read.syncToken || read.syncToken->isEmpty()) {
    failed.error = Unreadable(answer.url, QStringLiteral("it holds no sync token"));
    return failed;
  }
  return std::nullopt;
}

// Adds the members a round of sync-collection lists, changed or removed, to
// listing; true when the server has more to come.
bool AddRound(const QUrl& collection, const DavAnswer& answer, const Multistatus& read,
              Listing& listing) {
  // Both sides of the comparison get a trailing slash, since a server may name the collection as
  // "/cal" or "/cal/".
  const QString self = AsDirectory(collection.path(QUrl::FullyDecoded));
  bool truncated = false;
  for (const DavResource& resource : read.responses) {
    // Hrefs are resolved against the URL that answered, which also covers relative ones.
    const QString path = PathOfHref(answer.url, resource.href);
    if (AsDirectory(path) == self) {
      // RFC 6578 3.6: the collection itself with 507 says "more to come".
      truncated = truncated || resource.status == 507;
      continue;
    }
    ListedResource listed;
    listed.path = path;
    // For example, a round with "/cal/a.ics" at 404, "/cal/b.ics" with an ETag and no status, and
    // "/cal/" at 507 adds a as removed and b with its ETag, and returns true.
    if (resource.status == 404) {
      listed.removed = true;
    } else if (resource.status != 0 && (resource.status < 200 || resource.status > 299)) {
      continue;
    } else {
      // Status 0 is taken like a 2xx here: the member exists. The ETag stays empty when the
      // response carried none.
      listed.etag = resource.etag;
    }
    listing.resources.push_back(std::move(listed));
  }
  return truncated;
}

}  // namespace

QString PathOfHref(const QUrl& base, const QString& href) {
  return base.resolved(QUrl(href, QUrl::TolerantMode)).path(QUrl::FullyDecoded);
}

// The reverse of PathOfHref for paths on the same host. DecodedMode takes a percent sign
// literally, so path must be decoded already; an encoded "a%20b" would be encoded a second time.
// Query, fragment and user info of base do not carry over.
QUrl UrlOfPath(const QUrl& base, const QString& path) {
  QUrl url = base.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
  url.setPath(path, QUrl::DecodedMode);
  return url;
}

// An empty path becomes "/", and a path that ends in a slash comes back unchanged, so applying it
// twice does no harm.
QString AsDirectory(const QString& path) {
  return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

CalDavClient::CalDavClient(Account account, QObject* parent)
    : QObject(parent), transport_(std::move(account), this) {}

// Tries up to nine names one after the other, each request sent only once the one before it was
// refused as taken. The URL handed to done is that of the last name tried, also on failure.
void CalDavClient::makeCalendar(const QUrl& home, const QString& displayName,
                                std::function<void(const Made&)> done) {
  // The function captures this pointer to itself, which keeps it alive between requests after
  // makeCalendar has returned. That is a cycle, so a branch that ends the attempts has to clear
  // it.
  auto attempt = std::make_shared<std::function<void(int, SyncError)>>();
  *attempt = [this, home, displayName, done = std::move(done), attempt](int number, SyncError first) {
    // Attempt 1 asks for "vespria/", attempt 2 for "vespria-2/", and so on to "vespria-9/".
    const QString name = number == 1 ? QStringLiteral("vespria/") : QStringLiteral("vespria-%1/").arg(number);
    const QUrl url = UrlOfPath(home, AsDirectory(home.path(QUrl::FullyDecoded)) + name);
    DavRequest request{"MKCALENDAR", url, MakeCalendarBody(displayName), kXml.toByteArray(), {}, {}};
    transport_.send(request, [done, attempt, number, url, first](const DavAnswer& answer) {
      Made made;
      made.url = url;
      if (answer.error.ok() && (answer.status == 201 || answer.status == 200)) {
        *attempt = nullptr;
        done(made);
        return;
      }
      const SyncError error = ErrorOfStatus(answer, What("MKCALENDAR", url));
      // Something is there already: CalDAV says 405, Radicale 409 and
      // Xandikos a 207 of its reasons. A refused MKCALENDAR makes nothing,
      // so the next name is tried; should every one fail, the first
      // refusal is the one told.
      const bool taken = answer.status == 405 || answer.status == 409 || answer.status == 207;
      // The first refusal is passed along from attempt 2 on; attempt 1 has none to pass and hands
      // over its own.
      if (answer.error.ok() && taken && number < 9) {
        (*attempt)(number + 1, number == 1 ? error : first);
        return;
      }
      // A refusal for some other reason ends the attempts at once and is told itself: if
      // "vespria/" gives 405 and "vespria-2/" gives 403, the caller hears of the 403.
      made.error = number == 1 || !taken ? error : first;
      *attempt = nullptr;
      done(made);
    });
  };
  (*attempt)(1, SyncError{});
}

// Collects the rounds into one Listing and calls done once, after the last.
void CalDavClient::listSince(const QUrl& collection, const QString& token,
                             std::function<void(const Listing&)> done) {
  Listing sofar;
  // Set here once and carried through the rounds: only a listing begun without a token names all
  // members, so only then may absence be read as removal.
  sofar.complete = token.isEmpty();
  listSinceRound(collection, token, std::move(sofar), 100, std::move(done));
}

// Sends one round and, when the server cut it short, calls itself with the new token. What was
// gathered so far moves from round to round inside the callback.
void CalDavClient::listSinceRound(const QUrl& collection, const QString& token, Listing sofar,
                                  int roundsLeft, std::function<void(const Listing&)> done) {
  DavRequest request{"REPORT", collection, SyncCollectionReport(token), kXml.toByteArray(), "0", {}};
  transport_.send(request, [this, collection, sofar = std::move(sofar), roundsLeft,
                            done = std::move(done)](const DavAnswer& answer) mutable {
    Multistatus read;
    if (std::optional<Listing> failed = FailedRound(collection, answer, read)) {
      // The failed Listing is a fresh one, so members from earlier rounds are not passed on as if
      // they were a usable part.
      done(*failed);
      return;
    }
    Listing listing = std::move(sofar);
    const bool truncated = AddRound(collection, answer, read, listing);
    // Overwritten in each round; the caller ends up with the token of the last.
    listing.token = read.syncToken;
    if (!truncated) {
      done(listing);
      return;
    }
    // The count starts at 100, so the hundredth answer sees 1 here. If it still says there is
    // more, the whole listing fails rather than looping without end.
    if (roundsLeft <= 1) {
      Listing endless;
      endless.error = Unreadable(answer.url, QStringLiteral("its listing never ends"));
      done(endless);
      return;
    }
    const QString next = *read.syncToken;
    listSinceRound(collection, next, std::move(listing), roundsLeft - 1, std::move(done));
  });
}

// The way for servers without sync-collection. The Listing has no token, and complete is set only
// after the answer was read, so a failure cannot pass for an empty calendar.
void CalDavClient::listEtags(const QUrl& collection, std::function<void(const Listing&)> done) {
  DavRequest request{"PROPFIND", collection, EtagsPropfind(), kXml.toByteArray(), "1", {}};
  transport_.send(request, [collection, done = std::move(done)](const DavAnswer& answer) {
    Listing listing;
    Multistatus read;
    if (SyncError error = ReadAnswer(answer, What("PROPFIND", collection), read); !error.ok()) {
      listing.error = OnCollection(error, collection);
      done(listing);
      return;
    }
    const QString self = AsDirectory(collection.path(QUrl::FullyDecoded));
    for (const DavResource& resource : read.responses) {
      const QString path = PathOfHref(answer.url, resource.href);
      // Depth 1 also returns the collection itself, and perhaps collections inside it; neither is
      // a calendar item.
      if (AsDirectory(path) == self || resource.isCollection) continue;
      if (resource.status != 0 && (resource.status < 200 || resource.status > 299)) continue;
      listing.resources.push_back(ListedResource{path, resource.etag, false});
    }
    listing.complete = true;
    done(listing);
  });
}

void CalDavClient::multiget(const QUrl& collection, const QStringList& paths,
                            std::function<void(const Fetched&)> done) {
  QStringList hrefs;
  // Callers hold decoded paths, but an href in the request must be percent-encoded: "/cal/a b.ics"
  // goes out as "/cal/a%20b.ics".
  for (const QString& path : paths) hrefs += UrlOfPath(collection, path).path(QUrl::FullyEncoded);
  DavRequest request{"REPORT", collection, CalendarMultiget(hrefs), kXml.toByteArray(), "1", {}};
  transport_.send(request, [collection, done = std::move(done)](const DavAnswer& answer) {
    Fetched fetched;
    Multistatus read;
    if (SyncError error = ReadAnswer(answer, What("REPORT", collection), read); !error.ok()) {
      fetched.error = OnCollection(error, collection);
      done(fetched);
      return;
    }
    // The result follows the server's responses, not paths: order may differ, and a path the
    // server does not mention has no entry.
    for (const DavResource& resource : read.responses) {
      FetchedResource one;
      one.path = PathOfHref(answer.url, resource.href);
      const bool found = resource.status == 0 || (resource.status >= 200 && resource.status <= 299);
      // A 404, or a response without calendar data, still yields an entry, with its path alone.
      if (found && resource.calendarData) {
        one.etag = resource.etag;
        one.text = resource.calendarData;
      }
      fetched.resources.push_back(std::move(one));
    }
    done(fetched);
  });
}

void CalDavClient::get(const QUrl& resource, std::function<void(const Fetched&)> done) {
  DavRequest request{"GET", resource, {}, {}, {}, {}};
  transport_.send(request, [resource, done = std::move(done)](const DavAnswer& answer) {
    Fetched fetched;
    FetchedResource one;
    one.path = resource.path(QUrl::FullyDecoded);
    // A missing resource is a result, not an error: error stays ok and the one entry has no text.
    // Callers must look at text, not only at error.
    if (answer.error.ok() && (answer.status == 404 || answer.status == 410)) {
      fetched.resources.push_back(one);  // not there: no text
      done(fetched);
      return;
    }
    // Only 200 counts as the full text; other 2xx answers are reported as errors too.
    if (!answer.error.ok() || answer.status != 200) {
      fetched.error = ErrorOfStatus(answer, What("GET", resource));
      done(fetched);
      return;
    }
    if (!answer.etag.isEmpty()) one.etag = QString::fromLatin1(answer.etag);
    one.text = answer.body;
    fetched.resources.push_back(one);
    done(fetched);
  });
}

void CalDavClient::write(const QUrl& resource, QByteArray method, QByteArray body,
                         QList<QPair<QByteArray, QByteArray>> headers,
                         std::function<void(const Written&)> done) {
  // Only a PUT carries a body, so a DELETE gets no content type.
  const bool isPut = method == "PUT";
  DavRequest request{method, resource, std::move(body),
                     isPut ? QByteArray("text/calendar; charset=utf-8") : QByteArray(), {},
                     std::move(headers)};
  transport_.send(request, [resource, method, done = std::move(done)](const DavAnswer& answer) {
    Written written;
    if (answer.error.ok() && answer.status >= 200 && answer.status <= 299) {
      // Empty when the server sent no ETag with its answer.
      written.etag = QString::fromLatin1(answer.etag);
    } else {
      written.error = ErrorOfStatus(answer, What(method.constData(), resource));
    }
    done(written);
  });
}

void CalDavClient::put(const QUrl& resource, const QByteArray& text, const QString& ifMatch,
                       std::function<void(const Written&)> done) {
  QList<QPair<QByteArray, QByteArray>> headers;
  // If-None-Match: * lets the server create the resource but not replace one; If-Match lets it
  // replace only the version named. An empty ifMatch therefore means "new", not "no condition".
  if (ifMatch.isEmpty()) {
    headers.append(qMakePair(QByteArray("If-None-Match"), QByteArray("*")));
  } else {
    headers.append(qMakePair(QByteArray("If-Match"), ifMatch.toLatin1()));
  }
  write(resource, "PUT", text, std::move(headers), std::move(done));
}

void CalDavClient::putUnconditionally(const QUrl& resource, const QByteArray& text,
                                      std::function<void(const Written&)> done) {
  write(resource, "PUT", text, {}, std::move(done));
}

void CalDavClient::remove(const QUrl& resource, const QString& etag,
                          std::function<void(const Written&)> done) {
  QList<QPair<QByteArray, QByteArray>> headers;
  // Unlike in put, an empty etag here means no condition at all.
  if (!etag.isEmpty()) headers.append(qMakePair(QByteArray("If-Match"), etag.toLatin1()));
  write(resource, "DELETE", {}, std::move(headers), std::move(done));
}

}  // namespace calsync
