// TF_RMapaRegistroPHV6: the report window, where the user chooses the line, date, filters and
// print options of the R10 report and previews or prints it.
#pragma once

#include "forms/print_form7.h"
#include "report_ph/report_parameters.h"
#include "session/client_dataset.h"

#include <QtGlobal>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QToolButton;

namespace session {
class DBXConnection;
}

namespace report_ph {

class DateEdit;
class LookupComboBox;
class MultiSelectionSearch;
class PhReportRun;
class RadioGroup;

class TF_RMapaRegistroPHV6 : public forms::TCF_Print_Form7 {
    Q_OBJECT

public:
    // The window's searches open multiSelectionSearch; without one, the module's dialog.
    explicit TF_RMapaRegistroPHV6(session::DBXConnection& connection, QWidget* parent = nullptr);
    TF_RMapaRegistroPHV6(session::DBXConnection& connection,
                         std::unique_ptr<MultiSelectionSearch> multiSelectionSearch,
                         QWidget* parent = nullptr);
    ~TF_RMapaRegistroPHV6() override;

    QLabel* Label1 = nullptr;
    LookupComboBox* DBLookupComboBoxLinha = nullptr;
    QLabel* Label2 = nullptr;
    DateEdit* cxDateEditDataAbate = nullptr;
    QLabel* lblDestino = nullptr;
    QPlainTextEdit* edtDestinos = nullptr;
    QToolButton* b_pesquisaDestino = nullptr;
    QLabel* lblDestinos = nullptr;
    QLabel* lblLote = nullptr;
    QPlainTextEdit* edtLote = nullptr;
    QToolButton* btnLote = nullptr;
    QLabel* txtLote = nullptr;
    QLabel* lblCamara = nullptr;
    QPlainTextEdit* edtCamara = nullptr;
    QToolButton* btnCamara = nullptr;
    QLabel* txtCamara = nullptr;
    RadioGroup* rgSituacao = nullptr;
    QLabel* lblAssinatura = nullptr;
    RadioGroup* rgAssinatura = nullptr;
    QCheckBox* ckbImprimirAssinatura = nullptr;
    QCheckBox* ckbImprimirData = nullptr;

    // The production lines of the lookup; its current record is the chosen line.
    session::ClientDataset cds_LinhaProducao{QStringLiteral("cds_LinhaProducao")};

    // Where the print button sends the report: the installed printer (false when none is
    // installed), else the PDF file named in the print dialog, with the pages it set on `printer`
    // (empty: cancelled). Tests replace both.
    std::function<bool(QPrinter& printer)> choosePrinter;
    std::function<QString(QPrinter& printer)> choosePdfFile;

    // The run both tool buttons drive; it holds the filter switches and texts of the last run.
    PhReportRun& run() { return *run_; }
    bool ImprimiDataEmissao() const;
    // The window's choices as one run's parameters; raises for a date that does not exist.
    ReportParameters parameters() const;

    // The session this window works on is being closed while the window stays open: from now on
    // its database work is refused with a message instead of reaching a closed connection.
    void endSession();

public slots:
    void FormShow();
    void DBLookupComboBoxLinhaCloseUp();
    void edtDestinosExit();
    void edtLoteExit();
    void edtCamaraExit();
    // Both tool buttons: the run, then the preview (B_Visualiza) or the printer (B_Imprime).
    void B_VisualizaClick(QObject* button) override;
    void B_ImprimeClick(QObject* button) override;

    // The searches of the list fields and their F3 key (report_window_searches.cpp).
    void b_pesquisaDestinoClick();
    void btnLoteClick();
    void btnCamaraClick();
    void edtDestinosKeyDown(int key);
    void edtLoteKeyDown(int key);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    // The opened data to the printer chosen in the print dialog, or, with no printer installed,
    // to a PDF file.
    void printOpenedData(QPrinter& printer, bool printerInstalled);
    void readEmissionDateSwitch();
    // The run's data opened while the windows repaint and the user may cancel (Esc or the
    // "Cancelar" button of the box that opens meanwhile); false when cancelled, the data then
    // unusable.
    bool openDataWhileAlive();
    session::DBXConnection& connection();
    // Runs a handler that may fail; a failure is shown in the message box.
    void reportingFailure(const std::function<void()>& handler);

    session::DBXConnection* connection_;
    std::unique_ptr<PhReportRun> run_;
    std::unique_ptr<MultiSelectionSearch> multiSelectionSearch_;
};

} // namespace report_ph
