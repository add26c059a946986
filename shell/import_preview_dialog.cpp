/*
 * Builds a dialog from a finished import preview and imports nothing itself: accepted or rejected
 * is its whole result, for the caller to act on. The counts become a text and the rows a list,
 * both copied into widgets while the constructor runs. Most widgets start without a parent and
 * come to belong to the dialog when they are put into its layout.
 */
#include "shell/import_preview_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/dialog_buttons.h"
#include "platform/help.h"
#include "resources/help_book.h"
#include "resources/ids.h"

namespace {

QLabel* TextLabel(const QString& text, const char* name, const QString& accessibleName) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  label->setWordWrap(true);
  // Left to itself, a QLabel guesses the format, and a file name with tags in it could be drawn as
  // rich text.
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  label->setAccessibleName(accessibleName);
  label->setAccessibleDescription(text);
  return label;
}

// The first notes and days, one a row: date, time ("Diary" for a day's text), text.
QTreeWidget* FirstList(const std::vector<exchange::PreviewRow>& first) {
  auto* list = new QTreeWidget;
  list->setObjectName("first");
  list->setAccessibleName("First by date");
  list->setRootIsDecorated(false);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setHeaderLabels({"Date", "Time", "Note or diary text"});
  for (const exchange::PreviewRow& entry : first) {
    // The words are added in a fixed order: an all-day entry of the events file that repeats, is
    // updated and was moved reads "All day (repeats) (updated) (moved)". An all-day entry from
    // elsewhere keeps its time, so 9:30 becomes "9:30 (all day)".
    QString time = entry.diary ? QStringLiteral("Diary") : QString::fromStdString(entry.time);
    if (entry.eventsFile) {
      // A repeating or all-day note, whole: the day it first shows in the period.
      if (entry.allDay) time = "All day";
      if (entry.repeat) time += " (repeats)";
      if (entry.updated) time += " (updated)";
    } else if (entry.allDay) {
      time += " (all day)";
    }
    if (entry.moved) time += " (moved)";
    auto* row = new QTreeWidgetItem(
        {QString::fromStdString(calendar::IsoText(entry.date)), time,
         QString::fromStdString(entry.text)});
    list->addTopLevelItem(row);
  }
  list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  list->header()->setStretchLastSection(true);
  // An empty list has no item 0 to make current.
  if (!first.empty()) list->setCurrentItem(list->topLevelItem(0));
  return list;
}

}  // namespace

TImportPreviewDialog::TImportPreviewDialog(const std::string& name,
                                           const exchange::ImportPreview& preview, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle("Import Preview");
  const QString file = QString::fromStdString(name);
  auto* fileLabel = TextLabel("Import of " + file + ":", "file", "File");
  // Replaces the description TextLabel has just set, so that assistive tools get the bare name and
  // not the sentence around it.
  fileLabel->setAccessibleDescription(file);
  auto* counts = TextLabel(QString::fromStdString(exchange::ImportPreviewText(preview)).trimmed(),
                           "counts", "What the import would do");
  QTreeWidget* first = FirstList(preview.first);
  auto* firstLabel = new QLabel(preview.first.empty() ? "&First by date: nothing would be added"
                                                      : "&First by date:");
  firstLabel->setObjectName("firstLabel");
  firstLabel->setAccessibleName("First by date");
  firstLabel->setBuddy(first);
  auto* question =
      TextLabel("Nothing is filed yet. OK imports the file; Cancel leaves your notes and diary as "
                "they are.",
                "question", "Import now?");

  QDialogButtonBox* buttons = platform::OkCancelHelpBox(
      *this, [this] { platform::ShowHelp(this, kHelpFile, id::help::kImportPreview); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fileLabel);
  layout->addWidget(counts);
  layout->addWidget(firstLabel);
  // The list alone has a stretch factor, so it takes the height gained when the dialog grows.
  layout->addWidget(first, 1);
  layout->addWidget(question);
  layout->addWidget(buttons);
  resize(520, 420);

  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  // The selectable texts can take the keyboard focus too, so OK is given it explicitly.
  buttons->button(QDialogButtonBox::Ok)->setFocus();
}
