// Qt's own texts (the print and file dialogs, the message box buttons) in Brazilian Portuguese.
#pragma once

namespace forms {

// Installs Qt's Brazilian Portuguese translations (qtbase_pt_BR.qm of Qt's translations folder)
// into the running application, once. Returns false, leaving Qt's texts in English, when there is
// no application yet or the file is missing.
bool installQtPortugueseTranslations();

} // namespace forms
