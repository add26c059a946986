#include "platform/fitting_line_edit.h"

#include <qdrawutil.h>

#include <QApplication>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QValidator>

namespace platform {
namespace {

// QLineEdit keeps this many pixels free on either side of its text.
constexpr int kInnerMargin = 2;
constexpr int kCursorWidth = 1;

class FitValidator : public QValidator {
 public:
  explicit FitValidator(FittingLineEdit* edit) : QValidator(edit), edit_(edit) {}

  State validate(QString& input, int& /*pos*/) const override {
    // Shortening is always allowed, so a text set too long by the program
    // can still be edited down.
    if (input.size() < edit_->text().size() || edit_->Fits(input)) return Acceptable;
    // Typing or pasting past the end says so, as a full field does.
    QApplication::beep();
    return Invalid;
  }

 private:
  FittingLineEdit* edit_;
};

}  // namespace

FittingLineEdit::FittingLineEdit(bool border, QWidget* parent)
    : QLineEdit(parent), border_(border) {
  // The style's rounded frame is replaced by a 1-pixel sunken edge drawn here.
  setFrame(false);
  setTextMargins(1, 1, 1, 1);
  setValidator(new FitValidator(this));
}

void FittingLineEdit::LimitText(std::function<bool(std::string_view utf8)> fits) {
  fits_ = std::move(fits);
}

bool FittingLineEdit::Fits(const QString& text) const {
  if (fits_) {
    const QByteArray utf8 = text.toUtf8();
    if (!fits_(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())))) {
      return false;
    }
  }
  QStyleOptionFrame option;
  initStyleOption(&option);
  const QRect contents = style()
                             ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                             .marginsRemoved(textMargins());
  const int room = contents.width() - 2 * kInnerMargin - kCursorWidth;
  return fontMetrics().horizontalAdvance(text) <= room;
}

void FittingLineEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (!border_) return;
  QPainter painter(this);
  qDrawShadePanel(&painter, rect(), palette(), /*sunken=*/true, /*lineWidth=*/1);
}

}  // namespace platform
