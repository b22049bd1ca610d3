/*
 * Builds the text of a search query and the value bound to it. searchCondition quotes the column
 * and applies Upper or Lower to both sides as the case option says. It gets the comparison from
 * Predicado, which maps a comparison name to SQL with the :valor_pesquisa placeholder.
 * SearchStatement keeps the query as lines with two marker lines and rewrites the parts after
 * them, finding each marker by searching from the end.
 */
#include "forms/search_statement.h"

#include "messages/user_messages.h"
#include "session/database_error.h"
#include "values/blank_text.h"

namespace forms {

namespace {

using values::isBlankOrControl;

// Strips the characters that isBlankOrControl accepts from both ends only; "  ab c\n" gives "ab
// c".
QString trimmedOfControls(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

Predicate Predicado(const QString& operador, const QString& valor) {
    const QString value = trimmedOfControls(valor);
    const QString parameter = u':' + SearchParameter;
    const QString like = QStringLiteral("LIKE ") + parameter;
    if (operador == QLatin1StringView("Iniciado"))
        return {like, value + u'%'};
    if (operador == QLatin1StringView("Finalizado"))
        return {like, u'%' + value};
    if (operador == QLatin1StringView("Contendo"))
        return {like, u'%' + value + u'%'};
    static const QStringList operators{QStringLiteral("="),  QStringLiteral("<"),
                                       QStringLiteral("<="), QStringLiteral(">"),
                                       QStringLiteral(">="), QStringLiteral("<>")};
    // Only the listed operators reach the statement text.
    if (!operators.contains(operador))
        throw session::ModuleError(
            messages::userMessage(messages::UserMessage::InvalidSearchComparison).toStdString());
    // For example, ">=" with "10" gives ">= :valor_pesquisa" bound to "10"; the word never enters
    // the text.
    return {operador + u' ' + parameter, value};
}

QString quotedColumnName(const QString& name) {
    QString quoted = name;
    // Doubling a quote keeps it inside the identifier: a"b becomes "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

SearchCondition searchCondition(const QString& column, CaseOption caseOption,
                                const QString& operador, const QString& word) {
    const QString quoted = quotedColumnName(column);
    QString expression;
    QString value;
    switch (caseOption) {
    case CaseOption::Maiusculas:
        expression = QStringLiteral("Upper(%1)").arg(quoted);
        value = word.toUpper();
        break;
    case CaseOption::Minusculas:
        expression = QStringLiteral("Lower(%1)").arg(quoted);
        value = word.toLower();
        break;
    case CaseOption::Identico:
        expression = quoted;
        value = word;
        break;
    }
    const Predicate predicate = Predicado(operador, value);
    // For example, column Nome, upper case, Contendo and "ana" give WHERE Upper("Nome") LIKE
    // :valor_pesquisa, bound to "%ANA%".
    return {QStringLiteral("WHERE ") + expression + u' ' + predicate.comparison, predicate.value};
}

void SearchStatement::reset(const QStringList& head) {
    lines_ = head;
    lines_.append(WhereMarker);
    lines_.append(OrderByMarker);
}

qsizetype SearchStatement::lastLineContaining(QLatin1StringView marker) const {
    // Searches from the end, so a marker appended by reset wins over the same text inside the
    // caller's head lines.
    for (qsizetype i = lines_.size() - 1; i >= 0; --i) {
        if (lines_[i].contains(marker))
            return i;
    }
    // A missing marker raises a ProgramError.
    throw session::ProgramError(
        QStringLiteral("The search query lost its marker line %1.").arg(marker).toStdString());
}

void SearchStatement::setWhereLine(const QString& whereLine) {
    const qsizetype where = lastLineContaining(WhereMarker);
    const qsizetype orderBy = lastLineContaining(OrderByMarker);
    // Removes from the WHERE marker up to, but not including, the ORDER BY marker, then reinserts
    // the marker and the new line. For example, [head, W, old, O, order] becomes [head, W, new, O,
    // order].
    lines_.remove(where, orderBy - where);
    lines_.insert(where, WhereMarker);
    lines_.insert(where + 1, whereLine);
}

void SearchStatement::setOrderBy(const QString& fieldName) {
    const qsizetype orderBy = lastLineContaining(OrderByMarker);
    // Truncating at orderBy drops the marker line and every line after it.
    lines_.resize(orderBy);
    lines_.append(OrderByMarker);
    lines_.append(QStringLiteral("ORDER BY ") + quotedColumnName(fieldName));
}

} // namespace forms
