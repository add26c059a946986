#pragma once
#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslError>
#include <QUrl>
#include <functional>
#include <memory>

#include "sync/account.h"
#include "sync/sync_error.h"

namespace calsync {

struct DavRequest {
  QByteArray method;  // "PROPFIND", "REPORT", "PUT", ...
  QUrl url;
  QByteArray body;
  QByteArray contentType;  // for a body
  QByteArray depth;        // the Depth header, when not empty
  QList<QPair<QByteArray, QByteArray>> headers;
};

// The server's answer, or the failure that kept it from coming whole.
struct DavAnswer {
  int status = 0;      // the HTTP status; 0 when none came
  QByteArray reason;   // "Not Found"
  QByteArray body;
  QByteArray etag;     // the ETag header, when given
  QUrl url;            // where the answer came from, after redirects
  SyncError error;     // Timeout, Unreachable, Certificate, Insecure, Unreadable; else None
};

// Sends HTTP requests for one account over QNetworkAccessManager, with the
// system's certificates. Every request has a timeout (reset while data
// moves) and a limit on the answer's size; plain http goes only to this
// machine; a certificate that fails verification is refused unless its
// SHA-256 fingerprint is one the account trusts. Basic authentication goes
// in a header of each request, never in a URL. Redirects are followed (five
// at most, never from https to http) with the same checks. Answers come
// back through the event loop, never from within send.
class DavTransport : public QObject {
 public:
  explicit DavTransport(Account account, QObject* parent = nullptr);

  void setTimeoutMilliseconds(int milliseconds) { timeoutMs_ = milliseconds; }
  void setMaxAnswerBytes(qint64 bytes) { maxAnswerBytes_ = bytes; }

  using Done = std::function<void(const DavAnswer&)>;
  void send(const DavRequest& request, Done done);

  // Requests sent, and of those the ones that may change the server (PUT,
  // DELETE, MKCALENDAR, PROPPATCH, ...), redirects counted.
  int requestsSent() const { return requests_; }
  int writesSent() const { return writes_; }

  const Account& account() const { return account_; }

 private:
  struct Flight;  // what one request in flight knows beyond the reply

  void start(DavRequest request, Done done, int redirectsLeft);
  // The request's steps: its HTTP request with the account's headers; its
  // timeout, size limit and certificate watched while it flies; the failure
  // that kept its answer from coming whole, if any; its answer, or the
  // redirect followed.
  QNetworkRequest httpRequest(const DavRequest& request) const;
  void watch(QNetworkReply* reply, const std::shared_ptr<Flight>& flight);
  void judgeCertificate(QNetworkReply* reply, Flight& flight, const QList<QSslError>& errors) const;
  SyncError failureOf(QNetworkReply* reply, const Flight& flight, const DavRequest& request,
                      int status) const;
  void finished(QNetworkReply* reply, const Flight& flight, DavRequest request, Done done,
                int redirectsLeft);

  Account account_;
  QNetworkAccessManager network_;
  int timeoutMs_ = 30000;
  qint64 maxAnswerBytes_;
  int requests_ = 0;
  int writes_ = 0;
};

// The error an answer's HTTP status means, where it is not the success the
// caller wanted: 401 wrong password, 404/410 not found, 412 changed on the
// server, 507 or a quota precondition, 5xx, other refusals. what names the
// request for the text ("PUT https://host/cal/x.ics").
SyncError ErrorOfStatus(const DavAnswer& answer, const QString& what);

// "https://host/path" for texts: never with a user part.
QString Shown(const QUrl& url);
// "PROPFIND https://host/path": a request as error texts name it.
QString What(const char* method, const QUrl& url);

}  // namespace calsync
