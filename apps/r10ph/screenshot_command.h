// `r10ph screenshot`: paints the module's windows off screen into PNG files, one per named shot.
#pragma once

#include <QStringList>

class QWidget;

// Paints a window into a PNG file; raises when the file cannot be written.
void saveWindowPicture(QWidget& window, const QString& path);

// Raises std::invalid_argument for a wrong call and other std::exceptions for failures.
int runScreenshotCommand(const QStringList& arguments);
