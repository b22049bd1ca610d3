// The preview window CF_Preview7: a produced report on screen, page by page, zoomed and printable.
#pragma once

#include <QDialog>

namespace engine {
class Report;
}

namespace forms {

class TCF_Preview7 : public QDialog {
    Q_OBJECT

public:
    explicit TCF_Preview7(QWidget* parent = nullptr);
    ~TCF_Preview7() override;

    // Hands over the report (its data already open) and shows the window modally; the pages are
    // produced once per showing, when the page box first takes the focus. Returns when it closes.
    void Execute(engine::Report& report);
};

} // namespace forms
