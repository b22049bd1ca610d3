/*
 * Paints the module's windows off screen and saves one PNG each into the --out folder, named after
 * the shot, printing each saved path to standard output. Shots run in table order; --only keeps
 * just the one named. The preview shot queues a zero-delay timer before Execute, because Execute
 * does not return until the window closes. The timer waits until the viewer has produced every
 * page, resizes the window, saves it and closes it. A save error is held in a local string and
 * raised once Execute returns.
 */
#include "screenshot_command.h"

#include "busiest_report.h"
#include "command_options.h"
#include "forms/page_viewer.h"
#include "forms/preview7.h"
#include "messages/user_messages.h"
#include "report_options.h"
#include "report_ph/ph_report_run.h"
#include "report_window/date_edit.h"
#include "report_window/lookup_combo_box.h"
#include "report_window/report_window.h"
#include "search_dialog_shots.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <QTimer>
#include <stdexcept>

namespace {

using messages::UserMessage;
using messages::userMessage;

// The size the windows are painted at, whatever the off-screen display's size.
const QSize shotSize(1280, 800);

// The preview of the busiest R10, on its first page, once every page is produced.
void shootPreview(session::DBXConnection& connection, const QString& path) {
    report_ph::PhReportRun run(connection);
    run.setParameters(busiestReport(connection));
    run.readEmissionDateSwitch();
    // When the busiest report has no opening, this throws before any window is built.
    if (run.data().run() == report_ph::PhReportData::RunResult::NoOpening)
        throw report_ph::NoOpeningFound();
    forms::TCF_Preview7 preview;
    QString failure;
    // Queued with no delay, so it runs from the event loop once Execute has been entered.
    QTimer::singleShot(0, &preview, [&] {
        // Each pass handles events for at most 50 ms; the loop also stops if the window is no
        // longer visible.
        while (preview.isVisible() && !preview.ppViewer1->complete())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        preview.setWindowState(Qt::WindowNoState);
        preview.resize(shotSize);
        QCoreApplication::processEvents();
        // A save error is caught and stored rather than left to escape the timer's handler, and
        // the window is closed in every case so Execute returns.
        try {
            saveWindowPicture(preview, path);
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        preview.close();
    });
    preview.Execute(run.ppRelatorio());
    if (!failure.isEmpty())
        throw std::runtime_error(failure.toStdString());
}

// The report window as it opens, on the busiest R10's line and day.
void shootReportWindow(session::DBXConnection& connection, const QString& path) {
    const report_ph::ReportParameters busiest = busiestReport(connection);
    report_ph::TF_RMapaRegistroPHV6 window(connection);
    window.show();
    // The line is chosen first and its close-up handler called before the date is set, as a user
    // would select them; processEvents then paints the result before the grab.
    window.DBLookupComboBoxLinha->setKeyValue(busiest.productionLineId);
    window.DBLookupComboBoxLinhaCloseUp();
    window.cxDateEditDataAbate->setDate(busiest.slaughterDate);
    QCoreApplication::processEvents();
    saveWindowPicture(window, path);
}

struct Shot {
    const char* name;
    void (*take)(session::DBXConnection& connection, const QString& path);
};

const Shot shots[] = {
    {"preview", shootPreview},
    {"report_window", shootReportWindow},
    {"search_dialog", shootSearchDialog},
    {"multi_search_dialog", shootMultiSearchDialog},
};

} // namespace

void saveWindowPicture(QWidget& window, const QString& path) {
    // Renders the widget into a pixmap; a failed save raises a runtime_error naming the path.
    if (!window.grab().save(path))
        throw std::runtime_error(userMessage(UserMessage::PictureNotWritten, {path}).toStdString());
}

int runScreenshotCommand(const QStringList& arguments) {
    QCommandLineParser parser;
    parseOptions(parser,
                 {valueOption("db", "ARQUIVO"), valueOption("config", "CONF"),
                  valueOption("out", "PASTA"), valueOption("only", "NOME")},
                 arguments);
    rejectPositionalArguments(parser);
    requireOptions(parser, {"db", "out"});
    const QString only = parser.value(QStringLiteral("only"));
    // An unknown shot name is refused before the folder is created or the session opened.
    if (!only.isEmpty() && std::none_of(std::begin(shots), std::end(shots), [&](const Shot& shot) {
            return only == QLatin1String(shot.name);
        }))
        wrongCall(userMessage(UserMessage::UnknownShot, {only}));
    const QDir folder(parser.value(QStringLiteral("out")));
    // mkpath(".") creates the folder and any missing parents, and succeeds when it already exists.
    if (!folder.mkpath(QStringLiteral(".")))
        throw std::runtime_error(
            userMessage(UserMessage::PicturesFolderNotCreated, {folder.path()}).toStdString());
    const std::unique_ptr<session::DBXConnection> connection =
        openSession(parser.value(QStringLiteral("db")), configurationPathOf(parser));
    QTextStream out(stdout);
    for (const Shot& shot : shots) {
        if (!only.isEmpty() && only != QLatin1String(shot.name))
            continue;
        const QString path = folder.absoluteFilePath(QLatin1String(shot.name) + ".png");
        // A shot that throws stops the loop, so later shots are not taken.
        shot.take(*connection, path);
        out << path << '\n';
    }
    return 0;
}
