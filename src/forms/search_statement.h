// The query of a search dialog: the caller's query as a derived table followed by a WHERE marker
// and an ORDER BY marker, and the search condition written after the WHERE marker.
#pragma once

#include <QString>
#include <QStringList>

namespace forms {

// How the search word meets the column: both in upper case, both in lower case, or as typed.
enum class CaseOption { Maiusculas, Minusculas, Identico };

// The comparison part of the WHERE line and the value bound to :valor_pesquisa.
struct Predicate {
    QString comparison;
    QString value;
};

// The name of the parameter that carries the search word; never written into the text.
inline constexpr QLatin1StringView SearchParameter("valor_pesquisa");

// operador is a text of the comparison list ("Iniciado", "Finalizado", "Contendo", "=", "<",
// "<=", ">", ">=", "<>"). The value is trimmed of blanks and control characters first; the three
// LIKE comparisons add percent signs around it, and the user's own % and _ keep their meaning.
Predicate Predicado(const QString& operador, const QString& valor);

// A result column's name as a quoted identifier, a double quote inside it doubled.
QString quotedColumnName(const QString& name);

// The WHERE line of a search on `column` (a name from the query's own result) and the value to
// bind to :valor_pesquisa.
struct SearchCondition {
    QString whereLine;
    QString value;
};
SearchCondition searchCondition(const QString& column, CaseOption caseOption,
                                const QString& operador, const QString& word);

class SearchStatement {
public:
    // Constant tables: the search dialogs are built while the library loads, before other files'
    // objects that need construction are sure to exist.
    static constexpr QLatin1StringView WhereMarker{"/* Clausula WHERE */"};
    static constexpr QLatin1StringView OrderByMarker{"/* Clausula ORDER BY */"};

    // The head lines (the caller's query wrapped as a derived table), then both markers.
    void reset(const QStringList& head);
    // Removes the lines from the last WHERE marker up to the last ORDER BY marker and puts the
    // marker back followed by whereLine; whatever follows the ORDER BY marker stays.
    void setWhereLine(const QString& whereLine);
    // Removes everything from the last ORDER BY marker on and adds the marker and an ascending
    // ORDER BY on fieldName.
    void setOrderBy(const QString& fieldName);
    void appendLine(const QString& line) { lines_.append(line); }

    const QStringList& lines() const { return lines_; }
    QString text() const { return lines_.join(u'\n'); }

private:
    qsizetype lastLineContaining(QLatin1StringView marker) const;

    QStringList lines_;
};

} // namespace forms
