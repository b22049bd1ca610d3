// The module's messages to the user: a modal message box with an icon and one OK button.
#pragma once

#include <QMessageBox>
#include <QString>

namespace forms {

// Information, warning and error boxes are titled "Informação", "Aviso" and "Erro".
void showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text);

// An error that ended a user's action, shown as the application shows any error it did not expect.
void showError(QWidget* parent, const std::exception& error);

} // namespace forms
