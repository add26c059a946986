#pragma once
#include <QDialog>
#include <string>

#include "exchange/import_preview.h"

// Shows what an import would do before anything is filed: the counts in
// words and the first notes and diary days by date. OK files, Cancel leaves
// everything as it is.
class TImportPreviewDialog : public QDialog {
  Q_OBJECT
 public:
  // name: the file (or "the dropped calendar") as the user knows it.
  TImportPreviewDialog(const std::string& name, const exchange::ImportPreview& preview,
                       QWidget* parent = nullptr);
};
