#pragma once
#include <QString>
#include <string>

// `vespria --print-pdf FILE [--month YYYY-MM]`: the month's page, as File,
// Print prints it, written to a PDF without a window. Reads the month file
// and writes nothing else. Needs a QGuiApplication. Returns the exit status:
// 0 written, 1 failed (the month file cannot be read, the PDF cannot be
// written), 2 a bad argument (a month that is none, or outside the calendar's years).
int RunPrintPdf(const std::string& dataDirectory, const QString& file, const QString& month);
