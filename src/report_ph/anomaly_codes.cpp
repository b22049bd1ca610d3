/*
 * Splits the anomaly text into codes in a single forward scan with one index, reading either a
 * quoted piece or a bare run, then consuming blanks and at most one comma.
 */
#include "report_ph/anomaly_codes.h"

namespace report_ph {

namespace {

// Code points 1 through 32 count as blanks: the space and the ASCII control characters.
bool isBlank(QChar c) {
    return c.unicode() >= 1 && c.unicode() <= u' ';
}

} // namespace

QStringList splitAnomalyCodes(const QString& text) {
    QStringList codes;
    const qsizetype size = text.size();
    qsizetype at = 0;
    const auto skipBlanks = [&] {
        while (at < size && isBlank(text[at]))
            ++at;
    };
    skipBlanks();
    while (at < size) {
        QString code;
        if (text[at] == u'"') {
            ++at;
            while (at < size) {
                if (text[at] == u'"') {
                    // A doubled quote inside quotes adds one quote and the scan stays inside the
                    // piece, so "a""b" gives a"b.
                    if (at + 1 < size && text[at + 1] == u'"') {
                        code += u'"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                code += text[at++];
            }
        } else {
            const qsizetype start = at;
            while (at < size && text[at].unicode() > u' ' && text[at] != u',')
                ++at;
            code = text.mid(start, at - start);
        }
        codes.append(code);
        skipBlanks();
        // A comma at the very end adds the trailing empty code here, because the loop exits
        // without reading another code: "3," gives "3" and "".
        if (at < size && text[at] == u',') {
            if (at + 1 == size)
                codes.append(QString());
            ++at;
            skipBlanks();
        }
    }
    return codes;
}

} // namespace report_ph
