// Appends PDF tokens (numbers, operators) to a content stream or an object's text without passing
// numbers through a locale or a printf.
#pragma once

#include <QByteArray>
#include <QRgb>
#include <string>
#include <string_view>

namespace engine {

class PdfTokens {
public:
    std::string text;

    QByteArray bytes() const { return QByteArray(text.data(), qsizetype(text.size())); }

    PdfTokens& operator<<(const char* token) {
        text.append(token);
        return *this;
    }
    PdfTokens& operator<<(std::string_view token) {
        text.append(token);
        return *this;
    }
    // The number and a space.
    PdfTokens& number(qint64 value);
    // The number rounded to `decimals` decimals, trailing zeros and a trailing point left out,
    // and a space: the digits std::to_chars gives in fixed notation.
    PdfTokens& real(double value, int decimals = 3);
    PdfTokens& colour(QRgb colour);
};

} // namespace engine
