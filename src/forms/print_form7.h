// TCF_Print_Form7: the base of a report window: the preview, print and exit tool buttons, the
// print dialog, the popup menu, the guard around the two report actions and the preview's opening.
#pragma once

#include "forms/global_form7.h"

#include <functional>
#include <stdexcept>

class QAction;
class QMenu;
class QPrinter;
class QToolButton;

namespace engine {
class Report;
}

namespace forms {

// Ends a tool-button action quietly: the guard shows nothing for it.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "silent abort"; }
};

class TCF_Print_Form7 : public TCF_Global_Form7 {
    Q_OBJECT

public:
    explicit TCF_Print_Form7(QWidget* parent = nullptr);
    ~TCF_Print_Form7() override;

    QToolButton* B_Visualiza = nullptr;
    QToolButton* B_Imprime = nullptr;
    QFrame* Template_Separator2 = nullptr;
    QToolButton* B_Sair = nullptr;
    // Not attached to the window or any control, so its shortcuts do nothing.
    QMenu* Print_PopupMenu = nullptr;
    QAction* Visualiza1 = nullptr;
    QAction* Imprime1 = nullptr;
    QAction* N2 = nullptr;
    QAction* Sair1 = nullptr;

    // The print dialog (page range on) on a printer; false when the user cancels. Tests replace
    // it to print without a dialog.
    using PrintDialog = std::function<bool(QPrinter& printer)>;
    PrintDialog PrintDialog1;

    // True while a guarded action of B_Visualiza or B_Imprime runs.
    bool BotaoClicado = false;
    // The click handlers the two buttons had when the window was created; the guards call them
    // with the button pressed.
    using NotifyEvent = std::function<void(QObject* button)>;
    NotifyEvent EventoVisualizaFilho;
    NotifyEvent EventoImprimeFilho;

    // Opens the preview window on a report prepared for the screen, modally, and releases it.
    void Preview(engine::Report& report);

public slots:
    // Override points of a report window, given the button pressed (one handler may serve both);
    // here they do nothing.
    virtual void B_VisualizaClick(QObject* button);
    virtual void B_ImprimeClick(QObject* button);
    void B_SairClick();
    void Visualiza1Click();
    void Imprime1Click();
    void Sair1Click();
    void B_ConfiguraClick();
    void ToolButton6Click();

protected:
    // Saves the buttons' handlers and puts the guards in their place.
    void FormCreate();

private:
    // The guard: the focus leaves the focused control (its exit handling runs now), a second
    // press during an action is dropped, and BotaoClicado is cleared however the action ends.
    void ExecutaVisualiza();
    void ExecutaImprime();
    void runGuarded(const NotifyEvent& action, QObject* button);
};

} // namespace forms
