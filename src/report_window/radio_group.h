// A group of radio buttons, one of which is selected, read and set by its index.
#pragma once

#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QRadioButton;

namespace report_ph {

class RadioGroup : public QWidget {
    Q_OBJECT

public:
    // Items are laid out in `columns` columns, filled top to bottom, inside a frame titled with
    // the caption; a group without a caption has no frame.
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
