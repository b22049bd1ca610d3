/*
 * Scans a text for what a user-facing message should not hold. One function finds the first
 * English word from a fixed list. The other finds the first piece shaped like an internal
 * identifier. Each returns the matched text, or an empty string when nothing matches.
 */
#include "portuguese_text.h"

#include <QRegularExpression>

namespace testsupport {

QString englishWordIn(const QString& text) {
    // Only whole words count, in any letter case; with Unicode properties, accented letters count
    // as word characters, so a word boundary never falls inside an accented word.
    static const QRegularExpression english(
        QStringLiteral("\\b(the|is|not|was|were|none|of|and|to|cannot|file|printer|report|valid|"
                       "value|date|search|nothing|installed|session|window|page|error|instead|"
                       "line|key|group|holds|given|unknown)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return english.match(text).captured();
}

QString internalNameIn(const QString& text) {
    // This match is case-sensitive, and it also catches a "::" scope separator and an empty "()"
    // call anywhere in the text.
    static const QRegularExpression internalName(
        QStringLiteral("\\bpp[A-Z]|\\bcds_|\\bdsp?_|\\bQ_|Band\\d|Band\\b|\\bT[A-Z][A-Za-z]*_|"
                       "\\bF_[A-Z]|\\bCF_|LibExit|DBSyncXE|SetEmpresa|Ex_F_|Global_Library|"
                       "DBXConnection|CLAUSULA|KELMO|\\bQ[A-Z][a-z]|::|\\(\\)"));
    return internalName.match(text).captured();
}

} // namespace testsupport
