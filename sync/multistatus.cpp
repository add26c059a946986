/*
 * Turns a WebDAV multistatus body into DavResource records in one forward pass over the XML.
 * ReadMultistatus checks the size limit, then a Reader goes down from the root to response,
 * propstat and prop, its methods all moving the same xml_ cursor. A failure is raised on that
 * cursor, which ends the loops at each level, and Read then replaces whatever was gathered with an
 * empty answer and an error.
 */
#include "sync/multistatus.h"

#include <QXmlStreamReader>

namespace calsync {
namespace {

const QString kDav = QStringLiteral("DAV:");
const QString kCalDav = QStringLiteral("urn:ietf:params:xml:ns:caldav");

// Compares the namespace URI and the local name, so the prefix a server picks (D:, d: or none)
// makes no difference.
bool Is(const QXmlStreamReader& xml, const QString& ns, const char* name) {
  return xml.namespaceUri() == ns && xml.name() == QLatin1String(name);
}

// Reads a multistatus in one pass. Every reading function starts on a start
// element and leaves the reader on its end element; errors are raised on the
// reader, so the first one wins and stops everything.
class Reader {
 public:
  Reader(const QByteArray& body, int maxResponses) : xml_(body), maxResponses_(maxResponses) {}

  MultistatusRead Read() {
    MultistatusRead result;
    if (!NextStart()) {
      // An empty or malformed body has raised its own error by now, and Fail leaves that one
      // standing.
      Fail(QStringLiteral("it holds no XML element"));
    } else if (!Is(xml_, kDav, "multistatus")) {
      Fail(QStringLiteral("it is not a WebDAV multistatus"));
    } else {
      ReadMultistatusElement(result.answer);
    }
    // Whatever follows the root must be nothing but blanks and comments.
    while (!xml_.hasError() && !xml_.atEnd()) {
      // Reading on to the end of the document is what lets the parser report a second root or
      // stray text after the first.
      const QXmlStreamReader::TokenType token = xml_.readNext();
      if (token == QXmlStreamReader::DTD) Fail(QStringLiteral("it declares a document type"));
    }
    if (xml_.hasError()) {
      // Responses read before the error are dropped: a list cut after 3 of 5 would otherwise pass
      // for a complete list of 3.
      result.answer = Multistatus{};
      result.error = xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError
                         ? QStringLiteral("it is cut short")
                         : xml_.errorString();
    }
    return result;
  }

 private:
  void Fail(const QString& why) {
    // Outer methods may call this while an inner error is already unwinding; the guard keeps the
    // first reason from being overwritten.
    if (!xml_.hasError()) xml_.raiseError(why);
  }

  // The next start element at this level, or false at the parent's end.
  bool NextStart() {
    // Any end tag met here is taken for the parent's, so a caller must have read or skipped each
    // child to its own end tag before calling again. A child left open would end the parent's loop
    // early.
    while (!xml_.hasError()) {
      switch (xml_.readNext()) {
        case QXmlStreamReader::StartElement:
          return true;
        case QXmlStreamReader::EndElement:
        case QXmlStreamReader::EndDocument:
        case QXmlStreamReader::Invalid:
          return false;
        case QXmlStreamReader::DTD:
          Fail(QStringLiteral("it declares a document type"));
          return false;
        default:
          break;
      }
    }
    return false;
  }

  // A child element inside the text is an error. On success the cursor stands on the element's end
  // tag, as NextStart needs.
  QString Text() { return xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement); }

  void ReadMultistatusElement(Multistatus& answer) {
    while (NextStart()) {
      if (Is(xml_, kDav, "response")) {
        // Checked before the response is added: with a limit of 2, two are accepted and the third
        // fails the whole answer.
        if (static_cast<int>(answer.responses.size()) >= maxResponses_) {
          Fail(QStringLiteral("it lists more than %1 resources").arg(maxResponses_));
          return;
        }
        answer.responses.emplace_back();
        ReadResponse(answer.responses.back());
      } else if (Is(xml_, kDav, "sync-token")) {
        answer.syncToken = Text().trimmed();
      } else {
        xml_.skipCurrentElement();
      }
    }
  }

  void ReadResponse(DavResource& resource) {
    bool sawHref = false;
    while (NextStart()) {
      if (Is(xml_, kDav, "href")) {
        // A response may name several hrefs with one status; the first is kept.
        const QString href = Text().trimmed();
        // Later hrefs are still read, though not kept, to move the cursor past them.
        if (!sawHref) resource.href = href;
        sawHref = true;
      } else if (Is(xml_, kDav, "status")) {
        resource.status = ReadStatus();
      } else if (Is(xml_, kDav, "propstat")) {
        ReadPropstat(resource);
      } else {
        xml_.skipCurrentElement();
      }
    }
    // An empty href element counts as no href, since the caller could not tell which resource is
    // meant.
    if (!xml_.hasError() && (!sawHref || resource.href.isEmpty())) {
      Fail(QStringLiteral("a response names no resource"));
    }
  }

  int ReadStatus() {
    const int code = StatusCodeOf(Text());
    // Because a bad line raises an error here, a status of 0 without an error can only mean that
    // the element was absent.
    if (code == 0) Fail(QStringLiteral("a status line is not one"));
    return code;
  }

  void ReadPropstat(DavResource& resource) {
    // Properties are gathered apart from the resource because the status that decides whether they
    // count may come after them in the propstat.
    DavResource found;
    int status = 0;
    while (NextStart()) {
      if (Is(xml_, kDav, "prop")) {
        ReadProps(found);
      } else if (Is(xml_, kDav, "status")) {
        status = ReadStatus();
      } else {
        xml_.skipCurrentElement();
      }
    }
    if (xml_.hasError()) return;
    if (status == 0) {
      Fail(QStringLiteral("a propstat has no status"));
      return;
    }
    if (status < 200 || status > 299) return;  // properties the resource does not have
    // Only what this propstat holds is copied, so several 2xx propstats add up: one with the ETag
    // and another with the calendar data leave both set. Flags are or-ed and home hrefs appended
    // for the same reason.
    if (found.etag) resource.etag = found.etag;
    if (found.calendarData) resource.calendarData = found.calendarData;
    if (found.displayName) resource.displayName = found.displayName;
    if (found.syncToken) resource.syncToken = found.syncToken;
    if (found.components) resource.components = found.components;
    if (found.principal) resource.principal = found.principal;
    resource.isCollection = resource.isCollection || found.isCollection;
    resource.isCalendar = resource.isCalendar || found.isCalendar;
    resource.reportsSyncCollection = resource.reportsSyncCollection || found.reportsSyncCollection;
    resource.calendarHomes += found.calendarHomes;
  }

  void ReadProps(DavResource& found) {
    while (NextStart()) {
      if (Is(xml_, kDav, "getetag")) {
        // An element that is present but empty gives a set, empty value, which differs from a
        // property the server did not return.
        found.etag = Text().trimmed();
      } else if (Is(xml_, kCalDav, "calendar-data")) {
        // Not trimmed, unlike the other texts: blanks and line ends belong to the calendar data.
        found.calendarData = Text().toUtf8();
      } else if (Is(xml_, kDav, "displayname")) {
        found.displayName = Text().trimmed();
      } else if (Is(xml_, kDav, "sync-token")) {
        found.syncToken = Text().trimmed();
      } else if (Is(xml_, kDav, "resourcetype")) {
        ReadResourceType(found);
      } else if (Is(xml_, kCalDav, "supported-calendar-component-set")) {
        found.components = ReadComponents();
      } else if (Is(xml_, kDav, "supported-report-set")) {
        found.reportsSyncCollection = ReadReportsSyncCollection();
      } else if (Is(xml_, kDav, "current-user-principal")) {
        const QStringList hrefs = ReadHrefs();
        // A server may answer with an element other than href, such as unauthenticated; the
        // principal then stays absent.
        if (!hrefs.isEmpty()) found.principal = hrefs.front();
      } else if (Is(xml_, kCalDav, "calendar-home-set")) {
        found.calendarHomes = ReadHrefs();
      } else {
        xml_.skipCurrentElement();
      }
    }
  }

  void ReadResourceType(DavResource& found) {
    while (NextStart()) {
      if (Is(xml_, kDav, "collection")) found.isCollection = true;
      if (Is(xml_, kCalDav, "calendar")) found.isCalendar = true;
      // Runs for recognised types too, since each child must be passed to its end tag.
      xml_.skipCurrentElement();
    }
  }

  QStringList ReadComponents() {
    QStringList components;
    while (NextStart()) {
      if (Is(xml_, kCalDav, "comp")) {
        // Upper case lets callers compare with "VEVENT" however the server wrote the name.
        components += xml_.attributes().value(QStringLiteral("name")).toString().toUpper();
      }
      xml_.skipCurrentElement();
    }
    return components;
  }

  // <supported-report><report><sync-collection/></report></supported-report>...
  bool ReadReportsSyncCollection() {
    bool syncCollection = false;
    // Counts open elements, starting with supported-report-set itself. For one report the depth
    // goes 2, 3, 4 at sync-collection, then back to 1; the set's own end tag makes it 0, leaving
    // the cursor where NextStart expects it.
    int depth = 1;
    while (depth > 0 && !xml_.hasError()) {
      const QXmlStreamReader::TokenType token = xml_.readNext();
      if (token == QXmlStreamReader::StartElement) {
        ++depth;
        if (Is(xml_, kDav, "sync-collection")) syncCollection = true;
      } else if (token == QXmlStreamReader::EndElement) {
        --depth;
      } else if (token == QXmlStreamReader::Invalid) {
        break;
      }
    }
    return syncCollection;
  }

  QStringList ReadHrefs() {
    QStringList hrefs;
    while (NextStart()) {
      if (Is(xml_, kDav, "href")) {
        hrefs += Text().trimmed();
      } else {
        xml_.skipCurrentElement();
      }
    }
    return hrefs;
  }

  QXmlStreamReader xml_;
  int maxResponses_;
};

}  // namespace

int StatusCodeOf(const QString& statusLine) {
  // "HTTP/1.1 200 OK": the three digits after the first blank.
  const QString line = statusLine.trimmed();
  if (!line.startsWith(QLatin1String("HTTP/"))) return 0;
  const qsizetype blank = line.indexOf(QLatin1Char(' '));
  // "HTTP/1.1 404" has its blank at 8 and a size of 12, just enough for digits at 9 to 11;
  // "HTTP/1.1 40" is refused before line.at could run past the end.
  if (blank < 0 || line.size() < blank + 4) return 0;
  int code = 0;
  for (qsizetype i = blank + 1; i < blank + 4; ++i) {
    const QChar c = line.at(i);
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
    code = code * 10 + (c.unicode() - '0');
  }
  // The digits must end the line or be followed by a blank, so "2000" is not read as 200.
  if (line.size() > blank + 4 && line.at(blank + 4) != QLatin1Char(' ')) return 0;
  return code >= 100 && code <= 599 ? code : 0;
}

MultistatusRead ReadMultistatus(const QByteArray& body, int maxResponses) {
  // Refused before the parser is built, so no time goes into an oversized body.
  if (body.size() > kMaxAnswerBytes) {
    MultistatusRead refused;
    refused.error = QStringLiteral("it is larger than %1 MB").arg(kMaxAnswerBytes / (1024 * 1024));
    return refused;
  }
  return Reader(body, maxResponses).Read();
}

}  // namespace calsync
