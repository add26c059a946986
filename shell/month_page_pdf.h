#pragma once
#include "cli/print_pdf_command.h"

class QIODevice;

// The page of `vespria --print-pdf`: File, Print's drawing of the month
// (month_page_print.h) on a PDF writer into out, titled with the month's
// caption. False when out cannot be written.
bool WriteMonthPagePdf(QIODevice& out, const cli::PrintedMonth& month);
