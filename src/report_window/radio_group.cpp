/*
 * A widget of radio buttons built once from a caption and an item list. A QButtonGroup holds each
 * button under its item index, so the index read, set and captioned is the button's id.
 */
#include "report_window/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace report_ph {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns,
                       QWidget* parent)
    : QWidget(parent), buttons_(new QButtonGroup(this)) {
    QWidget* holder = this;
    if (!caption.isEmpty()) {
        auto* frame = new QGroupBox(caption, this);
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(frame);
        holder = frame;
    }
    auto* layout = new QGridLayout(holder);
    // The top margin is larger only inside a titled frame.
    layout->setContentsMargins(8, caption.isEmpty() ? 2 : 4, 8, 2);
    layout->setVerticalSpacing(2);
    // Rows are the ceiling of items over columns. For example, 3 items in 1 column make 3 rows,
    // and 2 items in 2 columns make 1 row, with item i at row i % 1 = 0 and column i / 1 = i.
    // columns must be at least 1.
    const int rows = int((items.size() + columns - 1) / columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], holder);
        // The id equals the item's position, so checkedId gives the index, or -1 while nothing is
        // checked.
        buttons_->addButton(button, i);
        layout->addWidget(button, i % rows, i / rows,
                          columns > 1 ? Qt::AlignHCenter : Qt::AlignLeft);
    }
}

int RadioGroup::itemIndex() const {
    return buttons_->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    // An index with no button leaves the selection as it is.
    if (QAbstractButton* chosen = buttons_->button(index))
        chosen->setChecked(true);
}

QString RadioGroup::itemCaption(int index) const {
    const QAbstractButton* item = buttons_->button(index);
    return item ? item->text() : QString();
}

QRadioButton* RadioGroup::button(int index) const {
    // Every button in the group is a QRadioButton, so the cast holds, and an unknown index gives
    // null.
    return static_cast<QRadioButton*>(buttons_->button(index));
}

} // namespace report_ph
