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
    // existing date raises session::ModuleError "'<text>' is not a valid date".
    QDate date() const;
};

} // namespace report_ph
