/*
 * Answers a client's HTTP requests over a loopback socket from a calendar kept in memory.
 * FakeDavServer gathers the bytes of a request until it is whole, logs it, passes it to the
 * handler and writes back the result, spoiled if the response asks for that. BareCalendar::handle
 * is what such a handler usually calls: it chooses by method and reads or changes resources, whose
 * keys are decoded paths. Tests may also change resources directly, so sync tokens are worked out
 * by comparing snapshots, not from a log of writes.
 */
#include "tests/sync/fake_dav_server.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QUrl>

namespace calsync_test {

FakeDavServer::FakeDavServer(Handler handler) : handler_(std::move(handler)) {
  // Port 0 lets the system pick a free port, so servers can run side by side; base() reports the
  // one picked.
  server_.listen(QHostAddress::LocalHost, 0);
  connect(&server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
      connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

QByteArray FakeDavServer::base() const {
  return "http://127.0.0.1:" + QByteArray::number(port());
}

// Runs on each readyRead, which may bring only part of a request. The bytes so far are kept in a
// property of the socket, and each early return waits for more.
void FakeDavServer::serve(QTcpSocket* socket) {
  // Gather the whole request first: head, then as many body bytes as it says.
  QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
  socket->setProperty("buffer", buffer);
  const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
  if (headEnd < 0) return;
  HttpRequest request;
  const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
  const QList<QByteArray> first = lines.front().trimmed().split(' ');
  if (first.size() < 2) return;
  request.method = first[0];
  request.path = first[1];
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    // Names are lowered here so that handlers can look them up in one spelling; trimmed() also
    // drops the \r left by splitting at \n.
    if (colon > 0) request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
  }
  const qsizetype length = request.headers.value("content-length", "0").toLongLong();
  // The 4 is the blank line's \r\n\r\n: with a head of 120 bytes and Content-Length 50, nothing is
  // answered before 174 bytes are in.
  if (buffer.size() < headEnd + 4 + length) return;
  if (socket->property("answered").toBool()) return;
  // Set before the handler runs, so bytes arriving later on this socket cannot get the request
  // logged or handled twice.
  socket->setProperty("answered", true);
  request.body = buffer.mid(headEnd + 4, length);
  requests.append(request);

  const HttpResponse response = handler_(request);
  // The socket stays open and silent, so the client has to give up by its own timeout.
  if (response.never) return;
  QByteArray answer = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason + "\r\n";
  for (const auto& [name, value] : response.headers) answer += name + ": " + value + "\r\n";
  // Counts the full body even when cutAfter shortens the answer below, so a client can tell that
  // bytes are missing.
  answer += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
  answer += "Connection: close\r\n\r\n";
  answer += response.body;
  // Counts from the status line, not from the body: 0 sends nothing at all and just closes, 5
  // sends "HTTP/".
  if (response.cutAfter >= 0) answer = answer.left(response.cutAfter);
  socket->write(answer);
  socket->disconnectFromHost();
}

// Declares the prefixes d and c that the response elements rely on. The responses go in as they
// are, so texts in them must be escaped beforehand.
QByteArray Multistatus(const QByteArray& responses, const QByteArray& syncToken) {
  QByteArray body = "<?xml version=\"1.0\"?>\n<d:multistatus xmlns:d=\"DAV:\" "
                    "xmlns:c=\"urn:ietf:params:xml:ns:caldav\">" + responses;
  if (!syncToken.isEmpty()) body += "<d:sync-token>" + syncToken + "</d:sync-token>";
  return body + "</d:multistatus>";
}

namespace {

QByteArray Escape(const QByteArray& text) { return QString::fromUtf8(text).toHtmlEscaped().toUtf8(); }

QByteArray Decoded(const QByteArray& path) { return QUrl::fromPercentEncoding(path).toUtf8(); }

}  // namespace

// Depends on the text alone, so a resource made again with the same text has the same ETag; only
// Generations() tells the two apart.
QByteArray BareCalendar::EtagOf(const QByteArray& text) {
  return '"' + QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex().left(12) + '"';
}

calsync::Account BareCalendarAccount(const FakeDavServer& server) {
  calsync::Account account;
  account.server = QUrl(QString::fromLatin1(server.base()) + "/");
  account.calendar = QUrl(QString::fromLatin1(server.base()) + BareCalendar::kPath);
  return account;
}

// A text "X" put once is stamped "X", a zero byte, "1"; deleted and put again it ends in "2",
// because made_ keeps its count through a DELETE.
QMap<QByteArray, QByteArray> BareCalendar::Generations() const {
  QMap<QByteArray, QByteArray> stamped;
  for (auto it = resources.cbegin(); it != resources.cend(); ++it) {
    stamped[it.key()] = it.value() + '\0' + QByteArray::number(made_.value(it.key()));
  }
  return stamped;
}

HttpResponse BareCalendar::changesSince(const HttpRequest& request) {
  static const QRegularExpression tokenElement("<[a-zA-Z]*:?sync-token>([^<]*)<");
  const QRegularExpressionMatch match = tokenElement.match(QString::fromUtf8(request.body));
  const QString token = match.hasMatch() ? match.captured(1) : QString();
  bool known = false;
  // "fake-token-" has 11 characters, so "fake-token-3" gives 3, the index into given_. A token
  // that is absent or not recognised leaves before empty, and every resource is then listed as
  // changed.
  const std::size_t from = token.startsWith("fake-token-") ? token.mid(11).toULongLong(&known) : 0;
  const QMap<QByteArray, QByteArray> before = known && from < given_.size() ? given_[from] : QMap<QByteArray, QByteArray>();
  const QMap<QByteArray, QByteArray> now = Generations();
  auto href = [](const QByteArray& path) {
    return "<d:href>" + QUrl::toPercentEncoding(QString::fromUtf8(path), "/") + "</d:href>";
  };
  QByteArray responses;
  for (auto it = resources.cbegin(); it != resources.cend(); ++it) {
    if (before.value(it.key()) == now.value(it.key()) && before.contains(it.key())) continue;
    responses += "<d:response>" + href(it.key()) + "<d:propstat><d:prop>" +
                 (etags ? "<d:getetag>" + EtagOf(it.value()) + "</d:getetag>" : QByteArray()) +
                 "</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>";
  }
  // What the snapshot held and resources no longer does is reported as deleted, by a 404 of its
  // own.
  for (auto it = before.cbegin(); it != before.cend(); ++it) {
    if (!resources.contains(it.key())) {
      responses += "<d:response>" + href(it.key()) + "<d:status>HTTP/1.1 404 Not Found</d:status></d:response>";
    }
  }
  // Nothing changed since the last token: that one again, as servers do.
  if (given_.empty() || given_.back() != now) given_.push_back(now);
  HttpResponse response;
  response.status = 207;
  response.reason = "Multi-Status";
  // The token is the index of the newest snapshot, so an unchanged calendar repeats its last
  // token.
  response.body = Multistatus(responses, "fake-token-" + QByteArray::number(qulonglong(given_.size() - 1)));
  return response;
}

HttpResponse BareCalendar::handle(const HttpRequest& request) {
  const QByteArray path = Decoded(request.path);
  HttpResponse response;
  if (request.method == "PROPFIND") {
    QByteArray responses = "<d:response><d:href>" + QByteArray(kPath) +
                           "</d:href><d:propstat><d:prop><d:resourcetype><d:collection/>"
                           "<c:calendar/></d:resourcetype></d:prop>"
                           "<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>";
    for (auto it = resources.cbegin(); it != resources.cend(); ++it) {
      responses += "<d:response><d:href>" + QUrl::toPercentEncoding(QString::fromUtf8(it.key()), "/") +
                   "</d:href><d:propstat><d:prop><d:resourcetype/>" +
                   (etags ? "<d:getetag>" + EtagOf(it.value()) + "</d:getetag>" : QByteArray()) +
                   "</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>" +
                   (etags ? QByteArray()
                          : QByteArray("<d:propstat><d:prop><d:getetag/></d:prop>"
                                       "<d:status>HTTP/1.1 404 Not Found</d:status></d:propstat>")) +
                   "</d:response>";
    }
    response.status = 207;
    response.reason = "Multi-Status";
    response.body = Multistatus(responses);
    return response;
  }
  if (request.method == "REPORT") {
    if (request.body.contains("sync-collection")) {
      if (syncTokens) return changesSince(request);
      // A client that tries sync-collection first is refused here and has to fall back to a
      // listing.
      response.status = 501;
      response.reason = "Not Implemented";
      return response;
    }
    QByteArray responses;
    static const QRegularExpression href("<[a-zA-Z]*:?href>([^<]*)</[a-zA-Z]*:?href>");
    auto matches = href.globalMatch(QString::fromUtf8(request.body));
    while (matches.hasNext()) {
      const QByteArray wanted = Decoded(matches.next().captured(1).toUtf8());
      if (resources.contains(wanted)) {
        responses += "<d:response><d:href>" + QUrl::toPercentEncoding(QString::fromUtf8(wanted), "/") +
                     "</d:href><d:propstat><d:prop>" +
                     (etags ? "<d:getetag>" + EtagOf(resources[wanted]) + "</d:getetag>" : QByteArray()) +
                     "<c:calendar-data>" + Escape(resources[wanted]) +
                     "</c:calendar-data></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>"
                     "</d:response>";
      } else {
        // A wanted resource that is gone gets a 404 inside the 207; the rest of the multiget is
        // still answered.
        responses += "<d:response><d:href>" + QUrl::toPercentEncoding(QString::fromUtf8(wanted), "/") +
                     "</d:href><d:status>HTTP/1.1 404 Not Found</d:status></d:response>";
      }
    }
    response.status = 207;
    response.reason = "Multi-Status";
    response.body = Multistatus(responses);
    return response;
  }
  if (request.method == "GET") {
    if (!resources.contains(path)) return HttpResponse{404, "Not Found", {}, {}, -1, false};
    response.body = resources[path];
    if (etags) response.headers.append({"ETag", EtagOf(response.body)});
    return response;
  }
  if (request.method == "PUT") {
    if (request.headers.value("if-none-match") == "*" && resources.contains(path)) {
      return HttpResponse{412, "Precondition Failed", {}, {}, -1, false};
    }
    // If-Match also fails when the resource is gone, so an update cannot bring back a deleted
    // item. The contains() check comes first because operator[] would add an empty entry.
    if (request.headers.contains("if-match") &&
        (!resources.contains(path) || request.headers.value("if-match") != EtagOf(resources[path]))) {
      return HttpResponse{412, "Precondition Failed", {}, {}, -1, false};
    }
    // Must be read before the assignment below, which adds the key.
    const bool created = !resources.contains(path);
    if (created) ++made_[path];
    resources[path] = request.body;
    ++writes;
    HttpResponse put{created ? 201 : 204, created ? "Created" : "No Content", {}, {}, -1, false};
    if (etags) put.headers.append({"ETag", EtagOf(request.body)});
    return put;
  }
  if (request.method == "DELETE") {
    // A missing resource skips this check and gets the 404 below, not a 412.
    if (request.headers.contains("if-match") && resources.contains(path) &&
        request.headers.value("if-match") != EtagOf(resources[path])) {
      return HttpResponse{412, "Precondition Failed", {}, {}, -1, false};
    }
    if (!resources.remove(path)) return HttpResponse{404, "Not Found", {}, {}, -1, false};
    ++writes;
    return HttpResponse{204, "No Content", {}, {}, -1, false};
  }
  return HttpResponse{405, "Method Not Allowed", {}, {}, -1, false};
}

}  // namespace calsync_test
