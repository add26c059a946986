#include <gtest/gtest.h>

#include <QApplication>

// Widget tests need a real application; the offscreen platform keeps them
// headless and deterministic.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
