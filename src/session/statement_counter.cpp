/*
 * Counts every executed statement and, when tracing is on, writes one line per statement to the
 * sink or to standard error.
 */
#include "session/statement_counter.h"

#include <cstdio>

namespace session {

StatementCounter::StatementCounter()
    : traceEnabled_(qEnvironmentVariable("R10PH_SQL_TRACE") == QLatin1StringView("1")) {}

void StatementCounter::count(const QString& text, const QStringList& parameterNames,
                             qsizetype batchRows) {
    ++total_;
    if (!traceEnabled_)
        return;
    QString line = QStringLiteral("r10ph sql #%1").arg(total_);
    // batchRows is -1 for a plain exec, so only execBatch adds " batch of N rows", as in "r10ph
    // sql #3 batch of 50 rows: ...".
    if (batchRows >= 0)
        line += QStringLiteral(" batch of %1 rows").arg(batchRows);
    line += QStringLiteral(": ") + text;
    if (!parameterNames.isEmpty())
        line += QStringLiteral(" [parameters: ") + parameterNames.join(QStringLiteral(", ")) + u']';
    if (sink_)
        sink_(line);
    else
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

} // namespace session
