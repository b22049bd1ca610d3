// The search panel the two search dialogs share: the search column, the comparison, the search
// word and the three case options.
#pragma once

#include "forms/search_statement.h"

#include <QWidget>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QVBoxLayout;

namespace forms {

class SearchPanel : public QWidget {
    Q_OBJECT
public:
    // The comparisons of ComboBox2, in their order (DefaultOperator counts from 1). A constant
    // table: the panel is built while the library loads, when another file's objects that need
    // construction may not exist yet.
    static constexpr QLatin1StringView Comparisons[] = {
        QLatin1StringView("Iniciado"), QLatin1StringView("Finalizado"),
        QLatin1StringView("Contendo"), QLatin1StringView("="),
        QLatin1StringView("<"),        QLatin1StringView("<="),
        QLatin1StringView(">"),        QLatin1StringView(">="),
        QLatin1StringView("<>")};

    explicit SearchPanel(QWidget* parent = nullptr);

    // The result's field names in result order; nothing selected.
    void fillColumns(const QStringList& fieldNames);
    // The condition of the current column, comparison, case option and word.
    SearchCondition condition() const;

    // The left part of the panel, below the row of combo boxes and word (for the active filter).
    QVBoxLayout* lowerRows() const { return lowerRows_; }
    QWidget* caseOptions() const { return caseOptions_; }

    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QMenu* PopupMenu2;
    QAction* Localizar1;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;

signals:
    // Enter in Word_Search, or "Localizar" of its popup menu.
    void Localizar1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVBoxLayout* lowerRows_;
    QWidget* caseOptions_;
};

} // namespace forms
