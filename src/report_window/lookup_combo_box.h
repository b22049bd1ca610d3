// A lookup box over a client dataset: shows one field of its records, keeps another as the key.
#pragma once

#include <QComboBox>
#include <QString>
#include <QVariant>

namespace session {
class ClientDataset;
}

namespace report_ph {

class LookupComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit LookupComboBox(QWidget* parent = nullptr);

    // Refills the list from every record of the dataset (keyField, listField).
    void fill(session::ClientDataset& list, const QString& keyField, const QString& listField);
    // The key of the line shown; an invalid QVariant when none is shown.
    QVariant keyValue() const;
    // Shows the line with this key, or none when no line has it.
    void setKeyValue(const QVariant& key);

    void hidePopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

signals:
    // The list was closed, whether or not the choice changed; sent once the chosen line is
    // current. A key or the wheel that changes the line while the list is closed chooses a line as
    // well, and sends it too.
    void closeUp();
};

} // namespace report_ph
