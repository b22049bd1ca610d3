/*
 * Builds the preview window: a toolbar with exit, print, a paging group around the page box and a
 * zoom list, then a PageViewer and a status line. Execute keeps the report only for the length of
 * exec. The first time the page box is entered, production is scheduled; PreviewProduction fills
 * the viewer, and a failure is stored and raised again by Execute once the window closes. The page
 * box gets the keys through an event filter and scrolls or pages the viewer with them. The
 * viewer's signals keep the page box and the status line in step, and printing is refused until
 * the pages are complete.
 */
#include "forms/preview7.h"

#include "engine/page_choice.h"
#include "engine/report.h"
#include "forms/error_message.h"
#include "forms/global_form7.h"
#include "forms/num_edit.h"
#include "forms/page_viewer.h"
#include "forms/preview_production.h"
#include "forms/print_target.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace forms {

namespace {

// One entry of the zoom list; percentage counts only for the Percentage setting.
struct ZoomItem {
    const char* text;
    PageViewer::ZoomSetting setting;
    int percentage;
};

// The list order is the combo box's order, and entries are matched by their text. Index 0 is page
// width, which is the viewer's starting mode, and "Tamanho Normal" and "100%" both set 100.
const ZoomItem zoomItems[] = {
    {"Largura da Página", PageViewer::ZoomSetting::PageWidth, 0},
    {"Página Inteira", PageViewer::ZoomSetting::WholePage, 0},
    {"Tamanho Normal", PageViewer::ZoomSetting::Percentage, 100},
    {"10%", PageViewer::ZoomSetting::Percentage, 10},
    {"25%", PageViewer::ZoomSetting::Percentage, 25},
    {"50%", PageViewer::ZoomSetting::Percentage, 50},
    {"75%", PageViewer::ZoomSetting::Percentage, 75},
    {"100%", PageViewer::ZoomSetting::Percentage, 100},
    {"150%", PageViewer::ZoomSetting::Percentage, 150},
};

// Text colour of the command buttons and of the group captions.
const QColor navy(0, 0, 128);

// A printer: paper coming out of a grey body.
QIcon printerIcon() {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    painter.setBrush(Qt::white);
    // The paper feeding in at the top, then the grey body, then the sheet coming out with two
    // lines of print.
    painter.drawRect(QRectF(9, 3, 14, 10));
    painter.setBrush(QColor(160, 160, 160));
    painter.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(9, 20, 14, 9));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(QPointF(12, 23.5), QPointF(20, 23.5));
    painter.drawLine(QPointF(12, 26.5), QPointF(20, 26.5));
    return QIcon(picture);
}

QToolButton* speedButton(QWidget* parent, const QString& name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    // Speed buttons never take the focus from the page box.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QToolButton* commandButton(QWidget* parent, const QString& name, const QString& caption,
                           const QString& hint, const QIcon& icon) {
    QToolButton* button = speedButton(parent, name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setFixedSize(65, 50);
    button->setFont(formFont(true));
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, navy);
    button->setPalette(palette);
    return button;
}

QToolButton* arrowButton(QWidget* parent, const QString& name, const QString& hint,
                         QStyle::StandardPixmap picture) {
    QToolButton* button = speedButton(parent, name);
    button->setToolTip(hint);
    button->setIcon(parent->style()->standardIcon(picture));
    button->setFixedSize(25, 25);
    return button;
}

QLabel* groupCaption(QWidget* parent, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, navy);
    label->setPalette(palette);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

QFrame* loweredPanel(QWidget* parent, const QString& name, int width, int height) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    panel->setFixedSize(width, height);
    return panel;
}

} // namespace

TCF_Preview7::TCF_Preview7(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CF_Preview7"));
    setWindowTitle(QStringLiteral("Visualização"));
    // A QDialog has no maximize or minimize buttons unless they are added.
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(941, 658);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* toolBar = new QWidget(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setFixedHeight(55);
    buildToolBar(toolBar);
    layout->addWidget(toolBar);
    auto* toolBarEdge = new QFrame(this);
    toolBarEdge->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    layout->addWidget(toolBarEdge);

    ppViewer1 = new PageViewer(this);
    // The viewer never takes the focus, so keys stay with the page box, whose filter scrolls the
    // viewer.
    ppViewer1->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(ppViewer1, 1);

    auto* panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFixedHeight(15);
    auto* statusLayout = new QHBoxLayout(panel1);
    statusLayout->setContentsMargins(4, 0, 4, 0);
    L_Status = new QLabel(QStringLiteral("..."), panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    L_Status->setFont(formFont(true));
    statusLayout->addWidget(L_Status);
    layout->addWidget(panel1);

    buildPopupMenu();
    setTabOrder(NumEdit1, AdrockComboBox1);

    connect(ppViewer1, &PageViewer::pageChanged, this, &TCF_Preview7::ppViewer1PageChange);
    connect(ppViewer1, &PageViewer::statusChanged, this, &TCF_Preview7::ppViewer1StatusChange);
    connect(NumEdit1, &NumEdit::entered, this, &TCF_Preview7::NumEdit1Enter);
    connect(NumEdit1, &NumEdit::exited, this, &TCF_Preview7::NumEdit1Exit);
    // Lets eventFilter see the page box's key presses before the box handles them.
    NumEdit1->installEventFilter(this);
    connect(AdrockComboBox1, &QComboBox::currentIndexChanged, this,
            &TCF_Preview7::AdrockComboBox1Change);
    connect(SpeedButton3, &QToolButton::clicked, this, &TCF_Preview7::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TCF_Preview7::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TCF_Preview7::SpeedButton5Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TCF_Preview7::SpeedButton6Click);
    connect(B_Imprime, &QToolButton::clicked, this, &TCF_Preview7::B_ImprimeClick);
    connect(B_Sair, &QToolButton::clicked, this, &TCF_Preview7::B_SairClick);
    // Printing first offers the installed printers; the PDF file is asked for only when that
    // choice is declined.
    choosePrinter = useInstalledPrinter;
    choosePdfFile = [this](QPrinter& printer) {
        return askForPdfFile(this, printer, ppViewer1->pages().pageCount());
    };
}

TCF_Preview7::~TCF_Preview7() = default;

void TCF_Preview7::buildToolBar(QWidget* toolBar) {
    auto* layout = new QHBoxLayout(toolBar);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    B_Sair = commandButton(toolBar, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                           QStringLiteral("Fechar a janela"),
                           style()->standardIcon(QStyle::SP_DialogCloseButton));
    B_Imprime = commandButton(toolBar, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                              QStringLiteral("Imprimir o relatório"), printerIcon());
    // A vertical sunken line separating the command buttons from the groups.
    auto* toolButton7 = new QFrame(toolBar);
    toolButton7->setObjectName(QStringLiteral("ToolButton7"));
    toolButton7->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    toolButton7->setFixedWidth(8);
    auto* panel4 = new QWidget(toolBar);
    panel4->setObjectName(QStringLiteral("Panel4"));
    auto* groups = new QHBoxLayout(panel4);
    groups->setContentsMargins(0, 0, 0, 0);
    groups->setSpacing(4);
    groups->addWidget(buildPagingGroup());
    groups->addWidget(buildZoomGroup());
    layout->addWidget(B_Sair);
    layout->addWidget(B_Imprime);
    layout->addWidget(toolButton7);
    layout->addWidget(panel4);
    layout->addStretch(1);
}

QWidget* TCF_Preview7::buildPagingGroup() {
    QFrame* panel2 = loweredPanel(this, QStringLiteral("Panel2"), 155, 49);
    auto* layout = new QVBoxLayout(panel2);
    layout->setContentsMargins(3, 2, 3, 2);
    layout->setSpacing(1);
    QLabel* label2 = groupCaption(panel2, QStringLiteral("Paginação"));
    label2->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(label2);
    auto* row = new QHBoxLayout;
    row->setSpacing(1);
    SpeedButton3 = arrowButton(panel2, QStringLiteral("SpeedButton3"),
                               QStringLiteral("Primeira página"), QStyle::SP_MediaSkipBackward);
    SpeedButton4 = arrowButton(panel2, QStringLiteral("SpeedButton4"),
                               QStringLiteral("Página anterior"), QStyle::SP_MediaSeekBackward);
    SpeedButton5 = arrowButton(panel2, QStringLiteral("SpeedButton5"),
                               QStringLiteral("Próxima página"), QStyle::SP_MediaSeekForward);
    SpeedButton6 = arrowButton(panel2, QStringLiteral("SpeedButton6"),
                               QStringLiteral("Última página"), QStyle::SP_MediaSkipForward);
    NumEdit1 = new NumEdit(panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    // The module's locale: decimal comma, thousands dot.
    NumEdit1->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    NumEdit1->setFixedSize(34, 24);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->SetAlignment(Qt::AlignHCenter);
    NumEdit1->SetDecimals(0);
    NumEdit1->SetShowSeparator(true);
    NumEdit1->SetValue(1);
    NumEdit1->setFont(formFont(true, 10));
    // The box scrolls no text, so it is made wide enough for the largest page number a report
    // can reach (its page limit) in the form's font, which may draw wider than the design's.
    const int widened = std::max(NumEdit1->width(), NumEdit1->widthFor(QStringLiteral("00.000")));
    panel2->setFixedWidth(panel2->width() + widened - NumEdit1->width());
    NumEdit1->setFixedWidth(widened);
    row->addWidget(SpeedButton3);
    row->addWidget(SpeedButton4);
    row->addWidget(NumEdit1);
    row->addWidget(SpeedButton5);
    row->addWidget(SpeedButton6);
    layout->addLayout(row);
    return panel2;
}

QWidget* TCF_Preview7::buildZoomGroup() {
    QFrame* panel3 = loweredPanel(this, QStringLiteral("Panel3"), 138, 49);
    auto* layout = new QVBoxLayout(panel3);
    layout->setContentsMargins(3, 2, 3, 2);
    layout->setSpacing(1);
    QLabel* label3 = groupCaption(panel3, QStringLiteral("Zoom"));
    label3->setObjectName(QStringLiteral("Label3"));
    layout->addWidget(label3);
    AdrockComboBox1 = new QComboBox(panel3);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    AdrockComboBox1->setFixedWidth(124);
    AdrockComboBox1->setFont(formFont());
    for (const ZoomItem& item : zoomItems)
        AdrockComboBox1->addItem(QString::fromUtf8(item.text));
    layout->addWidget(AdrockComboBox1, 0, Qt::AlignHCenter);
    return panel3;
}

void TCF_Preview7::buildPopupMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Imprime1 = PopupMenu1->addAction(QStringLiteral("Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P),
                                     this, &TCF_Preview7::Imprime1Click);
    PopupMenu1->addSeparator();
    Irparapgina1 = PopupMenu1->addAction(QStringLiteral("Ir para página ..."),
                                         QKeySequence(Qt::CTRL | Qt::Key_G), this,
                                         &TCF_Preview7::Irparapgina1Click);
    Zoom1 = PopupMenu1->addAction(QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z), this,
                                  &TCF_Preview7::Zoom1Click);
    PopupMenu1->addSeparator();
    Sair1 = PopupMenu1->addAction(QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape), this,
                                  &TCF_Preview7::Sair1Click);
    // The window's popup menu: its shortcuts work wherever the focus is.
    addActions(PopupMenu1->actions());
    // A right click anywhere in the window opens the same menu at the pointer.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(mapToGlobal(at)); });
}

void TCF_Preview7::Execute(engine::Report& report) {
    // The report is referenced only while exec runs; produce does nothing once it is null again.
    report_ = &report;
    productionError_ = nullptr;
    FormShow();
    // Maximized before exec, so the window first appears maximized.
    setWindowState(windowState() | Qt::WindowMaximized);
    exec();
    report_ = nullptr;
    // std::exchange clears the stored error, so the next Execute starts without it.
    if (productionError_)
        std::rethrow_exception(std::exchange(productionError_, nullptr));
}

void TCF_Preview7::FormShow() {
    // Lets the next entry into the page box start production once.
    Executed = false;
    ppViewer1->setPages(engine::PageModel{}, false);
    ppViewer1->setStatus(QStringLiteral("..."));
    // The viewer starts in page-width mode: the list only shows it.
    const QSignalBlocker quiet(AdrockComboBox1);
    AdrockComboBox1->setCurrentIndex(0);
    // Giving the box the focus leads to NumEdit1Enter, which schedules the production.
    NumEdit1->setFocus();
}

void TCF_Preview7::SpeedButton3Click() {
    ppViewer1->firstPage();
}

void TCF_Preview7::SpeedButton4Click() {
    ppViewer1->priorPage();
}

void TCF_Preview7::SpeedButton5Click() {
    ppViewer1->nextPage();
}

void TCF_Preview7::SpeedButton6Click() {
    ppViewer1->lastPage();
}

void TCF_Preview7::NumEdit1Enter() {
    // Production starts only on the first entry per Execute; later returns of the focus to the box
    // do nothing.
    if (Executed || report_ == nullptr)
        return;
    Executed = true;
    // Produced once the focus has settled and the window has painted.
    QTimer::singleShot(0, this, &TCF_Preview7::produce);
}

void TCF_Preview7::produce() {
    // Nothing is produced when the window closed or Execute returned before the timer fired.
    if (report_ == nullptr || !isVisible())
        return;
    // Kept as a member so done can stop it while run is in progress.
    production_ = std::make_unique<PreviewProduction>(*report_, *ppViewer1);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    try {
        production_->run();
    } catch (...) {
        // Raised again by Execute, to whoever opened the preview.
        productionError_ = std::current_exception();
        // Closing ends exec, so Execute can raise the stored error.
        close();
    }
    // Restored on both paths, since the handler above does not let the error through.
    QApplication::restoreOverrideCursor();
    production_.reset();
}

void TCF_Preview7::NumEdit1Exit() {
    // Clamped to the int range before rounding, so a huge or negative value converts without
    // overflow; for example 1e12 becomes the int maximum, which gotoPage then keeps within the
    // pages.
    const double value = std::clamp(NumEdit1->Value(), double(std::numeric_limits<int>::min()),
                                    double(std::numeric_limits<int>::max()));
    ppViewer1->gotoPage(static_cast<int>(std::lround(value)));
    // A page beyond the last shows the last: the box says which one.
    if (NumEdit1->Value() != ppViewer1->absolutePageNo() && ppViewer1->absolutePageNo() > 0)
        NumEdit1->SetValue(ppViewer1->absolutePageNo());
}

void TCF_Preview7::NumEdit1KeyDown(int key, Qt::KeyboardModifiers shift) {
    QScrollBar* vertical = ppViewer1->verticalScrollBar();
    QScrollBar* horizontal = ppViewer1->horizontalScrollBar();
    // The keypad flag is ignored, so Ctrl+End on the keypad counts; Ctrl+Shift+End does not.
    const bool ctrlAlone = (shift & ~Qt::KeypadModifier) == Qt::ControlModifier;
    const int page = ppViewer1->absolutePageNo();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit();
        break;
    case Qt::Key_PageUp:
        // Page Up scrolls ten steps; at the top it goes to the prior page and shows that page's
        // bottom.
        if (vertical->value() != 0) {
            vertical->setValue(vertical->value() - 10 * vertical->singleStep());
        } else {
            ppViewer1->priorPage();
            // On the first page there is no page before to show the bottom of.
            if (ppViewer1->absolutePageNo() != page)
                vertical->setValue(vertical->maximum());
        }
        break;
    case Qt::Key_PageDown:
        // The mirror of Page Up: at the bottom it goes to the next page and shows its top.
        if (vertical->value() != vertical->maximum()) {
            vertical->setValue(vertical->value() + 10 * vertical->singleStep());
        } else {
            ppViewer1->nextPage();
            if (ppViewer1->absolutePageNo() != page)
                vertical->setValue(0);
        }
        break;
    case Qt::Key_End:
        // Ctrl+End goes to the last page; End alone scrolls to the bottom of the current page.
        if (ctrlAlone)
            ppViewer1->lastPage();
        else
            vertical->setValue(vertical->maximum());
        break;
    case Qt::Key_Home:
        if (ctrlAlone)
            ppViewer1->firstPage();
        else
            vertical->setValue(0);
        break;
    case Qt::Key_Left:
        // Arrow keys scroll by one step of the matching scroll bar.
        horizontal->setValue(horizontal->value() - horizontal->singleStep());
        break;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + horizontal->singleStep());
        break;
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - vertical->singleStep());
        break;
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + vertical->singleStep());
        break;
    default:
        break;
    }
}

bool TCF_Preview7::eventFilter(QObject* watched, QEvent* event) {
    if (watched == NumEdit1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        NumEdit1KeyDown(key->key(), key->modifiers());
    }
    // The page box handles the key too, as an edit box does.
    return QDialog::eventFilter(watched, event);
}

void TCF_Preview7::ppViewer1StatusChange() {
    L_Status->setText(ppViewer1->status());
}

void TCF_Preview7::ppViewer1PageChange() {
    // Keeps the page box showing the page the viewer moved to by any means.
    NumEdit1->SetValue(ppViewer1->absolutePageNo());
}

void TCF_Preview7::AdrockComboBox1Change() {
    const QString chosen = AdrockComboBox1->currentText();
    // The first entry whose text matches the choice is applied.
    for (const ZoomItem& item : zoomItems) {
        if (chosen != QString::fromUtf8(item.text))
            continue;
        if (item.setting == PageViewer::ZoomSetting::Percentage)
            ppViewer1->setZoomPercentage(item.percentage);
        else
            ppViewer1->setZoomSetting(item.setting);
        break;
    }
    // The focus goes back to the page box so the keys keep moving through the pages.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TCF_Preview7::B_ImprimeClick() {
    if (!ppViewer1->complete()) {
        // The pages are still being produced (or their production was stopped).
        QApplication::beep();
        return;
    }
    try {
        // A high-resolution printer, set up by whichever chooser takes it.
        QPrinter printer(QPrinter::HighResolution);
        // When a printer is chosen, the pages go to it and no PDF is written; print's result is
        // not used.
        if (choosePrinter(printer)) {
            ppViewer1->print(printer);
            return;
        }
        const QString path = choosePdfFile(printer);
        // An empty path leaves without writing anything; the page range comes from the printer as
        // the file chooser left it.
        if (!path.isEmpty())
            writePdfFile(*report_, ppViewer1->pages(), path, engine::pageChoiceOf(printer));
    } catch (const std::exception& error) {
        // Print errors are shown as a warning here and are not passed to the caller.
        TCF_Global_Form7::messageBox(this, QMessageBox::Warning, userErrorText(error));
    }
}

void TCF_Preview7::B_SairClick() {
    close();
}

void TCF_Preview7::Imprime1Click() {
    // Each menu action clicks its button, so the menu and the toolbar share one path.
    B_Imprime->click();
}

void TCF_Preview7::Irparapgina1Click() {
    NumEdit1->setFocus(Qt::ShortcutFocusReason);
}

void TCF_Preview7::Zoom1Click() {
    AdrockComboBox1->setFocus(Qt::ShortcutFocusReason);
}

void TCF_Preview7::Sair1Click() {
    B_Sair->click();
}

void TCF_Preview7::done(int result) {
    // Closing while pages are produced stops the run when the current page closes.
    if (production_ && production_->running())
        production_->stop();
    // The result goes to QDialog, which ends exec in Execute.
    QDialog::done(result);
}

} // namespace forms
