#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace calsync {

// An answer larger than this, or with more responses, is refused as a whole.
inline constexpr qsizetype kMaxAnswerBytes = 64 * 1024 * 1024;
inline constexpr int kMaxResponses = 100000;

// One <response> of a WebDAV multistatus: a resource, with the properties the
// server found for it (those in a propstat of status 2xx; the others are
// absent).
struct DavResource {
  QString href;    // as the server wrote it, percent-encoded
  int status = 0;  // the response's own status (404 for a member sync-collection
                   // reports as removed, or one multiget did not find); 0 when none
  std::optional<QString> etag;
  std::optional<QByteArray> calendarData;  // UTF-8
  std::optional<QString> displayName;
  std::optional<QString> syncToken;  // DAV:sync-token as a property of a collection
  bool isCollection = false;
  bool isCalendar = false;
  std::optional<QStringList> components;  // supported-calendar-component-set: "VEVENT", ...
  bool reportsSyncCollection = false;     // supported-report-set names sync-collection
  std::optional<QString> principal;       // current-user-principal's href
  QStringList calendarHomes;              // calendar-home-set's hrefs
};

struct Multistatus {
  std::vector<DavResource> responses;
  std::optional<QString> syncToken;  // the sync-collection report's new token
};

// A multistatus read whole, or why not: a cut, damaged or oversized answer
// is an error, never an empty list.
struct [[nodiscard]] MultistatusRead {
  Multistatus answer;
  QString error;  // empty when read
  bool ok() const { return error.isEmpty(); }
};

// Reads a 207 answer's body (namespaces DAV: and
// urn:ietf:params:xml:ns:caldav). Unknown elements are skipped; a document
// type declaration, a response without href, a status line that is none,
// more than maxResponses responses or more than kMaxAnswerBytes are errors.
MultistatusRead ReadMultistatus(const QByteArray& body, int maxResponses = kMaxResponses);

// The code of "HTTP/1.1 404 Not Found"; 0 when it is none.
int StatusCodeOf(const QString& statusLine);

}  // namespace calsync
