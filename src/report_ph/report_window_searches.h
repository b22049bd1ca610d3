// The report window's searches: destinations, lots and chambers picked in the multi-selection
// search dialog and appended to the window's list fields.
#pragma once

#include <QDate>
#include <QObject>
#include <QVariant>
#include <functional>

class QAbstractButton;
class QPlainTextEdit;
class QWidget;

namespace forms {
class TF_PesquisaGlobal7Report;
}
namespace session {
class DBXConnection;
}

namespace report_ph {

// What the searches use of the report window.
struct SearchFields {
    QWidget* window = nullptr; // parent of the messages
    QPlainTextEdit* edtDestinos = nullptr;
    QPlainTextEdit* edtLote = nullptr;
    QPlainTextEdit* edtCamara = nullptr;
    QAbstractButton* b_pesquisaDestino = nullptr;
    QAbstractButton* btnLote = nullptr;
    QAbstractButton* btnCamara = nullptr;
    // The slaughter date; an invalid date when the field is empty (or holds no day).
    std::function<QDate()> dataAbate;
    // CODIGO_EMPRESA of the current production line.
    std::function<QVariant()> codigoEmpresa;
    // The exit handlers of the three fields, run after values were appended.
    std::function<void()> edtDestinosExit;
    std::function<void()> edtLoteExit;
    std::function<void()> edtCamaraExit;
};

// Staging keys of KELMO.CLAUSULA_IN that leave out the values a field already lists.
enum SearchStagingKey { ChamberSearchKey = 1, DestinationSearchKey = 3, LotSearchKey = 4 };

// Shown when the lot search runs without a slaughter date.
QString lotWithoutDateWarning();

// The searches' query texts (Oracle).
QString destinationSearchText();
QString lotSearchText();
QString chamberSearchText();

// Connects the three buttons and F3 in the destination and lot fields. Each search stages the
// field's values under its key, opens the dialog on its query and appends the chosen values as
// new last lines of the field; errors are shown to the user and stop the search.
class ReportWindowSearches : public QObject {
    Q_OBJECT
public:
    ReportWindowSearches(session::DBXConnection& connection,
                         forms::TF_PesquisaGlobal7Report& dialog, SearchFields fields,
                         QObject* parent = nullptr);

    void b_pesquisaDestinoClick();
    void btnLoteClick();
    void btnCamaraClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Search;
    void run(const Search& search);

    session::DBXConnection& connection_;
    forms::TF_PesquisaGlobal7Report& dialog_;
    SearchFields fields_;
};

} // namespace report_ph
