#include <QEventLoop>
#include <QProcess>
#include <QTcpSocket>
#include <QUrl>

#include "sync/await.h"
#include "sync/account.h"
#include "sync/caldav_client.h"
#include "tests/sync/fake_dav_server.h"
#include "tests/sync/sync_test_support.h"

namespace calsync_test {
namespace {

using calsync::Account;
using calsync::CalDavClient;
using calsync::ErrorKind;

using calsync::Await;

TEST(UrlPolicyTest, PlainHttpOnlyToThisMachine) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://cal.example.org/", true},   {"http://127.0.0.1:5232/", true},
      {"http://127.9.9.9/", true},          {"http://[::1]:8080/", true},
      {"http://localhost/", true},          {"http://LOCALHOST:1/", true},
      {"http://cal.example.org/", false},   {"http://10.0.0.1/", false},
      {"http://localhost.example.org/", false}, {"ftp://127.0.0.1/", false},
      {"https:///nohost", false},           {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(calsync::RefusalOfUrl(QUrl(c.url)).isEmpty(), c.allowed) << c.url;
  }
  EXPECT_NE(calsync::RefusalOfUrl(QUrl("http://cal.example.org/")).indexOf("https://cal.example.org"), -1);
}

TEST(UrlPolicyTest, TheUserPartIsNeverShownOrKept) {
  const QUrl url("https://ann:hunter22@cal.example.org/dav/#frag");
  EXPECT_EQ(calsync::WithoutUserInfo(url).toString(), "https://cal.example.org/dav/");
  EXPECT_EQ(calsync::Shown(url), "https://cal.example.org/dav/");
  EXPECT_EQ(calsync::RefusalOfUrl(QUrl("http://ann:hunter22@cal.example.org/")).indexOf("hunter22"), -1);
}

TEST(UrlPolicyTest, AccountKeysDifferByCalendarAndIgnoreThePassword) {
  Account a;
  a.server = QUrl("https://h/");
  a.user = "ann";
  a.calendar = QUrl("https://h/ann/cal/");
  Account b = a;
  b.password = "other";
  b.server = QUrl("https://ann:pw@h/");
  EXPECT_EQ(calsync::AccountKey(a), calsync::AccountKey(b));
  EXPECT_EQ(calsync::AccountKey(a).size(), 16);
  b.calendar = QUrl("https://h/ann/work/");
  EXPECT_NE(calsync::AccountKey(a), calsync::AccountKey(b));
}

TEST(TransportTest, AnHttpServerElsewhereIsRefusedBeforeAnythingIsSent) {
  Account account;
  account.server = QUrl("http://cal.example.org/");
  account.user = "ann";
  account.password = "pw";
  CalDavClient client(account);
  const calsync::Discovery found =
      Await<calsync::Discovery>([&](auto done) { client.discover(done); });
  EXPECT_EQ(found.error.kind, ErrorKind::Insecure);
  EXPECT_EQ(client.transport().requestsSent(), 0);
}

// A password in the address given is dropped: never sent in the URL, never
// shown; the user name and password of the account go in the header.
TEST(TransportTest, AUserPartInTheAddressIsStripped) {
  FakeDavServer server([](const HttpRequest&) {
    return HttpResponse{401, "Unauthorized", {}, {}, -1, false};
  });
  Account account;
  account.server = QUrl("http://ann:in-the-url-77@127.0.0.1:" + QString::number(server.port()) + "/");
  account.user = "ann";
  account.password = "in-the-header-88";
  CalDavClient client(account);
  const calsync::Discovery found = Await<calsync::Discovery>([&](auto done) { client.discover(done); });
  EXPECT_EQ(found.error.kind, ErrorKind::WrongPassword);
  EXPECT_EQ(found.error.text, "the server refused the user name or password");
  ASSERT_FALSE(server.requests.isEmpty());
  for (const HttpRequest& request : server.requests) {
    EXPECT_FALSE(request.path.contains("in-the-url-77"));
    EXPECT_EQ(request.headers.value("authorization"),
              "Basic " + QByteArray("ann:in-the-header-88").toBase64());
  }
  EXPECT_EQ(client.transport().account().server.toString().indexOf("in-the-url-77"), -1);
}

TEST(TransportTest, AnUnreachableServerSaysWhatWasTried) {
  // Bound but not listening, and not shared: connections are refused, and no
  // other test's server can take the port meanwhile.
  QTcpSocket holder;
  ASSERT_TRUE(holder.bind(QHostAddress::LocalHost, 0, QAbstractSocket::DontShareAddress));
  const quint16 port = holder.localPort();
  Account account;
  account.server = QUrl("http://ann:secret-99@127.0.0.1:" + QString::number(port) + "/");
  account.user = "ann";
  account.password = "secret-99";
  CalDavClient client(account);
  const calsync::Discovery found = Await<calsync::Discovery>([&](auto done) { client.discover(done); });
  EXPECT_EQ(found.error.kind, ErrorKind::Unreachable);
  const QString expected = "http://127.0.0.1:" + QString::number(port) + "/.well-known/caldav";
  EXPECT_NE(found.error.text.indexOf(expected), -1) << found.error.text.toStdString();
  EXPECT_EQ(found.error.text.indexOf("secret-99"), -1);
}

// A server killed (or its connection dropped) while the answer was awaited:
// nothing came, and the user hears that the connection was closed.
TEST(TransportTest, AConnectionClosedBeforeAnyAnswerSaysSo) {
  FakeDavServer server([](const HttpRequest&) {
    HttpResponse closed;
    closed.cutAfter = 0;
    return closed;
  });
  Account account;
  account.server = QUrl(QString::fromLatin1(server.base()) + "/");
  CalDavClient client(account);
  const calsync::Listing listing = Await<calsync::Listing>([&](auto done) {
    client.listEtags(QUrl(QString::fromLatin1(server.base()) + "/cal/"), done);
  });
  EXPECT_FALSE(listing.error.ok());
  EXPECT_NE(listing.error.text.indexOf("closed the connection before it answered PROPFIND"), -1)
      << listing.error.text.toStdString();
  EXPECT_EQ(listing.error.text.indexOf("Unknown error"), -1) << listing.error.text.toStdString();
}

// A server that dies while it holds the request, and whose restart dies the
// same way: each connection is reset (as a killed process's is), never
// answered.
TEST(TransportTest, AServerKilledWhileTheAnswerWasAwaitedSaysTheConnectionClosed) {
  QProcess dying;
  dying.start("/usr/bin/python3", {"-c", R"(
import socket, struct, time
s = socket.socket()
s.bind(("127.0.0.1", 0))
s.listen(5)
print(s.getsockname()[1], flush=True)
while True:
    c, _ = s.accept()
    c.recv(10)
    time.sleep(0.05)
    c.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    c.close()
)"});
  ASSERT_TRUE(dying.waitForReadyRead(10000));
  const QString port = QString::fromLatin1(dying.readLine()).trimmed();
  Account account;
  account.server = QUrl("http://127.0.0.1:" + port + "/");
  CalDavClient client(account);
  const calsync::Written written = Await<calsync::Written>([&](auto done) {
    client.put(QUrl("http://127.0.0.1:" + port + "/cal/a.ics"), QByteArray(200000, 'x'), QString(),
               done);
  });
  dying.kill();
  dying.waitForFinished(10000);
  EXPECT_FALSE(written.error.ok());
  EXPECT_NE(written.error.text.indexOf("closed the connection before it answered PUT"), -1)
      << written.error.text.toStdString();
  EXPECT_EQ(written.error.text.indexOf("Unknown error"), -1) << written.error.text.toStdString();
}

TEST(TransportTest, AnAnswerOverTheLimitIsRefused) {
  FakeDavServer server([](const HttpRequest&) {
    return HttpResponse{207, "Multi-Status", {}, QByteArray(4096, ' '), -1, false};
  });
  Account account;
  account.server = QUrl(QString::fromLatin1(server.base()) + "/");
  CalDavClient client(account);
  client.transport().setMaxAnswerBytes(1000);
  const calsync::Listing listing = Await<calsync::Listing>(
      [&](auto done) { client.listEtags(QUrl(QString::fromLatin1(server.base()) + "/cal/"), done); });
  EXPECT_EQ(listing.error.kind, ErrorKind::Unreadable);
  EXPECT_NE(listing.error.text.indexOf("larger than"), -1) << listing.error.text.toStdString();
  EXPECT_TRUE(listing.resources.empty());
}

TEST(TransportTest, RedirectsAreFollowedWithTheSameChecks) {
  FakeDavServer server([](const HttpRequest&) { return HttpResponse{}; });
  const QByteArray base = server.base();
  server.setHandler([base](const HttpRequest& request) {
    if (request.path == "/.well-known/caldav") {
      return HttpResponse{301, "Moved Permanently", {{"Location", "/dav/"}}, {}, -1, false};
    }
    if (request.path == "/elsewhere") {
      return HttpResponse{302, "Found", {{"Location", "http://cal.example.org/dav/"}}, {}, -1, false};
    }
    return HttpResponse{207, "Multi-Status", {}, Multistatus(""), -1, false};
  });
  Account account;
  account.server = QUrl(QString::fromLatin1(base) + "/");
  CalDavClient client(account);
  calsync::DavAnswer answer = Await<calsync::DavAnswer>([&](auto done) {
    client.transport().send({"PROPFIND", QUrl(base + "/.well-known/caldav"), {}, {}, "0", {}}, done);
  });
  EXPECT_TRUE(answer.error.ok());
  EXPECT_EQ(answer.status, 207);
  EXPECT_EQ(answer.url.path(), "/dav/");
  EXPECT_EQ(server.requests.last().method, "PROPFIND");
  // To plain http on another host: refused, and nothing goes there.
  answer = Await<calsync::DavAnswer>([&](auto done) {
    client.transport().send({"PROPFIND", QUrl(base + "/elsewhere"), {}, {}, "0", {}}, done);
  });
  EXPECT_EQ(answer.error.kind, ErrorKind::Insecure);
}

}  // namespace
}  // namespace calsync_test
