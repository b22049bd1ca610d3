// Counts the statements a connection executes and, when switched on, traces their texts.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace session {

// A batch counts as one statement. The trace shows each statement's text as run and the names of
// its parameters, never their values. It starts switched on when R10PH_SQL_TRACE=1 and writes to
// standard error unless another sink is set.
class StatementCounter {
public:
    using TraceSink = std::function<void(const QString& line)>;

    StatementCounter();

    void count(const QString& text, const QStringList& parameterNames, qsizetype batchRows = -1);
    qint64 total() const { return total_; }
    void reset() { total_ = 0; }

    void setTraceEnabled(bool enabled) { traceEnabled_ = enabled; }
    // An empty sink restores standard error.
    void setTraceSink(TraceSink sink) { sink_ = std::move(sink); }

private:
    qint64 total_ = 0;
    bool traceEnabled_ = false;
    TraceSink sink_;
};

} // namespace session
