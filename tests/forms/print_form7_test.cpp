// The print form: its tool buttons and popup menu, the guard around the two report actions, and
// the preview it opens.
#include "engine/report.h"
#include "forms/preview7.h"
#include "forms/print_form7.h"
#include "memory_data_source.h"
#include "modal_watch.h"
#include "session/database_error.h"
#include "small_report.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using forms::TCF_Print_Form7;

// A report window of its own: both buttons reach one handler, which the test scripts.
class ScriptedWindow : public TCF_Print_Form7 {
public:
    // Adds a line edit whose focus changes this window watches, shows the window and waits until
    // it is active so focus moves really happen. showMessage is replaced to record the icon number
    // and text instead of opening a message box.
    ScriptedWindow() {
        field = new QLineEdit(this);
        field->move(10, 60);
        field->installEventFilter(this);
        show();
        activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
        showMessage = [this](QMessageBox::Icon icon, const QString& text) {
            messages.append(QStringLiteral("%1 %2").arg(int(icon)).arg(text));
        };
    }

    // Calls the base handler, logs which button arrived as the argument, then runs the scripted
    // action. The log entry comes before the action, so even an action that throws is counted.
    void B_VisualizaClick(QObject* button) override {
        TCF_Print_Form7::B_VisualizaClick(button);
        events.append(button == B_Visualiza ? QStringLiteral("visualiza")
                      : button == B_Imprime ? QStringLiteral("imprime")
                                            : QStringLiteral("other"));
        if (action)
            action();
    }
    // Both buttons reach one handler, and the logged name tells them apart by the button passed
    // in.
    void B_ImprimeClick(QObject* button) override { B_VisualizaClick(button); }

    // Logs "exit" when the line edit loses focus, then lets the base filter handle the event as
    // usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == field && event->type() == QEvent::FocusOut)
            events.append(QStringLiteral("exit"));
        return TCF_Print_Form7::eventFilter(watched, event);
    }

    // The actions run, without the field's exits.
    QStringList actions() const {
        QStringList run = events;
        run.removeAll(QStringLiteral("exit"));
        return run;
    }

    QLineEdit* field;
    std::function<void()> action;
    QStringList events;
    QStringList messages;
};

TEST(PrintForm7, HasTheThreeToolButtonsAndAnUnattachedPopupMenu) {
    const TCF_Print_Form7 form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Relatorio"));
    EXPECT_EQ(form.size(), QSize(481, 199));
    const struct {
        const QToolButton* button;
        const char* caption;
        const char* hint;
        QRect geometry;
    } buttons[] = {
        {form.B_Visualiza, "&Visualiza", "Exibir o relatório em vídeo", {5, 0, 65, 26}},
        {form.B_Imprime, "&Imprime", "Imprimir o relatório", {70, 0, 65, 26}},
        {form.B_Sair, "&Sair", "Fechar a janela", {143, 0, 65, 26}},
    };
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->text(), QString::fromUtf8(b.caption));
        EXPECT_EQ(b.button->toolTip(), QString::fromUtf8(b.hint));
        EXPECT_EQ(b.button->geometry(), b.geometry) << b.caption;
        EXPECT_EQ(b.button->parentWidget(), form.ToolBar1);
        EXPECT_TRUE(b.button->font().bold());
    }
    const QList<QAction*> items = form.Print_PopupMenu->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0], form.Visualiza1);
    EXPECT_EQ(items[1], form.Imprime1);
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[3], form.Sair1);
    EXPECT_EQ(form.Visualiza1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
    EXPECT_EQ(form.Imprime1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(form.Sair1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
    // BotaoClicado is the guard that the tests below see set while an action runs and cleared
    // afterwards.
    EXPECT_FALSE(form.BotaoClicado);
}

// With the base handlers nothing sets the guard and no message appears. Sair closes the form.
TEST(PrintForm7, ButtonsLeftOnTheEmptyHandlersDoNothing) {
    TCF_Print_Form7 form;
    form.show();
    QStringList messages;
    form.showMessage = [&](QMessageBox::Icon, const QString& text) { messages.append(text); };
    QTest::mouseClick(form.B_Imprime, Qt::LeftButton);
    QTest::mouseClick(form.B_Visualiza, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.BotaoClicado);
    EXPECT_TRUE(messages.isEmpty());
    QTest::mouseClick(form.B_Sair, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
}

// The line edit's focus-out is logged before the action. Triggering the Visualiza1 popup item
// reaches the same handler with B_Visualiza as the button.
TEST(PrintForm7, TheFieldIsLeftBeforeTheActionWhichGetsThePressedButton) {
    ScriptedWindow window;
    window.field->setFocus();
    QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
    window.Visualiza1->trigger(); // a popup item acts through its button
    EXPECT_EQ(window.events, (QStringList{QStringLiteral("exit"), QStringLiteral("imprime"),
                                          QStringLiteral("visualiza")}));
}

TEST(PrintForm7, ASecondPressWhileAnActionRunsIsDroppedSilently) {
    ScriptedWindow window;
    bool guarded = false;
    window.action = [&] {
        guarded = window.BotaoClicado;
        // Only the first action holds a one-entry log, so the nested presses are tried once and do
        // not recurse.
        if (window.actions().size() == 1) {
            window.B_Visualiza->click();
            window.Imprime1->trigger();
        }
    };
    QTest::mouseClick(window.B_Visualiza, Qt::LeftButton);
    // While the guard is set, the second button press and the popup item are dropped: no action is
    // logged and no message is shown.
    EXPECT_EQ(window.actions(), QStringList{QStringLiteral("visualiza")});
    EXPECT_TRUE(guarded);
    EXPECT_TRUE(window.messages.isEmpty());
    EXPECT_FALSE(window.BotaoClicado);
}

// A ModuleError is shown as a critical message with its text, a SilentAbort shows nothing, and
// both clear the guard. A third press still runs, giving three logged actions.
TEST(PrintForm7, AFailingActionIsShownAndClearsTheGuard) {
    ScriptedWindow window;
    window.action = [] { throw session::ModuleError("falhou"); };
    QTest::mouseClick(window.B_Visualiza, Qt::LeftButton);
    EXPECT_FALSE(window.BotaoClicado);
    EXPECT_EQ(window.messages,
              QStringList{QStringLiteral("%1 falhou").arg(int(QMessageBox::Critical))});
    window.action = [] { throw forms::SilentAbort(); };
    QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
    EXPECT_EQ(window.messages.size(), 1) << "a silent abort showed something";
    EXPECT_FALSE(window.BotaoClicado);
    window.action = nullptr;
    QTest::mouseClick(window.B_Imprime, Qt::LeftButton);
    EXPECT_EQ(window.actions().size(), 3);
}

TEST(PrintForm7, ThePopupShortcutsDoNothingWhileTheMenuIsNotAttached) {
    ScriptedWindow window;
    window.field->setFocus();
    // The shortcuts belong to the popup menu's actions. As long as those actions are not added to
    // the window, the keys trigger nothing.
    for (const QKeyCombination key :
         {Qt::CTRL | Qt::Key_I, Qt::CTRL | Qt::Key_P, Qt::CTRL | Qt::Key_F4})
        QTest::keyClick(window.field, key.key(), key.keyboardModifiers());
    EXPECT_FALSE(window.events.contains(QStringLiteral("visualiza")));
    EXPECT_FALSE(window.events.contains(QStringLiteral("imprime")));
    EXPECT_TRUE(window.isVisible());
    // Attached to the window, the same shortcuts act.
    window.addActions(window.Print_PopupMenu->actions());
    QTest::keyClick(window.field, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(window.events.contains(QStringLiteral("imprime")));
}

TEST(PrintForm7, PreviewShowsTheReportModallyAndReleasesTheWindow) {
    TCF_Print_Form7 form;
    engine::Report report{QStringLiteral("report")};
    enginetest::MemoryDataSource data = enginetest::MemoryDataSource::numbered(3);
    enginetest::setUpSmallPage(report);
    report.setDataSource(&data);
    enginetest::withNumber(report.detail("detail", engine::mm(10)), "number");
    QPointer<forms::TCF_Preview7> shown;
    // ModalWatch hands over each TCF_Preview7 that opens modally. Closing it there lets Preview
    // return.
    testing_support::ModalWatch<forms::TCF_Preview7> watch([&](forms::TCF_Preview7* preview) {
        shown = preview;
        preview->close();
    });
    form.Preview(report);
    EXPECT_EQ(watch.seen, 1);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown->parentWidget(), &form);
    // Processing the deferred deletes destroys the preview, and the QPointer clears when its
    // object is destroyed, so the window was released.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
}

} // namespace
