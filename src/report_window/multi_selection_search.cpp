/*
 * Gives the report window a MultiSelectionSearch that fills the module's global search dialog with
 * the search parameters. It then returns what that dialog's Open returns.
 */
#include "report_window/multi_selection_search.h"

#include "forms/search_dialogs.h"
#include "messages/user_messages.h"
#include "session/database_error.h"

namespace report_ph {

namespace {

class ModuleMultiSelectionSearch final : public MultiSelectionSearch {
public:
    std::optional<QStringList> Open(const forms::TParametrosPesquisa& search) override {
        forms::TF_PesquisaGlobal7Report* dialog = forms::F_PesquisaGlobal7Report();
        // The dialog is looked up at each call, and a null lookup raises a user message instead of
        // opening anything.
        if (dialog == nullptr)
            throw session::ModuleError(
                messages::userMessage(messages::UserMessage::SearchDialogMissing).toStdString());
        dialog->parametrosPesquisa = search;
        return dialog->Open();
    }
};

} // namespace

std::unique_ptr<MultiSelectionSearch> moduleMultiSelectionSearch() {
    return std::make_unique<ModuleMultiSelectionSearch>();
}

} // namespace report_ph
