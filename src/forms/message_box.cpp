/*
 * Shows modal message boxes titled by their icon, and shows an exception's text as an error box
 * through the same path.
 */
#include "forms/message_box.h"

namespace forms {

namespace {

QString titleFor(QMessageBox::Icon icon) {
    switch (icon) {
    case QMessageBox::Warning:
        return QStringLiteral("Aviso");
    case QMessageBox::Critical:
        return QStringLiteral("Erro");
    default:
        return QStringLiteral("Informação");
    }
}

} // namespace

void showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
    // Any icon other than Warning or Critical, such as Question, gets the information title.
    QMessageBox box(icon, titleFor(icon), text, QMessageBox::Ok, parent);
    box.exec();
}

void showError(QWidget* parent, const std::exception& error) {
    showMessage(parent, QMessageBox::Critical, QString::fromUtf8(error.what()));
}

} // namespace forms
