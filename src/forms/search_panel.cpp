/*
 * Builds the search row (column, comparison and search word) and the three case options, and turns
 * Enter in the word into the Localizar1Click signal. An event filter on Word_Search claims Enter
 * at the ShortcutOverride stage, so the dialog's Return/Enter shortcut for OK does not fire. The
 * same filter then triggers Localizar1 on the key press. condition() reads the current widgets
 * into a SearchCondition through searchCondition.
 */
#include "forms/search_panel.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QVBoxLayout>

namespace forms {

namespace {

// Return or keypad Enter with no modifier other than the keypad flag; Shift+Return, for example,
// does not count. The cast assumes a key event, so callers check the event type first.
bool isEnter(const QEvent* event) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

SearchPanel::SearchPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Keeps the column list at least 12 characters wide, however short the field names are.
    ComboBox1->setMinimumContentsLength(12);
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // Items follow the order of Comparisons, so item i of ComboBox2 is Comparisons[i].
    for (const QLatin1StringView comparison : Comparisons)
        ComboBox2->addItem(comparison);
    Word_Search = new QLineEdit(this);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));

    // The search word's own menu; Enter in the word runs the search, not the window's OK.
    PopupMenu2 = new QMenu(Word_Search);
    Localizar1 = PopupMenu2->addAction(QStringLiteral("Localizar"));
    // WidgetShortcut keeps this Return from acting as a window-wide shortcut; Enter typed in the
    // word itself is handled by eventFilter.
    Localizar1->setShortcut(QKeySequence(Qt::Key_Return));
    Localizar1->setShortcutContext(Qt::WidgetShortcut);
    connect(Localizar1, &QAction::triggered, this, &SearchPanel::Localizar1Click);
    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu2->popup(Word_Search->mapToGlobal(at)); });
    Word_Search->installEventFilter(this);

    caseOptions_ = new QWidget(this);
    caseOptions_->setObjectName(QStringLiteral("Panel3"));
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), caseOptions_);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), caseOptions_);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), caseOptions_);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    // Upper case is the option checked when the panel is built.
    RadioMaiuscula->setChecked(true);
    auto* cases = new QVBoxLayout(caseOptions_);
    cases->setContentsMargins(4, 0, 4, 0);
    cases->setSpacing(0);
    for (QRadioButton* radio : {RadioMaiuscula, RadioMinuscula, RadioIdentico})
        cases->addWidget(radio);

    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(4);
    // The column, comparison and word share the row's width in the ratio 3:2:4.
    searchRow->addWidget(ComboBox1, 3);
    searchRow->addWidget(ComboBox2, 2);
    searchRow->addWidget(Word_Search, 4);
    // Starts with the search row only; lowerRows() lets a dialog add rows below it.
    lowerRows_ = new QVBoxLayout;
    lowerRows_->setSpacing(2);
    lowerRows_->addLayout(searchRow);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 2, 4);
    layout->addLayout(lowerRows_, 1);
    layout->addWidget(caseOptions_);
}

void SearchPanel::fillColumns(const QStringList& fieldNames) {
    ComboBox1->clear();
    ComboBox1->addItems(fieldNames);
    // Index -1 leaves no column chosen, so currentText is empty until the user picks one.
    ComboBox1->setCurrentIndex(-1);
}

SearchCondition SearchPanel::condition() const {
    // Identico is the fallback whenever neither of the other two options is checked.
    const CaseOption caseOption = RadioMaiuscula->isChecked()   ? CaseOption::Maiusculas
                                  : RadioMinuscula->isChecked() ? CaseOption::Minusculas
                                                                : CaseOption::Identico;
    return searchCondition(ComboBox1->currentText(), caseOption, ComboBox2->currentText(),
                           Word_Search->text());
}

bool SearchPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Word_Search &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        if (isEnter(event)) {
            // Taking the override keeps the window's Enter (OK) from seeing the key.
            event->accept();
            // ShortcutOverride only claims the key; the search runs once, on the KeyPress that
            // follows.
            if (event->type() == QEvent::KeyPress)
                Localizar1->trigger();
            // Returning true stops the key here, so Word_Search never sees it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace forms
