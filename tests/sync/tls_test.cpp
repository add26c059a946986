// TLS with a self-signed certificate made by openssl: refused, naming the
// host and the reason; taken once trusted by its SHA-256 fingerprint;
// refused again when the server's certificate changes.
#include <QEventLoop>
#include <QProcess>

#include "sync/await.h"
#include "sync/account.h"
#include "tests/sync/caldav_server.h"
#include "tests/sync/sync_test_support.h"

namespace calsync_test {
namespace {

using calsync::Account;
using calsync::CalDavClient;
using calsync::ErrorKind;

class TlsTest : public TempDirTest {
 protected:
  // A new key and self-signed certificate for 127.0.0.1; its fingerprint
  // as openssl gives it ("AB:CD:...").
  QString MakeCertificate(const QString& name) {
    const calsync_test::SelfSignedCertificate made =
        calsync_test::MakeSelfSignedCertificate(QString::fromStdString(root_.string()), name);
    EXPECT_FALSE(made.fingerprint.isEmpty()) << "openssl made no certificate";
    cert_ = made.cert;
    key_ = made.key;
    return made.fingerprint;
  }

  calsync::Discovery Discover(const Account& account) {
    CalDavClient client(account);
    return calsync::Await<calsync::Discovery>([&](auto done) { client.discover(done); });
  }

  QString cert_;
  QString key_;
};

TEST_F(TlsTest, ASelfSignedCertificateIsRefusedUntilTrustedAndAgainWhenItChanges) {
  const QString first = MakeCertificate("first");
  CalDavServer server(ServerKind::Radicale, QString::fromStdString((root_ / "server").string()));
  QString started = server.start(cert_, key_);
  ASSERT_TRUE(started.isEmpty()) << started.toStdString();
  Account account;
  account.server = server.base();
  ASSERT_EQ(account.server.scheme(), "https");
  account.user = server.user();
  account.password = server.password();

  calsync::Discovery found = Discover(account);
  ASSERT_EQ(found.error.kind, ErrorKind::Certificate) << found.error.text.toStdString();
  EXPECT_TRUE(found.error.text.startsWith("the certificate of 127.0.0.1 is not trusted: "))
      << found.error.text.toStdString();
  EXPECT_NE(found.error.text.indexOf("self-signed"), -1) << found.error.text.toStdString();
  EXPECT_EQ(found.error.certificateHost, "127.0.0.1");
  EXPECT_EQ(found.error.certificateFingerprint, first);
  EXPECT_EQ(found.error.text.indexOf(server.password()), -1);

  account.trustedFingerprints.insert(first);
  found = Discover(account);
  ASSERT_TRUE(found.error.ok()) << found.error.text.toStdString();

  // The server gets a new certificate: the old trust does not cover it.
  const QString second = MakeCertificate("second");
  ASSERT_NE(second, first);
  started = server.start(cert_, key_);
  ASSERT_TRUE(started.isEmpty()) << started.toStdString();
  found = Discover(account);
  EXPECT_EQ(found.error.kind, ErrorKind::Certificate) << found.error.text.toStdString();
  EXPECT_EQ(found.error.certificateFingerprint, second);
}

}  // namespace
}  // namespace calsync_test
