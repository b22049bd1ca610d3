// TCF_Global_Form7: the base of the module's windows: the white tool-bar strip, the window's font
// and placement, the rule that Enter moves on to the next field, and the window's message box.
#pragma once

#include "session/client_dataset.h"

#include <QDialog>
#include <QMessageBox>
#include <QStringList>
#include <functional>

class QFrame;
class QKeyEvent;
class QWidget;

namespace forms {

class TCF_Global_Form7 : public QDialog {
    Q_OBJECT

public:
    explicit TCF_Global_Form7(QWidget* parent = nullptr);
    ~TCF_Global_Form7() override;

    // The strip at the top: a 5-pixel white margin, the 30-pixel tool bar and a bottom line.
    QFrame* Panel_ToolBar = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QFrame* Panel_Separator_1 = nullptr;
    QFrame* Template_Separator1 = nullptr;

    // Runs for every key typed anywhere in the window before the focused control sees it.
    // Enter (without Ctrl, which types a line break) moves the focus on as Tab does and is
    // cleared, so the control never sees it; in a grid it moves the selected column right,
    // wrapping, and goes on to the grid. Returns true when the key was cleared.
    bool FormKeyPress(QWidget* focused, QKeyEvent* key);

    // Marks the fields named in Keys (exact case) as the key fields of a provider's updates and
    // takes every other field out of the update's where clause; an empty Keys changes nothing.
    static void SetFlagKey(session::ClientDataset& DataSet, const QStringList& Keys);
    // Gives each field named in Field exactly Flags and makes it optional. A name the dataset
    // lacks raises session::ModuleError; the fields before it stay changed.
    static void SetFlagField(session::ClientDataset& DataSet, const QStringList& Field,
                             session::ProviderFlags Flags);

    // Shows a message in a box with one OK button; tests replace it to read the messages.
    using MessageBox = std::function<void(QMessageBox::Icon icon, const QString& text)>;
    MessageBox showMessage;
    // The message box as the user sees it, centred over `parent`, or over the window the user
    // sees when `parent` is not shown.
    static void messageBox(QWidget* parent, QMessageBox::Icon icon, const QString& text);

protected:
    // The window's client area; the strip follows its width.
    void setClientSize(int width, int height);
    void showEvent(QShowEvent* event) override;
    // Escape has no meaning here (a dialog would close on it).
    void keyPressEvent(QKeyEvent* event) override;

private:
    class KeyPreview;
    void layOutStrip();
};

// The window's font: "MS Sans Serif", 8 point unless told, drawn with the installed
// metric-compatible face.
QFont formFont(bool bold = false, int points = 8);

} // namespace forms
