/*
 * Base dialog for the module's forms: a fixed-size window with a white tool strip across its top,
 * centred on screen each time it is shown. An application-wide event filter hands every key typed
 * in the window to FormKeyPress first, so Enter moves focus as Tab does; Esc does not close it.
 * Static helpers set the provider flags of a ClientDataset and show message boxes over a visible
 * window.
 */
#include "forms/global_form7.h"

#include "engine/text_measurer.h"
#include "messages/user_messages.h"
#include "session/database_error.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QScreen>
#include <QTableView>

namespace forms {

namespace {

// The strip is 37 pixels: a 5-pixel top margin, the 30-pixel toolbar from 5 to 35, and the 3-pixel
// bevel from 34 to 37.
constexpr int kStripHeight = 37;
constexpr int kTopMarginHeight = 5;
constexpr int kToolBarHeight = 30;
constexpr int kBevelHeight = 3;

QFrame* whitePanel(QWidget* parent, const char* name) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    // Without auto fill the white window colour of the palette would not be painted.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    return panel;
}

bool isEnter(const QKeyEvent* key) {
    // Ctrl+Enter does not count as Enter.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           !key->modifiers().testFlag(Qt::ControlModifier);
}

void moveSelectedColumnRight(QTableView* grid) {
    const QAbstractItemModel* model = grid->model();
    if (model == nullptr || model->columnCount() == 0)
        return;
    const QModelIndex current = grid->currentIndex();
    // Past the last column it wraps to the first of the same row (column 4 of 5 goes to 0); with
    // no current cell it goes to row 0, column 0.
    const int column = current.isValid() ? (current.column() + 1) % model->columnCount() : 0;
    grid->setCurrentIndex(model->index(current.isValid() ? current.row() : 0, column));
}

} // namespace

// Key preview: the window sees every key typed in it before the focused control does.
class TCF_Global_Form7::KeyPreview : public QObject {
public:
    explicit KeyPreview(TCF_Global_Form7* form) : QObject(form), form_(form) {
        // Installed on the application because a key goes to the focused control before the
        // window; removed again when the window deletes it.
        qApp->installEventFilter(this);
    }
    ~KeyPreview() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        // Only the first delivery, to the focused control; a key going on to a parent is not new.
        if (widget->window() != form_ || widget != QApplication::focusWidget())
            return false;
        // True consumes the key, so the control never sees it.
        return form_->FormKeyPress(widget, static_cast<QKeyEvent*>(event));
    }

private:
    TCF_Global_Form7* form_;
};

QFont formFont(bool bold, int points) {
    // Substitutions are installed before the font is made so that MS Sans Serif resolves to the
    // metric-compatible face.
    engine::installFontSubstitutions();
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

TCF_Global_Form7::TCF_Global_Form7(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    setFont(formFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    Panel_ToolBar = whitePanel(this, "Panel_ToolBar");
    Panel_TopToolBar = whitePanel(Panel_ToolBar, "Panel_TopToolBar");
    ToolBar1 = whitePanel(Panel_ToolBar, "ToolBar1");
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    Panel_Separator_1 = new QFrame(ToolBar1);
    Panel_Separator_1->setObjectName(QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setGeometry(0, 0, 1, 26);
    Template_Separator1 = new QFrame(ToolBar1);
    Template_Separator1->setObjectName(QStringLiteral("Template_Separator1"));
    Template_Separator1->setGeometry(0, 0, 4, kToolBarHeight);

    // The default message hook shows the box over this dialog.
    showMessage = [this](QMessageBox::Icon icon, const QString& text) {
        messageBox(this, icon, text);
    };
    // Must come after the strip's widgets are made, since it lays them out.
    setClientSize(615, 335);
    new KeyPreview(this); // owned by the window
}

TCF_Global_Form7::~TCF_Global_Form7() = default;

void TCF_Global_Form7::setClientSize(int width, int height) {
    // The strip takes the window width at this moment, so a size change must come through here.
    setFixedSize(width, height);
    layOutStrip();
}

void TCF_Global_Form7::layOutStrip() {
    Panel_ToolBar->setGeometry(0, 0, width(), kStripHeight);
    Panel_TopToolBar->setGeometry(0, 0, width(), kTopMarginHeight);
    ToolBar1->setGeometry(0, kTopMarginHeight, width(), kToolBarHeight);
    Bevel_Panel->setGeometry(0, kStripHeight - kBevelHeight, width(), kBevelHeight);
}

void TCF_Global_Form7::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        // Centres the whole frame, not only the client area, on the screen's available area.
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TCF_Global_Form7::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Ignoring Esc keeps QDialog from rejecting and closing the window.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TCF_Global_Form7::FormKeyPress(QWidget* focused, QKeyEvent* key) {
    if (!isEnter(key))
        return false;
    if (auto* grid = qobject_cast<QTableView*>(focused)) {
        // The grid gets the key as well, since false passes it on.
        moveSelectedColumnRight(grid);
        return false;
    }
    // Any other control gives focus to the next one and the key is consumed.
    focusNextChild();
    return true;
}

void TCF_Global_Form7::SetFlagKey(session::ClientDataset& DataSet, const QStringList& Keys) {
    // An empty key list leaves every flag as it was.
    if (Keys.isEmpty())
        return;
    const QList<session::ColumnDescription>& fields = DataSet.fields();
    for (int i = 0; i < fields.size(); ++i) {
        // Key fields get exactly the update, where and key flags; every other field only loses the
        // where flag.
        if (Keys.contains(fields[i].name, Qt::CaseSensitive))
            DataSet.setProviderFlags(i, session::ProviderFlags(session::pfInUpdate) |
                                            session::pfInWhere | session::pfInKey);
        else
            DataSet.setProviderFlags(i, DataSet.providerFlags(i) &
                                            ~session::ProviderFlags(session::pfInWhere));
    }
}

void TCF_Global_Form7::SetFlagField(session::ClientDataset& DataSet, const QStringList& Field,
                                    session::ProviderFlags Flags) {
    for (const QString& name : Field) {
        const int field = DataSet.fieldIndex(name);
        // Fields handled before an unknown name stay changed; the ProgramError then shows as an
        // internal error.
        if (field < 0)
            throw session::ProgramError(
                QStringLiteral("%1: Field '%2' not found").arg(DataSet.name(), name).toStdString());
        // The flags replace the field's own rather than adding to them.
        DataSet.setProviderFlags(field, Flags);
        DataSet.setRequired(field, false);
    }
}

void TCF_Global_Form7::messageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    using messages::UserMessage;
    // Any icon other than Information and Warning, Question included, gets the error caption.
    const QString caption =
        messages::userMessage(icon == QMessageBox::Information ? UserMessage::InformationCaption
                              : icon == QMessageBox::Warning   ? UserMessage::WarningCaption
                                                               : UserMessage::ErrorCaption);
    // Over a window the user sees: a dialog not shown yet (a search that fails as it opens) hands
    // the box on to the window it opens over.
    QWidget* over = parent;
    while (over != nullptr && !over->isVisible())
        over = over->parentWidget();
    // With no visible ancestor the active window is used, which may be none.
    if (over == nullptr)
        over = QApplication::activeWindow();
    QMessageBox box(icon, caption, text, QMessageBox::Ok, over);
    box.exec();
}

} // namespace forms
