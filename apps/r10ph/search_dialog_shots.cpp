/*
 * Takes the PNG pictures of the two search dialogs. Each shot deletes any earlier file, builds the
 * dialog on the connection and queues a paint through paintWhileOpen before calling Open, because
 * the paint has to run inside the modal loop that Open starts. The queued callback prepares the
 * dialog, paints it and rejects it so that Open returns. Errors raised inside the callback are
 * stored in a string, and raiseIfFailed raises them again after Open has returned.
 */
#include "search_dialog_shots.h"

#include "forms/pesquisa_global7.h"
#include "forms/pesquisa_global7_report.h"
#include "messages/user_messages.h"
#include "report_window/report_window_searches.h"
#include "screenshot_command.h"
#include "session/limpa_clausula_in.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QTableView>
#include <QTimer>
#include <stdexcept>

namespace {

// Paints the dialog from inside its modal loop, then closes it.
void paintWhileOpen(QDialog& dialog, const QString& path, const std::function<void()>& prepare,
                    QString& failure) {
    // A zero-delay timer fires the next time events are processed, which is inside the dialog's
    // modal loop. With the dialog as context, the call is dropped if the dialog is destroyed
    // first. The failure string is captured by reference, so it must outlive the call; each caller
    // keeps it alive until raiseIfFailed.
    QTimer::singleShot(0, &dialog, [&dialog, path, prepare, &failure] {
        try {
            prepare();
            // Applies the changes made by prepare, such as clicks and ticked rows, before the
            // dialog is painted.
            QCoreApplication::processEvents();
            saveWindowPicture(dialog, path);
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        // Runs after a failure too, so that Open always returns.
        dialog.reject();
    });
}

void raiseIfFailed(const QString& failure, const QString& path) {
    if (!failure.isEmpty())
        throw std::runtime_error(failure.toStdString());
    // No error but no file means the callback never saved a picture, for example because the
    // dialog closed before the timer fired.
    if (!QFile::exists(path))
        throw std::runtime_error(
            messages::userMessage(messages::UserMessage::DialogClosedBeforePainted, {path})
                .toStdString());
}

} // namespace

void shootSearchDialog(session::DBXConnection& connection, const QString& path) {
    // Without this, a picture left by an earlier run would pass the existence check in
    // raiseIfFailed.
    QFile::remove(path);
    forms::TF_PesquisaGlobal7 dialog(connection);
    QString failure;
    // No preparation: the dialog is painted as it opens.
    paintWhileOpen(
        dialog, path, [] {}, failure);
    dialog.Open(QStringLiteral("SELECT ROWID, C.CODIGO_CAMARA \"Código\", C.NUMERO_CAMARA"
                               " \"Número\", C.DESCRICAO \"Descrição\", C.ATIVO \"Ativa\""
                               " FROM KELMO_MAT.CAMARA C"),
                2, 4, 3, forms::pgStyle::pgWordSearch, QStringLiteral("Código"));
    raiseIfFailed(failure, path);
}

void shootMultiSearchDialog(session::DBXConnection& connection, const QString& path) {
    QFile::remove(path);
    // As the report window's destination search with an empty destination field.
    session::LimpaClausulaIn(connection, report_ph::DestinationSearchKey);
    forms::TF_PesquisaGlobal7Report dialog(connection);
    dialog.parametrosPesquisa.Sql = report_ph::destinationSearchText();
    dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    QString failure;
    paintWhileOpen(
        dialog, path,
        [&dialog] {
            // A click toggles the inactive-rows box from its initial state.
            dialog.chkInativos->click();
            const QAbstractItemModel* rows = dialog.cxGrid1->model();
            // Ticks rows 0 and 2 in the check column. A row past the end of a short result is
            // skipped, so no invalid index is used; with two rows, only row 0 is ticked.
            for (int row : {0, 2}) {
                if (row < rows->rowCount())
                    dialog.cxGrid1->model()->setData(
                        rows->index(row, forms::TF_PesquisaGlobal7Report::CheckColumn), Qt::Checked,
                        Qt::CheckStateRole);
            }
            // Row 1 becomes current only when it exists.
            if (rows->rowCount() > 1)
                dialog.cxGrid1->setCurrentIndex(rows->index(1, 1));
        },
        failure);
    // Returns once the queued callback has rejected the dialog.
    dialog.Open();
    raiseIfFailed(failure, path);
}
