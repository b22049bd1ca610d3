// A date field with masked input ("dd/mm/yyyy") that may also be left empty.
#pragma once

#include <QDate>
#include <QLineEdit>

namespace report_ph {

class DateEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit DateEdit(QWidget* parent = nullptr);

    // A null date empties the field.
    void setDate(const QDate& date);
    // True when no digit has been typed.
    bool isEmpty() const;
    // The typed date; a null QDate when the field is empty. A field that does not hold a whole,
    // existing date raises session::ModuleError "'<text>' não é uma data válida: ...".
    QDate date() const;
    // The typed date when it is whole and exists, else a null QDate (a half-typed date is no
    // date), without raising.
    QDate typedDate() const;
};

} // namespace report_ph
