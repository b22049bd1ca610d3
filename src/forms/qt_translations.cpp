#include "forms/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace forms {

bool installQtPortugueseTranslations() {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
        return false;
    const QString name = QStringLiteral("r10ph_qtbase_pt_BR");
    if (application->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly) != nullptr)
        return true;
    auto* translator = new QTranslator(application); // lives as long as the application
    translator->setObjectName(name);
    if (!translator->load(QStringLiteral("qtbase_pt_BR"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qWarning("r10ph: Qt's Portuguese translations (qtbase_pt_BR.qm) were not found");
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace forms
