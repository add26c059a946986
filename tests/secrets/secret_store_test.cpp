// The sync password in a real secret store (GNOME Keyring on a private
// session bus, see with_keyring.sh), and without one: nothing is kept then,
// and never in a file of ours.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "sync/secrets/secret_store.h"

namespace {

using calsync::SecretAccountName;
using calsync::SecretStore;

// Whether any file under the home holds the text as it is, or in base 64 as
// a settings file's "obfuscated" fallback would keep it.
bool HomeHolds(const QString& text) {
  const QByteArray plain = text.toUtf8();
  QDirIterator files(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QByteArray bytes = file.readAll();
    if (bytes.contains(plain) || bytes.contains(plain.toBase64())) return true;
  }
  return false;
}

TEST(WithAStore, KeepsReadsReplacesAndRemovesAPassword) {
  const QString account = SecretAccountName("anna", "https://cal.example.org/dav/");
  const QString password = QString::fromUtf8("pässwörd ☾ 42");
  ASSERT_TRUE(SecretStore::Write(account, password).ok);
  calsync::SecretResult read = SecretStore::Read(account);
  ASSERT_TRUE(read.ok) << read.error.toStdString();
  EXPECT_EQ(read.password, password);

  ASSERT_TRUE(SecretStore::Write(account, "second").ok);
  EXPECT_EQ(SecretStore::Read(account).password, "second");
  // Another account is another entry.
  EXPECT_TRUE(SecretStore::Read(SecretAccountName("bert", "https://cal.example.org/dav/")).missing);

  ASSERT_TRUE(SecretStore::Remove(account).ok);
  read = SecretStore::Read(account);
  EXPECT_FALSE(read.ok);
  EXPECT_TRUE(read.missing);
  EXPECT_TRUE(SecretStore::Remove(account).ok) << "removing what is gone is done";
}

TEST(WithAStore, ThePasswordIsInNoFileInTheClear) {
  const QString password = "clear-text-never-9f3b";
  ASSERT_TRUE(SecretStore::Write(SecretAccountName("anna", "http://127.0.0.1:5232/"), password).ok);
  EXPECT_FALSE(HomeHolds(password));
}

TEST(WithoutAStore, NothingIsKeptAndTheUserIsTold) {
  const QString password = "no-store-here-7c1d";
  const calsync::SecretResult written =
      SecretStore::Write(SecretAccountName("anna", "http://127.0.0.1:5232/"), password);
  EXPECT_FALSE(written.ok);
  EXPECT_FALSE(written.error.isEmpty());
  EXPECT_FALSE(written.error.contains(password));
  EXPECT_FALSE(HomeHolds(password)) << "no file took the store's place";
  const calsync::SecretResult read = SecretStore::Read(SecretAccountName("anna", "http://127.0.0.1:5232/"));
  EXPECT_FALSE(read.ok);
  EXPECT_FALSE(read.missing) << "a store that is not there is not an empty one";
}

TEST(AccountName, CarriesNoUserInfoOfTheUrl) {
  struct Case {
    const char* user;
    const char* url;
    const char* name;
  } cases[] = {
      {"anna", "https://cal.example.org/dav/", "anna at https://cal.example.org/dav/"},
      {"anna", "https://anna:secret@cal.example.org/dav/", "anna at https://cal.example.org/dav/"},
      {"bert", "http://127.0.0.1:5232", "bert at http://127.0.0.1:5232"},
  };
  for (const Case& c : cases) EXPECT_EQ(SecretAccountName(c.user, c.url), c.name) << c.url;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // A home of the test's own: the store without a daemon must leave no file
  // anywhere, and the one with a daemon keeps its keyring there.
  if (qEnvironmentVariableIsEmpty("VESPRIA_TEST_HOME_IS_PRIVATE")) {
    const QByteArray home = QDir::temp().filePath("vespria-secrets-XXXXXX").toUtf8();
    QByteArray path = home;
    if (mkdtemp(path.data()) == nullptr) return 2;
    qputenv("HOME", path);
  }
  QCoreApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
