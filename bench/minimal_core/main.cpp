// The smallest Qt 6 program that waits like the reminder agent does: a
// QCoreApplication in its event loop, for the agent's footprint to be set
// beside.
#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  return QCoreApplication::exec();
}
