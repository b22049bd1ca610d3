// Runs one statement, written as Oracle runs it, on a copy of a host file the way the report's
// session runs it, and prints the processor time of each run and a digest of the rows it gave.
// statement_bench <host file copy> <statement file> [NAME=value ...] [--runs N]
#include "demo_session.h"
#include "process_usage.h"
#include "session/sql_query.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <cstdio>

namespace {

QVariant parameterValue(const QString& text) {
    bool isInteger = false;
    const qlonglong integer = text.toLongLong(&isInteger);
    return isInteger ? QVariant(integer) : QVariant(text);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    int runs = 3;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--runs")); at >= 0) {
        runs = arguments.value(at + 1).toInt();
        arguments.remove(at, 2);
    }
    if (arguments.size() < 2) {
        std::fputs(
            "statement_bench <host file copy> <statement file> [NAME=value ...] [--runs N]\n",
            stderr);
        return 2;
    }
    QFile statementFile(arguments.at(1));
    if (!statementFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(arguments.at(1)));
        return 2;
    }
    const QString text = QString::fromUtf8(statementFile.readAll());
    auto connection = benchsupport::openDemoSession(arguments.at(0));
    for (int run = 0; run < runs; ++run) {
        session::SqlQuery query(*connection, text);
        for (const QString& binding : arguments.mid(2)) {
            const qsizetype equals = binding.indexOf(u'=');
            query.bind(binding.left(equals), parameterValue(binding.mid(equals + 1)));
        }
        const double start = bench_support::processorSeconds();
        query.exec();
        QCryptographicHash digest(QCryptographicHash::Md5);
        int rows = 0;
        while (query.next()) {
            ++rows;
            for (int column = 0; column < query.columns().size(); ++column)
                digest.addData(query.value(column).toString().toUtf8() + '\x1f');
        }
        std::printf("run %d: %d rows, processor %.1f ms, digest %s\n", run + 1, rows,
                    (bench_support::processorSeconds() - start) * 1000.0,
                    digest.result().toHex().constData());
    }
    return 0;
}
