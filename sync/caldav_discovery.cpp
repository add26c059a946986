// CalDavClient::discover: the walk from the server's address to the user's
// calendars.
#include <memory>

#include "sync/caldav_client.h"
#include "sync/dav_answers.h"
#include "sync/dav_xml.h"

namespace calsync {
namespace {

// A bare host is looked up the RFC 6764 way first; an address with a path
// is most likely the principal or the home itself.
std::vector<QUrl> Candidates(const QUrl& server) {
  QUrl wellKnown = server;
  wellKnown.setPath(QStringLiteral("/.well-known/caldav"));
  wellKnown.setQuery(QString());
  if (server.path().isEmpty() || server.path() == QLatin1String("/")) return {wellKnown, server};
  return {server, wellKnown};
}

SyncError Refusal(const QString& text) {
  SyncError error;
  error.kind = ErrorKind::Refused;
  error.text = text;
  return error;
}

// The calendar a collection of the home's listing is, as discovery lists it.
CalendarInfo CalendarOf(const DavAnswer& answer, const DavResource& resource) {
  CalendarInfo calendar;
  calendar.url = UrlOfPath(answer.url, AsDirectory(PathOfHref(answer.url, resource.href)));
  calendar.displayName = resource.displayName.value_or(QString());
  calendar.components = resource.components.value_or(QStringList());
  calendar.syncCollection = resource.reportsSyncCollection || resource.syncToken.has_value();
  return calendar;
}

// One discovery. Step 1: each candidate in turn, until one names the
// user's principal (or the home itself); step 2: the principal's calendar
// home; step 3: the calendars in the home. The request in flight holds the
// walk; done is called once, with what was found or why not.
class DiscoveryWalk : public std::enable_shared_from_this<DiscoveryWalk> {
 public:
  DiscoveryWalk(DavTransport& transport, std::vector<QUrl> candidates,
                std::function<void(const Discovery&)> done)
      : transport_(transport), candidates_(std::move(candidates)), done_(std::move(done)) {}

  void TryNext() {
    if (next_ >= candidates_.size()) {
      Finish(Refusal(QStringLiteral("no CalDAV service found; tried %1")
                         .arg(tried_.join(QStringLiteral(", ")))));
      return;
    }
    const QUrl url = candidates_[next_++];
    tried_ += Shown(url);
    DavRequest request{"PROPFIND", url, PrincipalPropfind(), kXml.toByteArray(), "0", {}};
    transport_.send(request, [walk = shared_from_this(), url](const DavAnswer& answer) {
      walk->Tried(url, answer);
    });
  }

 private:
  void Tried(const QUrl& url, const DavAnswer& answer) {
    Multistatus read;
    SyncError error = ReadAnswer(answer, What("PROPFIND", url), read);
    if (error.kind == ErrorKind::WrongPassword || error.kind == ErrorKind::Certificate ||
        error.kind == ErrorKind::Insecure || error.kind == ErrorKind::Timeout) {
      Finish(error);
      return;
    }
    if (error.kind == ErrorKind::Unreachable) {
      // The same host will not answer the next address either.
      error.text = QStringLiteral("cannot reach the server; tried %1 (%2)")
                       .arg(tried_.join(QStringLiteral(", ")), error.text);
      Finish(error);
      return;
    }
    if (error.ok()) {
      for (const DavResource& resource : read.responses) {
        if (resource.principal) {
          AskPrincipal(UrlOfPath(answer.url, PathOfHref(answer.url, *resource.principal)));
          return;
        }
        if (!resource.calendarHomes.isEmpty()) {
          ListHome(HomeOf(answer, resource));
          return;
        }
      }
    }
    TryNext();
  }

  void AskPrincipal(const QUrl& principal) {
    found_.principal = principal;
    DavRequest request{"PROPFIND", principal, PrincipalPropfind(), kXml.toByteArray(), "0", {}};
    transport_.send(request, [walk = shared_from_this(), principal](const DavAnswer& answer) {
      Multistatus read;
      if (SyncError error = ReadAnswer(answer, What("PROPFIND", principal), read); !error.ok()) {
        walk->Finish(error);
        return;
      }
      for (const DavResource& resource : read.responses) {
        if (!resource.calendarHomes.isEmpty()) {
          walk->ListHome(HomeOf(answer, resource));
          return;
        }
      }
      walk->Finish(Refusal(QStringLiteral("the server names no calendar home for this user at %1")
                               .arg(Shown(principal))));
    });
  }

  void ListHome(const QUrl& home) {
    found_.home = home;
    DavRequest request{"PROPFIND", home, CalendarsPropfind(), kXml.toByteArray(), "1", {}};
    transport_.send(request, [walk = shared_from_this(), home](const DavAnswer& answer) {
      Multistatus listed;
      if (SyncError error = ReadAnswer(answer, What("PROPFIND", home), listed); !error.ok()) {
        walk->Finish(error);
        return;
      }
      for (const DavResource& resource : listed.responses) {
        if (!resource.isCalendar) continue;
        const CalendarInfo calendar = CalendarOf(answer, resource);
        if (calendar.takes(QStringLiteral("VEVENT"))) walk->found_.calendars.push_back(calendar);
      }
      walk->Finish({});
    });
  }

  static QUrl HomeOf(const DavAnswer& answer, const DavResource& resource) {
    return UrlOfPath(answer.url,
                     AsDirectory(PathOfHref(answer.url, resource.calendarHomes.front())));
  }

  void Finish(SyncError error) {
    found_.error = std::move(error);
    done_(found_);
  }

  DavTransport& transport_;
  std::vector<QUrl> candidates_;
  std::size_t next_ = 0;
  QStringList tried_;
  Discovery found_;
  std::function<void(const Discovery&)> done_;
};

}  // namespace

void CalDavClient::discover(std::function<void(const Discovery&)> done) {
  std::make_shared<DiscoveryWalk>(transport_, Candidates(transport_.account().server),
                                  std::move(done))
      ->TryNext();
}

}  // namespace calsync
