/*
 * Sends one account's HTTP requests and turns each outcome into a DavAnswer. A request passes from
 * send to start, which checks its URL and sends it; watch guards it in flight, and finished reads
 * the reply, following a redirect by calling start again. The slots in watch leave their reasons
 * in a Flight shared with finished, where failureOf turns them into an error. A plain HTTP error
 * status is not a transport failure: the answer arrives with its status and body, and the caller
 * asks ErrorOfStatus what it means.
 */
#include "sync/dav_transport.h"

#include <QCryptographicHash>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslError>
#include <QTimer>
#include <memory>

#include "sync/multistatus.h"

namespace calsync {
namespace {

// Names the methods that only read, so a method not listed here counts as a write in writesSent.
bool IsWrite(const QByteArray& method) {
  return method != "GET" && method != "HEAD" && method != "OPTIONS" && method != "PROPFIND" &&
         method != "REPORT";
}

// Upper-case hex pairs with colons between them: the bytes 0x0a 0xff become "0A:FF".
// judgeCertificate compares this as text, so the account's fingerprints must have the same form.
QString Fingerprint(const QSslCertificate& certificate) {
  const QByteArray digest = certificate.digest(QCryptographicHash::Sha256).toHex().toUpper();
  QString text;
  for (qsizetype i = 0; i < digest.size(); i += 2) {
    if (!text.isEmpty()) text += QLatin1Char(':');
    text += QString::fromLatin1(digest.mid(i, 2));
  }
  return text;
}

SyncError Error(ErrorKind kind, QString text, int status = 0) {
  SyncError error;
  error.kind = kind;
  error.text = std::move(text);
  error.httpStatus = status;
  return error;
}

}  // namespace

// An aborted reply reports only that it was cancelled. The slots in watch and judgeCertificate
// note the actual reason here, and failureOf looks at these notes before the reply's own error.
struct DavTransport::Flight {
  bool timedOut = false;
  bool tooLarge = false;
  SyncError certificate;
};

QString Shown(const QUrl& url) { return WithoutUserInfo(url).toDisplayString(); }

QString What(const char* method, const QUrl& url) {
  return QString::fromLatin1(method) + QLatin1Char(' ') + Shown(url);
}

DavTransport::DavTransport(Account account, QObject* parent)
    : QObject(parent), account_(std::move(account)), maxAnswerBytes_(kMaxAnswerBytes) {
  // With the user parts cut here, account() does not hand them out either.
  account_.server = WithoutUserInfo(account_.server);
  account_.calendar = WithoutUserInfo(account_.calendar);
  // Nothing of ours is kept between runs, and no cookie carries a session.
  network_.setCookieJar(nullptr);
}

void DavTransport::send(const DavRequest& request, Done done) {
  start(request, std::move(done), 5);
}

// Runs for the first request and again for each redirect, so each hop passes the URL check and is
// counted. A refused URL is not counted, as nothing is sent.
void DavTransport::start(DavRequest request, Done done, int redirectsLeft) {
  request.url = WithoutUserInfo(request.url);
  const QString refusal = RefusalOfUrl(request.url);
  if (!refusal.isEmpty()) {
    DavAnswer answer;
    answer.url = request.url;
    answer.error = Error(ErrorKind::Insecure, refusal);
    // Waiting for the event loop keeps done from running inside send, as with a real answer. Since
    // this is the timer's context, the call is dropped if the transport is destroyed first.
    QTimer::singleShot(0, this, [done = std::move(done), answer] { done(answer); });
    return;
  }
  ++requests_;
  if (IsWrite(request.method)) ++writes_;
  QNetworkReply* reply =
      network_.sendCustomRequest(httpRequest(request), request.method, request.body);
  auto flight = std::make_shared<Flight>();
  watch(reply, flight);
  connect(reply, &QNetworkReply::finished, this,
          [this, reply, flight, request = std::move(request), done = std::move(done),
           redirectsLeft]() mutable {
            // A reply must not be deleted within its own signal. deleteLater leaves it readable
            // for finished and frees it, with the timer it owns, once control is back in the event
            // loop.
            reply->deleteLater();
            finished(reply, *flight, std::move(request), std::move(done), redirectsLeft);
          });
}

QNetworkRequest DavTransport::httpRequest(const DavRequest& request) const {
  QNetworkRequest http(request.url);
  // Qt would otherwise follow redirects itself, past the checks and the hop count in finished.
  http.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                    QNetworkRequest::ManualRedirectPolicy);
  http.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  http.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  http.setRawHeader("User-Agent", "Vespria");
  // The credentials go out with the first attempt rather than after a 401; an account without a
  // user name sends no Authorization header.
  if (!account_.user.isEmpty()) {
    const QByteArray pair = account_.user.toUtf8() + ':' + account_.password.toUtf8();
    http.setRawHeader("Authorization", "Basic " + pair.toBase64());
  }
  if (!request.contentType.isEmpty()) http.setRawHeader("Content-Type", request.contentType);
  if (!request.depth.isEmpty()) http.setRawHeader("Depth", request.depth);
  // Set last, so a header given with the request replaces one of the same name set above.
  for (const auto& [name, value] : request.headers) http.setRawHeader(name, value);
  return http;
}

void DavTransport::watch(QNetworkReply* reply, const std::shared_ptr<Flight>& flight) {
  auto* timer = new QTimer(reply);
  timer->setSingleShot(true);
  timer->start(timeoutMs_);
  connect(timer, &QTimer::timeout, reply, [reply, flight] {
    // The flag is set before abort, because abort can emit finished before it returns and
    // failureOf must already see the reason.
    flight->timedOut = true;
    reply->abort();
  });
  const qint64 limit = maxAnswerBytes_;
  auto progress = [reply, timer, flight, limit](qint64 done, qint64 total) {
    timer->start();  // data moves: the timeout counts from now
    // total is the announced length, or -1 when unknown. An answer announced as too large is
    // stopped at its first progress report; one of unknown length is stopped once the bytes
    // received pass the limit.
    if (done > limit || total > limit) {
      flight->tooLarge = true;
      reply->abort();
    }
  };
  connect(reply, &QNetworkReply::downloadProgress, reply, progress);
  connect(reply, &QNetworkReply::uploadProgress, reply,
          [timer](qint64, qint64) { timer->start(); });
  connect(reply, &QNetworkReply::sslErrors, reply,
          [this, reply, flight](const QList<QSslError>& errors) {
            judgeCertificate(reply, *flight, errors);
          });
}

void DavTransport::judgeCertificate(QNetworkReply* reply, Flight& flight,
                                    const QList<QSslError>& errors) const {
  QSslCertificate certificate = reply->sslConfiguration().peerCertificate();
  // If the first error has no certificate either, the fingerprint stays empty. The check below
  // keeps an empty fingerprint from matching anything, so the connection is refused.
  if (certificate.isNull() && !errors.isEmpty()) certificate = errors.front().certificate();
  const QString fingerprint = certificate.isNull() ? QString() : Fingerprint(certificate);
  if (!fingerprint.isEmpty() && account_.trustedFingerprints.contains(fingerprint)) {
    // This takes effect only while sslErrors is being delivered, so the slot must stay a direct
    // call. Only the errors listed are ignored.
    reply->ignoreSslErrors(errors);
    return;
  }
  QStringList reasons;
  for (const QSslError& error : errors) reasons += error.errorString();
  reasons.removeDuplicates();
  const QString host = reply->request().url().host();
  // Without ignoreSslErrors Qt ends the connection itself, and failureOf then returns this error.
  // It carries host and fingerprint beside the text.
  flight.certificate =
      Error(ErrorKind::Certificate, QStringLiteral("the certificate of %1 is not trusted: %2")
                                        .arg(host, reasons.join(QStringLiteral("; "))));
  flight.certificate.certificateHost = host;
  flight.certificate.certificateFingerprint = fingerprint;
}

SyncError DavTransport::failureOf(QNetworkReply* reply, const Flight& flight,
                                  const DavRequest& request, int status) const {
  const QString what = What(request.method.constData(), request.url);
  const QNetworkReply::NetworkError network = reply->error();
  if (flight.timedOut) {
    // The seconds are rounded up, so a timeout of 1500 ms is reported as 2 seconds and a short one
    // never as 0.
    return Error(ErrorKind::Timeout, QStringLiteral("%1 did not answer within %2 seconds")
                                         .arg(Shown(request.url))
                                         .arg((timeoutMs_ + 999) / 1000));
  }
  if (flight.tooLarge) {
    return Error(ErrorKind::Unreadable, QStringLiteral("the answer from %1 is larger than %2 MB")
                                            .arg(Shown(request.url))
                                            .arg(maxAnswerBytes_ / (1024 * 1024)));
  }
  if (!flight.certificate.ok()) return flight.certificate;
  if (status == 0 && (network == QNetworkReply::RemoteHostClosedError ||
                      network == QNetworkReply::UnknownNetworkError)) {
    // A server killed while we waited: Qt may call it an "Unknown error".
    return Error(network == QNetworkReply::RemoteHostClosedError ? ErrorKind::Unreadable
                                                                 : ErrorKind::Unreachable,
                 QStringLiteral("%1 closed the connection before it answered %2")
                     .arg(Shown(request.url).section('/', 0, 2), what));
  }
  // Qt numbers its connection and proxy errors below ContentAccessDenied. Status 0 is required
  // because an error after the status line means a broken answer, not an unreachable server.
  if (network != QNetworkReply::NoError && network < QNetworkReply::ContentAccessDenied &&
      network != QNetworkReply::RemoteHostClosedError && status == 0) {
    return Error(
        ErrorKind::Unreachable,
        QStringLiteral("cannot reach %1: %2").arg(Shown(request.url), reply->errorString()));
  }
  if (network != QNetworkReply::NoError && (network < QNetworkReply::ContentAccessDenied ||
                                            (network >= QNetworkReply::ProtocolUnknownError &&
                                             network <= QNetworkReply::ProtocolFailure))) {
    // The status came, then the connection broke or the answer made no sense.
    return Error(ErrorKind::Unreadable, QStringLiteral("the answer to %1 was cut short").arg(what),
                 status);
  }
  return {};
}

void DavTransport::finished(QNetworkReply* reply, const Flight& flight, DavRequest request,
                            Done done, int redirectsLeft) {
  DavAnswer answer;
  answer.url = request.url;
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  answer.status = status.isValid() ? status.toInt() : 0;
  answer.reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
  answer.error = failureOf(reply, flight, request, answer.status);
  if (!answer.error.ok()) {
    done(answer);
    return;
  }
  // Answers such as 404 or 403 get here as well, and their bodies are kept because ErrorOfStatus
  // searches them for a quota precondition.
  answer.body = reply->readAll();
  answer.etag = reply->rawHeader("ETag");

  // 304 says that nothing changed and points nowhere. Like a 3xx without a Location, it goes to
  // the caller as it is.
  if (answer.status >= 300 && answer.status <= 399 && answer.status != 304 &&
      reply->hasRawHeader("Location")) {
    // Location may be relative: "/cal/" keeps the scheme and host of the request just answered.
    const QUrl next = request.url.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
    // send starts with 5, so five redirects are followed and a sixth ends here.
    if (redirectsLeft <= 0) {
      answer.error = Error(ErrorKind::Refused,
                           QStringLiteral("%1 sends us round in redirects").arg(Shown(request.url)),
                           answer.status);
    } else if (request.url.scheme() == QLatin1String("https") &&
               next.scheme() != QLatin1String("https")) {
      answer.error = Error(ErrorKind::Insecure,
                           QStringLiteral("%1 sends us to plain http").arg(Shown(request.url)));
    } else {
      // 303 turns a request into a GET without a body, as HTTP says.
      if (answer.status == 303) {
        request.method = "GET";
        request.body.clear();
      }
      request.url = next;
      // Apart from 303, the method and body are repeated unchanged at the new URL. done moves on
      // to that request, so this call must return without using it again.
      start(std::move(request), std::move(done), redirectsLeft - 1);
      return;
    }
  }
  done(answer);
}

// Meant for a status the caller did not want, even a successful one: ReadAnswer needs 207, so a
// 200 passed on from there falls through to Refused.
SyncError ErrorOfStatus(const DavAnswer& answer, const QString& what) {
  if (!answer.error.ok()) return answer.error;
  const int status = answer.status;
  const QString code = QStringLiteral("HTTP %1 %2").arg(status).arg(QString::fromLatin1(answer.reason)).trimmed();
  if (status == 401) return Error(ErrorKind::WrongPassword, WrongPasswordText(), status);
  if (status == 404 || status == 410) {
    return Error(ErrorKind::NotFound, QStringLiteral("%1: not on the server (%2)").arg(what, code), status);
  }
  if (status == 412) {
    return Error(ErrorKind::ChangedOnServer, QStringLiteral("%1: changed on the server").arg(what), status);
  }
  // This has to come before the 5xx test, which would report 507 as a failed server. A 403 counts
  // as quota only when the body names one of these conditions; otherwise it is a refusal.
  const bool quotaPrecondition = answer.body.contains("quota-not-exceeded") ||
                                 answer.body.contains("insufficient-storage");
  if (status == 507 || (status == 403 && quotaPrecondition)) {
    return Error(ErrorKind::Quota,
                 QStringLiteral("the server has no room left for the calendar (%1)").arg(code), status);
  }
  if (status >= 500) {
    return Error(ErrorKind::ServerFailed, QStringLiteral("the server failed at %1 (%2)").arg(what, code),
                 status);
  }
  return Error(ErrorKind::Refused, QStringLiteral("the server refused %1 (%2)").arg(what, code), status);
}

}  // namespace calsync
