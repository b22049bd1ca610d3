/*
 * Loads qtbase_pt_BR from Qt's translations folder and installs it on the running application. The
 * translator is handed back, so its owner's lifetime decides how long it stays installed.
 */
#include "forms/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace forms {

std::unique_ptr<QTranslator> installQtPortugueseTranslations() {
    if (QCoreApplication::instance() == nullptr)
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_pt_BR"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qWarning("r10ph: Qt's Portuguese translations (qtbase_pt_BR.qm) were not found");
        return nullptr;
    }
    if (!QCoreApplication::installTranslator(translator.get()))
        return nullptr;
    return translator;
}

} // namespace forms
