// The report window and its dialogs through the loaded library, as a user drives them: the
// searches, the preview and its print dialog, and the modal export.
#include "hosted_library.h"
#include "modal_driver.h"
#include "qstring_printer.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace hosted {
namespace {

template <typename Widget> Widget* child(QWidget* parent, const char* name) {
    auto* found = parent->findChild<Widget*>(QString::fromLatin1(name));
    if (found == nullptr)
        ADD_FAILURE() << "no " << name << " in " << parent->objectName().toStdString();
    return found;
}

QStringList items(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

const QStringList nineComparisons{"Iniciado", "Finalizado", "Contendo", "=", "<",
                                  "<=",       ">",          ">=",       "<>"};

// Runs each step, in order, once the active modal window is the one it names (object name or
// class) and, where given, ready says the window is ready for it; closes message boxes on the way
// and keeps their texts. A window left open for a minute is rejected, so a test fails instead of
// hanging.
class ModalScript {
public:
    ModalScript() {
        clock_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(5);
    }
    void when(const char* window, std::function<void(QWidget*)> step,
              std::function<bool(QWidget*)> ready = {}) {
        steps_.append({window, std::move(step), std::move(ready)});
    }
    qsizetype pending() const { return steps_.size(); }
    QStringList messages;

private:
    void poll() {
        if (testing_support::closeActiveMessageBox(messages))
            return;
        QWidget* active = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QDialog*>(active); dialog && clock_.elapsed() > 60000) {
            ADD_FAILURE() << "a dialog was still open after a minute";
            dialog->reject();
            return;
        }
        // A step may open a dialog of the next step; the window of a running step waits.
        if (active == nullptr || active == running_ || steps_.isEmpty())
            return;
        const Step& next = steps_.first();
        if (active->objectName() != QLatin1StringView(next.window) &&
            !active->inherits(next.window))
            return;
        if (next.ready && !next.ready(active))
            return;
        if (QApplication::activeWindow() != active) {
            active->activateWindow();
            return;
        }
        running_ = active;
        QTimer::singleShot(0, active, [this, active, step = steps_.takeFirst().step] {
            step(active);
            running_ = nullptr;
        });
    }

    QTimer timer_;
    QElapsedTimer clock_;
    struct Step {
        const char* window;
        std::function<void(QWidget*)> step;
        std::function<bool(QWidget*)> ready;
    };
    QList<Step> steps_;
    QPointer<QWidget> running_;
};

// A modeless report window opened through the export, closed with "Sair" at the end.
class HostedReportWindow : public ::testing::Test {
protected:
    void SetUp() override {
        library().connect();
        ASSERT_EQ(raisedBy([] { library().Ex_F_RMapaRegistroPHV6(0, 0); }), "");
        for (QWidget* candidate : QApplication::topLevelWidgets()) {
            if (candidate->objectName() == QStringLiteral("F_RMapaRegistroPHV6") &&
                candidate->isVisible())
                window = candidate;
        }
        ASSERT_TRUE(window) << "the modeless export returned without a window";
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void TearDown() override {
        if (!window)
            return;
        QTest::mouseClick(child<QToolButton>(window, "B_Sair"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << "Sair left the window";
    }

    template <typename Widget> Widget* field(const char* name) {
        return child<Widget>(window, name);
    }

    void setDate(const QString& ddmmyyyy) {
        auto* date = field<QLineEdit>("cxDateEditDataAbate");
        date->setFocus();
        date->selectAll();
        QTest::keyClick(date, Qt::Key_Delete);
        date->home(false);
        QTest::keyClicks(date, ddmmyyyy);
    }

    QPointer<QWidget> window;
};

QAbstractItemModel* rows(QWidget* dialog) {
    return child<QTableView>(dialog, "cxGrid1")->model();
}

QStringList column(QWidget* dialog, int column) {
    QStringList texts;
    for (int row = 0; row < rows(dialog)->rowCount(); ++row)
        texts.append(rows(dialog)->index(row, column).data().toString());
    return texts;
}

void tick(QWidget* dialog, int row) {
    rows(dialog)->setData(rows(dialog)->index(row, 0), Qt::Checked, Qt::CheckStateRole);
}

void search(QWidget* dialog, const QString& word) {
    auto* edit = child<QLineEdit>(dialog, "Word_Search");
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, word);
    QTest::keyClick(edit, Qt::Key_Return);
}

// A picture of the dialog for the README, when R10PH_HOSTED_SCREENSHOTS names a folder.
void screenshot(QWidget* dialog, const char* name) {
    const QString folder = qEnvironmentVariable("R10PH_HOSTED_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->grab().save(QDir(folder).filePath(QString::fromLatin1(name))));
}

// Both dialogs exist hidden from the library's load, their comparison lists filled.
TEST(HostedStartUp, BothSearchDialogsOfferTheNineComparisons) {
    for (const char* name : {"F_PesquisaGlobal7", "F_PesquisaGlobal7Report"}) {
        QWidget* dialog = topLevel(QString::fromLatin1(name));
        ASSERT_NE(dialog, nullptr) << name;
        EXPECT_FALSE(dialog->isVisible()) << name;
        EXPECT_EQ(items(child<QComboBox>(dialog, "ComboBox2")), nineComparisons) << name;
    }
}

// Qt's own dialogs (print, file, message box buttons) speak the user's language too.
TEST(HostedStartUp, QtsOwnTextsArePortuguese) {
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Imprimir"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}

// The demo's destinations of type P: UE, CHI, CHN, LG, HL and MI active, RU (RÚSSIA) inactive;
// six active ones and RÚSSIA have an I in their description.
TEST_F(HostedReportWindow, SearchesFillTheListFieldsWithoutAnError) {
    setDate(QStringLiteral("01122026"));
    ModalScript script;
    script.when("F_PesquisaGlobal7Report", [&](QWidget* dialog) {
        EXPECT_EQ(items(child<QComboBox>(dialog, "ComboBox2")), nineComparisons);
        EXPECT_EQ(child<QComboBox>(dialog, "ComboBox2")->currentText(), "Contendo");
        EXPECT_EQ(child<QComboBox>(dialog, "ComboBox1")->currentText(), "Descrição");
        // The current row: white on dark blue.
        const QPalette colours = child<QTableView>(dialog, "cxGrid1")->palette();
        EXPECT_EQ(colours.color(QPalette::HighlightedText), QColor(Qt::white));
        EXPECT_EQ(colours.color(QPalette::Highlight), QColor(10, 36, 106));
        search(dialog, QStringLiteral("i"));
        EXPECT_EQ(column(dialog, 1), (QStringList{"UE", "CHI", "CHN", "LG", "HL", "MI"}));
        QTest::mouseClick(child<QCheckBox>(dialog, "chkInativos"), Qt::LeftButton);
        EXPECT_EQ(column(dialog, 1), (QStringList{"UE", "CHI", "CHN", "LG", "HL", "RU", "MI"}));
        QTest::mouseClick(child<QCheckBox>(dialog, "chkAtivos"), Qt::LeftButton);
        EXPECT_EQ(column(dialog, 1), QStringList{"RU"});
        QTest::mouseClick(child<QCheckBox>(dialog, "chkAtivos"), Qt::LeftButton);
        tick(dialog, 1);
        tick(dialog, 5);
        screenshot(dialog, "hosted_multi_search_dialog.png");
        QTest::mouseClick(child<QToolButton>(dialog, "B_OK"), Qt::LeftButton);
    });
    script.when("F_PesquisaGlobal7Report",
                [&](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    script.when("F_PesquisaGlobal7Report", [&](QWidget* dialog) {
        search(dialog, QString());
        ASSERT_GE(rows(dialog)->rowCount(), 2) << "lots of the day";
        tick(dialog, 0);
        tick(dialog, 1);
        QTest::mouseClick(child<QToolButton>(dialog, "B_OK"), Qt::LeftButton);
    });
    QTest::keyClick(field<QPlainTextEdit>("edtDestinos"), Qt::Key_F3);
    EXPECT_EQ(field<QPlainTextEdit>("edtDestinos")->toPlainText(), QStringLiteral("CHI\nRU"));
    QTest::mouseClick(field<QToolButton>("b_pesquisaDestino"), Qt::LeftButton); // cancelled
    EXPECT_EQ(field<QPlainTextEdit>("edtDestinos")->toPlainText(), QStringLiteral("CHI\nRU"));
    QTest::mouseClick(field<QToolButton>("btnLote"), Qt::LeftButton);
    const QStringList lots = field<QPlainTextEdit>("edtLote")->toPlainText().split(u'\n');
    EXPECT_EQ(lots.size(), 2) << lots.join(u',').toStdString();
    // The chamber search confirms by itself when one chamber is offered, else all are chosen.
    script.when("F_PesquisaGlobal7Report", [&](QWidget* dialog) {
        QTest::mouseClick(child<QToolButton>(dialog, "b_SelecionarTodos"), Qt::LeftButton);
        QTest::mouseClick(child<QToolButton>(dialog, "B_OK"), Qt::LeftButton);
    });
    QTest::mouseClick(field<QToolButton>("btnCamara"), Qt::LeftButton);
    EXPECT_FALSE(field<QPlainTextEdit>("edtCamara")->toPlainText().isEmpty());
    EXPECT_EQ(script.messages, QStringList());
}

int pageCount(const QString& pdf) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const QRegularExpressionMatch match =
        pages.match(QString::fromUtf8(info.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// With no printer installed (as on the offscreen platform) an Imprime shows the print dialog with
// the PDF file as its destination: the file named there takes pages 2 to 3, `copies` times.
void choosePagesTwoToThree(QWidget* dialog, const QString& pdf, int copies) {
    EXPECT_TRUE(dialog->windowTitle().startsWith(QStringLiteral("Nenhuma impressora")))
        << dialog->windowTitle().toStdString();
    EXPECT_EQ(child<QComboBox>(dialog, "printers")->currentText(),
              QStringLiteral("Imprimir para arquivo (PDF)"));
    child<QLineEdit>(dialog, "filename")->setText(pdf);
    QTest::mouseClick(child<QRadioButton>(dialog, "printRange"), Qt::LeftButton);
    EXPECT_EQ(child<QRadioButton>(dialog, "printRange")->text(), QStringLiteral("Páginas de"));
    child<QSpinBox>(dialog, "from")->setValue(2);
    child<QSpinBox>(dialog, "to")->setValue(3);
    child<QSpinBox>(dialog, "copies")->setValue(copies);
    static_cast<QDialog*>(dialog)->accept();
}

QString temporaryPdf(const char* name) {
    const QString pdf = QDir::temp().filePath(QStringLiteral("r10ph-hosted-%1-%2.pdf")
                                                  .arg(QString::fromLatin1(name))
                                                  .arg(QCoreApplication::applicationPid()));
    QFile::remove(pdf);
    return pdf;
}

// The preview pages through the report, and its Imprime writes the pages chosen in the print
// dialog to the PDF file named there.
TEST_F(HostedReportWindow, ThePreviewPagesAndWritesThePagesChosenToAPdfFileWithoutAPrinter) {
    setDate(QStringLiteral("01122026"));
    const QString pdf = temporaryPdf("preview");
    int pages = 0;
    ModalScript script;
    // The pages are produced while the window first shows; the script waits for the last one.
    const QRegularExpression produced(QStringLiteral("^Página \\d+ de (\\d+)$"));
    const auto status = [](QWidget* preview) { return child<QLabel>(preview, "L_Status")->text(); };
    script.when(
        "CF_Preview7",
        [&](QWidget* preview) {
            pages = produced.match(status(preview)).captured(1).toInt();
            ASSERT_GE(pages, 3) << status(preview).toStdString();
            auto* page = child<QLineEdit>(preview, "NumEdit1");
            QTest::mouseClick(child<QToolButton>(preview, "SpeedButton5"), Qt::LeftButton); // next
            EXPECT_EQ(page->text(), "2");
            QTest::mouseClick(child<QToolButton>(preview, "SpeedButton6"), Qt::LeftButton); // last
            EXPECT_EQ(page->text(), QString::number(pages));
            QTest::mouseClick(child<QToolButton>(preview, "SpeedButton3"), Qt::LeftButton); // first
            EXPECT_EQ(page->text(), "1");
            QTest::mouseClick(child<QToolButton>(preview, "B_Imprime"), Qt::LeftButton);
            QTest::mouseClick(child<QToolButton>(preview, "B_Sair"), Qt::LeftButton);
        },
        [&](QWidget* preview) { return produced.match(status(preview)).hasMatch(); });
    script.when("QPrintDialog", [&](QWidget* dialog) { choosePagesTwoToThree(dialog, pdf, 2); });
    QTest::mouseClick(field<QToolButton>("B_Visualiza"), Qt::LeftButton);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(script.messages, QStringList());
    EXPECT_EQ(pageCount(pdf), 4);
    QFile::remove(pdf);
}

// The report window's own Imprime takes the same print dialog and writes the pages chosen.
TEST_F(HostedReportWindow, ImprimeWritesThePagesChosenToAPdfFileWithoutAPrinter) {
    setDate(QStringLiteral("01122026"));
    const QString pdf = temporaryPdf("imprime");
    ModalScript script;
    script.when("QPrintDialog", [&](QWidget* dialog) { choosePagesTwoToThree(dialog, pdf, 1); });
    QTest::mouseClick(field<QToolButton>("B_Imprime"), Qt::LeftButton);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(script.messages, QStringList());
    EXPECT_EQ(pageCount(pdf), 2);
    QFile::remove(pdf);
}

// The modal export shows the window and returns once the user has closed it.
TEST(HostedModalReport, ReturnsWhenTheUserClosesTheWindow) {
    library().connect();
    ModalScript script;
    QString title;
    script.when("F_RMapaRegistroPHV6", [&](QWidget* window) {
        title = window->windowTitle();
        QTest::mouseClick(child<QToolButton>(window, "B_Sair"), Qt::LeftButton);
    });
    EXPECT_EQ(raisedBy([] { library().Ex_F_RMapaRegistroPHV6(0, 1); }), "");
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(title, QStringLiteral("R10 - Registro de pH em Meias Carcaças"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(topLevel(QStringLiteral("F_RMapaRegistroPHV6")), nullptr) << "freed by the export";
}

} // namespace
} // namespace hosted
