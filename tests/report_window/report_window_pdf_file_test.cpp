// The report written to a PDF file where no printer is installed, by the window's Imprime and by
// its preview's: the file carries the record's archival identity, and a file that cannot be
// written is named, with the reason and what was kept, in a box centred over the window.
#include "forms/page_viewer.h"
#include "forms/preview7.h"
#include "modal_watch.h"
#include "program_run.h"
#include "report_window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <ostream>

using testing_support::ModalWatch;
using testing_support::programOutput;

namespace window_test {

namespace {

enum class Route { WindowImprime, PreviewImprime };

const char* routeName(Route route) {
    return route == Route::WindowImprime ? "window" : "preview";
}

// What a message box showed and how far its centre was from the centre of the window under it.
struct ShownBox {
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int offCentre = -1;
};

class PdfFileWithoutPrinter : public ReportWindowTest {
protected:
    // Opens the window on a day with readings, with no printer installed and every message in a
    // real box over the window.
    void SetUp() override {
        report_ph::TF_RMapaRegistroPHV6& w = open();
        w.move(300, 200);
        setDate(QStringLiteral("04032024"));
        printerInstalled = false;
        w.showMessage = [&w](QMessageBox::Icon icon, const QString& text) {
            forms::TCF_Global_Form7::messageBox(&w, icon, text);
        };
    }

    // Writes the report to `path` by the route's Imprime button; the boxes that open meanwhile
    // are read and closed.
    QList<ShownBox> writeBy(Route route, const QString& path) {
        QList<ShownBox> boxes;
        QWidget* under = &window();
        ModalWatch<QMessageBox> boxWatch([&](QMessageBox* box) {
            boxes.append({box->text(), box->icon(),
                          (box->frameGeometry().center() - under->frameGeometry().center())
                              .manhattanLength()});
            box->button(QMessageBox::Ok)->click();
        });
        if (route == Route::WindowImprime) {
            pdfFileChosen = path;
            clickImprime();
            return boxes;
        }
        // The preview's Imprime once its pages are produced, as the user sees them.
        int previews = 0;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* preview = qobject_cast<forms::TCF_Preview7*>(QApplication::activeModalWidget());
            if (preview == nullptr || !preview->ppViewer1->complete())
                return;
            poll.stop();
            ++previews;
            preview->choosePrinter = [](QPrinter&) { return false; };
            preview->choosePdfFile = [&path](QPrinter&) { return path; };
            under = preview;
            QTest::mouseClick(preview->B_Imprime, Qt::LeftButton);
            under = &window();
            preview->close();
        });
        poll.start(5);
        clickVisualiza();
        EXPECT_EQ(previews, 1);
        return boxes;
    }
};

class ArchivalIdentity : public PdfFileWithoutPrinter,
                         public ::testing::WithParamInterface<Route> {};

// The same checks as `r10ph report --pdf` passes: PDF/A-2u, the R10 title with its line and day,
// and every property of the record's own XMP schema.
TEST_P(ArchivalIdentity, IsTheCommandLinesToo) {
    const QString path = folder.filePath(QStringLiteral("R10 arquivado.pdf"));
    EXPECT_TRUE(writeBy(GetParam(), path).isEmpty());
    ASSERT_TRUE(QFile::exists(path));
    QProcess check;
    check.start(QStringLiteral(R10PH_ARCHIVAL_CHECK), {path, QStringLiteral("--r10-identity")});
    ASSERT_TRUE(check.waitForFinished(120000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString()
                                   << check.readAllStandardError().toStdString();
    const QString info = programOutput(QStringLiteral("pdfinfo"), {path});
    EXPECT_TRUE(info.contains(QRegularExpression(
        QStringLiteral("(^|\n)Title: +R10 - Registro de pH em Meias Carcaças – Abate Bovinos – "
                       "04/03/2024\n"))))
        << info.toStdString();
    const QString packet =
        programOutput(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), path});
    for (const char* property : {"<r10ph:IdLinhaProducao>10</r10ph:IdLinhaProducao>",
                                 "<r10ph:DataAbate>2024-03-04</r10ph:DataAbate>",
                                 "<r10ph:Situacao>Todas</r10ph:Situacao>"})
        EXPECT_TRUE(packet.contains(QString::fromUtf8(property))) << property;
}

INSTANTIATE_TEST_SUITE_P(Routes, ArchivalIdentity,
                         ::testing::Values(Route::WindowImprime, Route::PreviewImprime),
                         [](const ::testing::TestParamInfo<Route>& param) {
                             return std::string(routeName(param.param));
                         });

struct UnwritableCase {
    Route route;
    enum Target { InsideAMissingFolder, SymbolicLink } target;
    // The whole message, %1 standing for the file and %2 for its folder.
    const char* message;
};

void PrintTo(const UnwritableCase& c, std::ostream* out) {
    *out << routeName(c.route) << (c.target == UnwritableCase::SymbolicLink ? " link" : " folder");
}

class UnwritablePdfFile : public PdfFileWithoutPrinter,
                          public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritablePdfFile, IsNamedWithWhatWentWrongInABoxOverTheWindow) {
    const UnwritableCase& c = GetParam();
    const QString linkTarget = folder.filePath(QStringLiteral("alvo.pdf"));
    QString path;
    if (c.target == UnwritableCase::InsideAMissingFolder) {
        path = folder.filePath(QStringLiteral("sem pasta/R10.pdf"));
    } else {
        QFile earlier(linkTarget);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("relatório de ontem");
        earlier.close();
        path = folder.filePath(QStringLiteral("R10.pdf"));
        ASSERT_TRUE(QFile::link(linkTarget, path));
    }

    const QList<ShownBox> boxes = writeBy(c.route, path);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text.toStdString(),
              QString::fromUtf8(c.message).arg(path, QFileInfo(path).absolutePath()).toStdString());
    EXPECT_NE(boxes[0].icon, QMessageBox::Information);
    EXPECT_GE(boxes[0].offCentre, 0);
    EXPECT_LE(boxes[0].offCentre, 4);
    EXPECT_FALSE(window().BotaoClicado);
    if (c.target == UnwritableCase::InsideAMissingFolder) {
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(path).absolutePath()));
    } else {
        EXPECT_TRUE(QFileInfo(path).isSymLink());
        QFile earlier(linkTarget);
        ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(earlier.readAll()), QStringLiteral("relatório de ontem"));
    }
    QStringList left =
        QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.removeAll(QStringLiteral("alvo.pdf"));
    left.removeAll(QStringLiteral("R10.pdf"));
    EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
}

const char* const kMissingFolder =
    "Não foi possível gravar o arquivo %1: a pasta %2 não pode ser aberta (a pasta não existe); "
    "nenhum arquivo foi deixado no lugar.";
const char* const kLink =
    "Não foi possível gravar o arquivo %1: o nome é um link simbólico; um PDF só é gravado num "
    "arquivo novo ou sobre um arquivo comum; o arquivo anterior foi mantido.";

INSTANTIATE_TEST_SUITE_P(
    Targets, UnwritablePdfFile,
    ::testing::Values(
        UnwritableCase{Route::WindowImprime, UnwritableCase::InsideAMissingFolder, kMissingFolder},
        UnwritableCase{Route::WindowImprime, UnwritableCase::SymbolicLink, kLink},
        UnwritableCase{Route::PreviewImprime, UnwritableCase::InsideAMissingFolder, kMissingFolder},
        UnwritableCase{Route::PreviewImprime, UnwritableCase::SymbolicLink, kLink}),
    [](const ::testing::TestParamInfo<UnwritableCase>& param) {
        return std::string(routeName(param.param.route)) +
               (param.param.target == UnwritableCase::SymbolicLink ? "_link" : "_missing_folder");
    });

} // namespace
} // namespace window_test
