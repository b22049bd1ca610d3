// The report window on the hand-built host database, shown offscreen, with its message box,
// print dialog and printer replaced so that nothing waits for a user.
#pragma once

#include "ph_test_fixture.h"
#include "report_window/multi_selection_search.h"
#include "report_window/report_window.h"

#include <QList>
#include <QMessageBox>
#include <QPair>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace window_test {

using Message = QPair<QMessageBox::Icon, QString>;

class ReportWindowTest : public ::testing::Test {
protected:
    // Lines besides the fixture's line 10 "Abate Bovinos" of company 1 (emission date printed):
    // 11 "Desossa" of company 1; 12 "Aaa Inativa" (inactive) and 13 "Aab Outro Processo" (not of
    // type "M") of company 1; 20 "Abate Aves" of company 2 (emission date not printed); 30 "Abate
    // Caprinos" of company 3, which the user may not see.
    ReportWindowTest();

    // Creates and shows the window, as the report export does, and waits until it is active. Its
    // searches open `search`, the module's dialog unless told.
    report_ph::TF_RMapaRegistroPHV6& open(std::unique_ptr<report_ph::MultiSelectionSearch> search =
                                              report_ph::moduleMultiSelectionSearch());
    report_ph::TF_RMapaRegistroPHV6& window() { return *window_; }

    // Replaces the list field's text as a user would: focus, select all, type (lines are joined
    // with Ctrl+Enter, the key that types a line break here).
    void type(QWidget* field, const QString& text);
    void setDate(const QString& ddmmyyyy);
    void clickVisualiza();
    void clickImprime();
    // The line the lookup shows, chosen through its drop-down list.
    void chooseLine(int index);

    ph_test::PhTestFixture fixture_;
    QList<Message> messages;
    int printDialogs = 0;
    bool printDialogAccepts = true;
    // What the print dialog (with no printer, the one naming the PDF file) leaves on the printer
    // when it accepts: page range, copies.
    std::function<void(QPrinter&)> printDialogChoice;
    QTemporaryDir folder;
    QString pdfPath; // where the print button prints
    // Whether the window finds a printer installed; without one it asks for a PDF file.
    bool printerInstalled = true;
    int pdfFileDialogs = 0;
    QString pdfFileChosen; // empty: the dialog naming the PDF file is cancelled

private:
    std::unique_ptr<report_ph::TF_RMapaRegistroPHV6> window_;
};

} // namespace window_test
