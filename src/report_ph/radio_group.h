// A group of radio buttons, one of which is selected, read and set by its index.
#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace report_ph {

class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    // Items are laid out in `columns` columns, filled top to bottom; a group without a caption
    // is drawn without a frame.
    RadioGroup(const QString& caption, const QStringList& items, int columns,
               QWidget* parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);
    QString itemCaption(int index) const;
    QRadioButton* button(int index) const;

private:
    QButtonGroup* buttons_;
};

} // namespace report_ph
