#include "module/connection_text.h"

#include <QRegularExpression>

namespace module {

QString connectionTextValue(const QString& text, const QString& name) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    for (const QString& line : text.split(lineBreak)) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        if (QStringView(line).left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return {};
}

ConnectionText parseConnectionText(const QString& text) {
    return {connectionTextValue(text, QStringLiteral("SERVER NAME")),
            connectionTextValue(text, QStringLiteral("USER NAME")),
            connectionTextValue(text, QStringLiteral("PASSWORD")),
            connectionTextValue(text, QStringLiteral("DEFAULT COMPANY"))};
}

} // namespace module
