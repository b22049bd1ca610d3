/*
 * The base report window builds a tool bar of three speed buttons and a separator, a popup menu
 * whose actions click those buttons, and a default print dialog. FormCreate, run at the end of the
 * constructor, saves the preview and print handlers and sends both buttons' clicks through
 * runGuarded. runGuarded turns a std::exception into an error message, and SilentAbort ends the
 * action without one. Preview opens the preview window modally on a report and schedules the
 * window's deletion however Execute ends.
 */
#include "forms/print_form7.h"

#include "forms/error_message.h"
#include "forms/preview7.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QStyle>
#include <QToolButton>

namespace forms {

namespace {

// Places a 65×26 button at x = left on the tool bar's top edge, with the style's standard picture
// at 11×11 above the caption. The buttons sit at 5, 70 and 143, so the first two cover 5–135 and
// leave 135–143 for the separator.
QToolButton* toolButton(QWidget* toolBar, const char* name, const QString& caption,
                        const QString& hint, QStyle::StandardPixmap picture, int left) {
    auto* button = new QToolButton(toolBar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolTip(hint);
    button->setIcon(toolBar->style()->standardIcon(picture));
    button->setIconSize(QSize(11, 11));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    // Speed buttons never take the focus from the field being edited.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(formFont(true));
    // Navy captions; no padding, so that picture and caption fit the 26-pixel button.
    button->setStyleSheet(QStringLiteral("QToolButton { color: navy; padding: 0px; }"));
    button->setGeometry(left, 0, 65, 26);
    return button;
}

} // namespace

TCF_Print_Form7::TCF_Print_Form7(QWidget* parent) : TCF_Global_Form7(parent) {
    setWindowTitle(QStringLiteral("Relatorio"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setClientSize(481, 199);

    B_Visualiza = toolButton(ToolBar1, "B_Visualiza", QStringLiteral("&Visualiza"),
                             QStringLiteral("Exibir o relatório em vídeo"),
                             QStyle::SP_FileDialogContentsView, 5);
    B_Imprime = toolButton(ToolBar1, "B_Imprime", QStringLiteral("&Imprime"),
                           QStringLiteral("Imprimir o relatório"), QStyle::SP_DialogSaveButton, 70);
    Template_Separator2 = new QFrame(ToolBar1);
    Template_Separator2->setObjectName(QStringLiteral("Template_Separator2"));
    Template_Separator2->setFrameShape(QFrame::VLine);
    Template_Separator2->setFrameShadow(QFrame::Sunken);
    Template_Separator2->setGeometry(135, 0, 8, 26);
    B_Sair = toolButton(ToolBar1, "B_Sair", QStringLiteral("&Sair"),
                        QStringLiteral("Fechar a janela"), QStyle::SP_DialogCloseButton, 143);
    connect(B_Sair, &QToolButton::clicked, this, &TCF_Print_Form7::B_SairClick);

    Print_PopupMenu = new QMenu(this);
    Print_PopupMenu->setObjectName(QStringLiteral("Print_PopupMenu"));
    Visualiza1 = Print_PopupMenu->addAction(QStringLiteral("&Visualiza"));
    Visualiza1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    Imprime1 = Print_PopupMenu->addAction(QStringLiteral("&Imprime"));
    Imprime1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    N2 = Print_PopupMenu->addSeparator();
    Sair1 = Print_PopupMenu->addAction(QStringLiteral("&Sair"));
    Sair1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    connect(Visualiza1, &QAction::triggered, this, &TCF_Print_Form7::Visualiza1Click);
    connect(Imprime1, &QAction::triggered, this, &TCF_Print_Form7::Imprime1Click);
    connect(Sair1, &QAction::triggered, this, &TCF_Print_Form7::Sair1Click);

    // The dialog edits the printer passed to it in place, so the caller reads the chosen printer
    // and page range from that same object after a true result.
    PrintDialog1 = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, this);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        return dialog.exec() == QDialog::Accepted;
    };
    // FormCreate must run after B_Visualiza and B_Imprime exist, because it connects their clicked
    // signals.
    FormCreate();
}

TCF_Print_Form7::~TCF_Print_Form7() = default;

void TCF_Print_Form7::FormCreate() {
    // The handlers run through virtual calls, so a descendant's overrides are the ones saved.
    EventoVisualizaFilho = [this](QObject* button) { B_VisualizaClick(button); };
    EventoImprimeFilho = [this](QObject* button) { B_ImprimeClick(button); };
    // Clicks reach the guard rather than the handlers directly, so a descendant that overrides
    // B_VisualizaClick or B_ImprimeClick still runs inside the guard.
    connect(B_Visualiza, &QToolButton::clicked, this, &TCF_Print_Form7::ExecutaVisualiza);
    connect(B_Imprime, &QToolButton::clicked, this, &TCF_Print_Form7::ExecutaImprime);
    BotaoClicado = false;
}

void TCF_Print_Form7::ExecutaVisualiza() {
    runGuarded(EventoVisualizaFilho, B_Visualiza);
}

void TCF_Print_Form7::ExecutaImprime() {
    runGuarded(EventoImprimeFilho, B_Imprime);
}

void TCF_Print_Form7::runGuarded(const NotifyEvent& action, QObject* button) {
    // The window itself takes the focus, so the field being edited runs its exit handling first.
    if (QWidget* focused = focusWidget(); focused != nullptr && focused != this)
        setFocus(Qt::OtherFocusReason);
    // A press delivered while an action is still running, such as one from events processed inside
    // it, still moves the focus but then returns here without starting a second action.
    if (BotaoClicado)
        return;
    BotaoClicado = true;
    try {
        action(button);
    } catch (const SilentAbort&) {
    } catch (const std::exception& error) {
        // The flag is cleared before the modal message, so the buttons work again as soon as it is
        // dismissed.
        BotaoClicado = false;
        showMessage(QMessageBox::Critical, userErrorText(error));
        return;
    }
    // Reached both when the action returns normally and after SilentAbort.
    BotaoClicado = false;
}

void TCF_Print_Form7::B_VisualizaClick(QObject*) {}

void TCF_Print_Form7::B_ImprimeClick(QObject*) {}

void TCF_Print_Form7::B_SairClick() {
    close();
}

void TCF_Print_Form7::Visualiza1Click() {
    // click() emits clicked, so the menu entry goes through the same guard as a press of the
    // button.
    B_Visualiza->click();
}

void TCF_Print_Form7::Imprime1Click() {
    B_Imprime->click();
}

void TCF_Print_Form7::Sair1Click() {
    B_Sair->click();
}

void TCF_Print_Form7::B_ConfiguraClick() {
    QPrinter printer;
    PrintDialog1(printer);
}

void TCF_Print_Form7::ToolButton6Click() {
    close();
}

void TCF_Print_Form7::Preview(engine::Report& report) {
    auto* CF_Preview7 = new TCF_Preview7(this);
    // Released once the events still queued for it have run, also when producing the pages fails.
    struct Release {
        TCF_Preview7* window;
        ~Release() { window->deleteLater(); }
    } release{CF_Preview7};
    // Execute raises again any error from producing the pages. Release's destructor still
    // schedules the deletion during unwinding, and the error then reaches the caller, such as
    // runGuarded, which shows it.
    CF_Preview7->Execute(report);
}

} // namespace forms
