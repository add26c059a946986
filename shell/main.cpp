#include <QApplication>

#include "shell/cal_app.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QCoreApplication::setOrganizationName("Vespria");
  QCoreApplication::setApplicationName("Vespria");
  TCalApp calApp;
  return calApp.Run();
}
