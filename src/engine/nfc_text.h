// The one form in which report texts enter layout and painting: Unicode Normalization Form C.
#pragma once

#include <QString>

namespace engine {

// The text with every decomposed character composed ("A" and a combining circumflex become "Â"),
// so that measuring, painting and the PDF's text layer all see the characters the fonts draw.
QString nfcText(const QString& text);

} // namespace engine
