#include "report_window/lookup_combo_box.h"

#include "session/client_dataset.h"

#include <QAbstractItemView>

namespace report_ph {

LookupComboBox::LookupComboBox(QWidget* parent) : QComboBox(parent) {}

void LookupComboBox::fill(session::ClientDataset& list, const QString& keyField,
                          const QString& listField) {
    clear();
    for (list.first(); !list.atEnd(); list.next())
        addItem(list.field(listField).toString(), list.field(keyField));
    list.first();
    setCurrentIndex(-1);
}

QVariant LookupComboBox::keyValue() const {
    return currentIndex() < 0 ? QVariant() : currentData();
}

void LookupComboBox::setKeyValue(const QVariant& key) {
    int found = -1;
    for (int i = 0; i < count() && key.isValid(); ++i) {
        if (itemData(i).toLongLong() == key.toLongLong())
            found = i;
    }
    setCurrentIndex(found);
}

void LookupComboBox::hidePopup() {
    // Hiding the box hides a list that is not dropped down too: that is no close-up.
    const bool droppedDown = view()->window()->isVisible();
    QComboBox::hidePopup();
    // The list closes before the chosen line becomes current: the close-up follows once it has.
    if (droppedDown)
        QMetaObject::invokeMethod(this, &LookupComboBox::closeUp, Qt::QueuedConnection);
}

void LookupComboBox::keyPressEvent(QKeyEvent* event) {
    const int before = currentIndex();
    QComboBox::keyPressEvent(event);
    if (currentIndex() != before && !view()->window()->isVisible())
        emit closeUp();
}

void LookupComboBox::wheelEvent(QWheelEvent* event) {
    const int before = currentIndex();
    QComboBox::wheelEvent(event);
    if (currentIndex() != before)
        emit closeUp();
}

} // namespace report_ph
