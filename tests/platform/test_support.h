#pragma once
#include <QTimer>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "platform/dialog.h"

// Shared pieces of the platform tests: a dialog that records what reaches it,
// and a way to run a modal dialog that can never hang a test.
namespace platform_test {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogTemplate;

inline DialogTemplate MakeTemplate(std::span<const ControlTemplate> controls, int width = 150,
                                   int height = 90, unsigned style = platform::kCaptionBar) {
  return DialogTemplate{"TEST", "Test", 10, 10, width, height, "MS Sans Serif", 8, style, controls};
}

class RecordingDialog : public platform::Dialog {
 public:
  using Dialog::Dialog;

  int setups = 0;
  bool allowClose = true;
  int canCloseCalls = 0;
  std::vector<int> timerTicks;
  std::vector<std::pair<int, int>> clicks;
  std::vector<bool> activations;

 protected:
  void SetupWindow() override { ++setups; }
  bool CanClose() override {
    ++canCloseCalls;
    return allowClose;
  }
  void WMTimer(int id) override { timerTicks.push_back(id); }
  void WMLButtonDown(int x, int y) override { clicks.emplace_back(x, y); }
  void WMActivateApp(bool active) override { activations.push_back(active); }
};

// Runs the dialog modally; `answer` runs once the dialog is up. Should the
// answer fail to end the run, it ends with -99 after a few seconds.
inline int RunModal(platform::Dialog& dialog, std::function<void()> answer) {
  QTimer::singleShot(0, &dialog, std::move(answer));
  QTimer::singleShot(3000, &dialog, [&dialog] { dialog.EndDialog(-99); });
  return dialog.Execute();
}

}  // namespace platform_test
