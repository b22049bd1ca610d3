#include "forms/preview7.h"

#include "engine/report.h"

namespace forms {

TCF_Preview7::TCF_Preview7(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CF_Preview7"));
    setWindowTitle(QStringLiteral("Visualização"));
}

TCF_Preview7::~TCF_Preview7() = default;

void TCF_Preview7::Execute(engine::Report& report) {
    report.run();
    exec();
}

} // namespace forms
