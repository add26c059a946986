#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>
#include <vector>

#include "sync/account.h"

namespace calsync_test {

struct HttpRequest {
  QByteArray method;
  QByteArray path;  // as sent, encoded
  QMap<QByteArray, QByteArray> headers;  // names in lower case
  QByteArray body;
};

struct HttpResponse {
  int status = 200;
  QByteArray reason = "OK";
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;
  int cutAfter = -1;   // close the connection after this many bytes of the whole answer
  bool never = false;  // never answer (for timeouts)
};

// A small HTTP/1.1 server on 127.0.0.1 for faults no real server makes on
// demand: a cut answer, a 500, a server without ETags or sync tokens. One
// request per connection (it answers with Connection: close).
class FakeDavServer : public QObject {
 public:
  using Handler = std::function<HttpResponse(const HttpRequest&)>;
  explicit FakeDavServer(Handler handler);

  quint16 port() const { return server_.serverPort(); }
  QByteArray base() const;  // "http://127.0.0.1:PORT"
  void setHandler(Handler handler) { handler_ = std::move(handler); }

  QList<HttpRequest> requests;  // every request, in order

 private:
  void serve(QTcpSocket* socket);

  QTcpServer server_;
  Handler handler_;
};

// A calendar held in memory behind the fake server, speaking just enough
// CalDAV (PROPFIND Depth 1, calendar-multiget, GET, PUT, DELETE) without
// ETags or sync-collection: the weakest server a sync must cope with.
class BareCalendar {
 public:
  static constexpr const char* kPath = "/cal/";
  HttpResponse handle(const HttpRequest& request);
  QMap<QByteArray, QByteArray> resources;  // path -> text
  int writes = 0;                          // PUT and DELETE taken
  // With ETags (a hash of the text) in listings, GET and PUT answers, and
  // If-Match checked: still no sync-collection.
  bool etags = false;
  // With sync-collection: a token names the resources as they stood when
  // it was given, so changes made straight to resources show too.
  bool syncTokens = false;
  static QByteArray EtagOf(const QByteArray& text);
  // Makes a resource anew behind the protocol (a backup put back): changed
  // since every token, as one made again by a PUT.
  void remake(const QByteArray& path, const QByteArray& text) {
    resources[path] = text;
    ++made_[path];
  }

 private:
  HttpResponse changesSince(const HttpRequest& request);
  // Each resource's text with how often a PUT made it anew: one deleted and
  // made again with the same text has changed since a token, as RFC 6578 has it.
  QMap<QByteArray, QByteArray> Generations() const;
  std::vector<QMap<QByteArray, QByteArray>> given_;  // by token
  QMap<QByteArray, int> made_;                       // path -> PUTs that made it
};

// An account on server's one calendar (BareCalendar::kPath), without a user.
calsync::Account BareCalendarAccount(const FakeDavServer& server);

// A multistatus body around response elements.
QByteArray Multistatus(const QByteArray& responses, const QByteArray& syncToken = {});

}  // namespace calsync_test
