// The preview window CF_Preview7: a produced report on screen, page by page, zoomed and printable.
#pragma once

#include <QDialog>
#include <exception>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPrinter;
class QToolButton;

namespace engine {
class Report;
}

namespace forms {

class NumEdit;
class PageViewer;
class PreviewProduction;

class TCF_Preview7 : public QDialog {
    Q_OBJECT

public:
    explicit TCF_Preview7(QWidget* parent = nullptr);
    ~TCF_Preview7() override;

    // Hands over the report (its data already open) and shows the window modally; the pages are
    // produced once per showing, when the page box first takes the focus. Returns when it closes;
    // an error raised while the pages were produced is raised again here.
    void Execute(engine::Report& report);

    // The window's controls, named as in its design.
    PageViewer* ppViewer1;
    QLabel* L_Status;
    QToolButton* B_Imprime;
    QToolButton* B_Sair;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    NumEdit* NumEdit1;
    QComboBox* AdrockComboBox1;
    QMenu* PopupMenu1;
    QAction* Imprime1;
    QAction* Irparapgina1;
    QAction* Zoom1;
    QAction* Sair1;
    // The report has been produced for the current showing.
    bool Executed = false;

    // Where B_Imprime sends the pages: the installed printer (false when none is installed), else
    // the PDF file named in the print dialog, with the pages it set on `printer` (empty:
    // cancelled). Tests replace both.
    std::function<bool(QPrinter& printer)> choosePrinter;
    std::function<QString(QPrinter& printer)> choosePdfFile;

    void FormShow();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(int key, Qt::KeyboardModifiers shift);
    void ppViewer1StatusChange();
    void ppViewer1PageChange();
    void AdrockComboBox1Change();
    void B_ImprimeClick();
    void B_SairClick();
    void Imprime1Click();
    void Irparapgina1Click();
    void Zoom1Click();
    void Sair1Click();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar(QWidget* toolBar);
    QWidget* buildPagingGroup();
    QWidget* buildZoomGroup();
    void buildPopupMenu();
    void produce();

    engine::Report* report_ = nullptr;
    std::unique_ptr<PreviewProduction> production_;
    std::exception_ptr productionError_;
};

} // namespace forms
