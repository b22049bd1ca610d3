// `r10ph screenshot`: paints the module's windows off screen into PNG files, one per named shot.
#pragma once

#include <QStringList>

class QWidget;

inline constexpr const char* screenshotCommandUsage =
    "  screenshot --db FILE [--config F] --out DIR [--only NAME]\n"
    "                                   paint each window off screen into DIR/NAME.png:\n"
    "                                   preview (the R10 of the busiest line and day),\n"
    "                                   report_window, search_dialog, multi_search_dialog\n";

// Paints a window into a PNG file; raises when the file cannot be written.
void saveWindowPicture(QWidget& window, const QString& path);

// Raises std::invalid_argument for a wrong call and other std::exceptions for failures.
int runScreenshotCommand(const QStringList& arguments);
