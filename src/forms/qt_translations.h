// Qt's own texts (the print and file dialogs, the message box buttons) in Brazilian Portuguese.
#pragma once

#include <QTranslator>
#include <memory>

namespace forms {

// Installs Qt's Brazilian Portuguese translations (qtbase_pt_BR.qm of Qt's translations folder)
// into the running application and returns them; destroying them uninstalls them. Null, leaving
// Qt's texts in English, when there is no application yet or the file is missing. The caller
// owns them rather than the application, so that nothing of the library's stays behind in a
// host's application after the library is unloaded.
std::unique_ptr<QTranslator> installQtPortugueseTranslations();

} // namespace forms
