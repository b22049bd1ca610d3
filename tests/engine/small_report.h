// A small page (100 x 100 mm, 5 mm margins) with a 10 mm page header "H" and a 10 mm page footer
// showing "p<N>/<M>": 70 mm of body, so that band heights of 10 mm count pages easily.
#pragma once

#include "engine/report.h"

namespace enginetest {

inline void setUpSmallPage(engine::Report& report) {
    report.page.width = engine::mm(100);
    report.page.height = engine::mm(100);
    report.page.marginLeft = report.page.marginTop = engine::mm(5);
    report.page.marginRight = report.page.marginBottom = engine::mm(5);
    report.pageNumberDescription = QStringLiteral("p%1/%2");
    report.pageHeader("header", engine::mm(10))
        .addLabel("headerLabel", engine::mmRect(0, 0, 20, 4), "H");
    report.pageFooter("footer", engine::mm(10))
        .addSystemValue("pageOfPages", engine::mmRect(0, 0, 30, 4),
                        engine::SystemValueKind::PageNumberDescription);
}

// A band holding one data text of field N at the top-left, 30 mm wide and 4 mm high.
inline engine::Band& withNumber(engine::Band& band, const QString& name) {
    band.addDataText(name, engine::mmRect(0, 0, 30, 4), "N");
    return band;
}

} // namespace enginetest
