#include "engine/nfc_text.h"

namespace engine {

QString nfcText(const QString& text) {
    // Below U+0300 (the combining marks) every text is already composed: most report texts are
    // figures and Latin words, returned without a copy.
    constexpr char16_t kFirstCombiningMark = 0x0300;
    for (const QChar c : text) {
        if (c.unicode() >= kFirstCombiningMark)
            return text.normalized(QString::NormalizationForm_C);
    }
    return text;
}

} // namespace engine
