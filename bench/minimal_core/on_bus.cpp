// The minimal QCoreApplication of main.cpp holding a session bus connection
// and nothing else: the floor under any agent that talks D-Bus through Qt,
// set beside the reminder agent's footprint.
#include <QCoreApplication>
#include <QDBusConnection>

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (!QDBusConnection::sessionBus().isConnected()) return 1;
  return QCoreApplication::exec();
}
