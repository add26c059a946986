// The floor of any Qt 6 Widgets program, for bench/startup.sh to measure
// vespria against: a dialog with a menu bar, a label and a list.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QVBoxLayout>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QDialog dialog;
  dialog.setWindowTitle("Minimal");
  auto* layout = new QVBoxLayout(&dialog);
  auto* menuBar = new QMenuBar(&dialog);
  QMenu* file = menuBar->addMenu("&File");
  file->addAction("E&xit", &dialog, &QDialog::accept);
  layout->setMenuBar(menuBar);
  layout->addWidget(new QLabel("Sunday, the First"));
  auto* list = new QListWidget;
  for (int hour = 9; hour < 18; ++hour) list->addItem(QString("%1:00").arg(hour));
  layout->addWidget(list);
  dialog.resize(520, 300);
  dialog.show();
  return application.exec();
}
