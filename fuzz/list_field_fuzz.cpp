// The list-field rule against its plain statement: values are the lines (split at CR LF, LF or
// CR) that hold something above U+0020, kept as typed; an integer is optional blanks or tabs, an
// optional sign and digits, within the range of int.
#include "report_ph/list_field.h"
#include "text_lines.h"

#include <QString>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace {

// Oracle for listFieldValues. A line is kept whole, with its blanks, as soon as one character is
// above U+0020. Lines of only spaces, tabs or control characters are dropped, so an empty text
// gives no values.
std::vector<std::u16string> expectedValues(const std::u16string& text) {
    std::vector<std::u16string> values;
    for (const std::u16string& line : textLines(text)) {
        for (const char16_t c : line) {
            if (c > u' ') {
                values.push_back(line);
                break;
            }
        }
    }
    return values;
}

// Oracle for listValueToInteger. It gives nullopt for blank text, a bare sign, any non-digit after
// the sign (trailing blanks included) or a value outside int. For example, " -42" gives -42 and
// "+" gives nullopt.
std::optional<long long> expectedInteger(const std::u16string& value) {
    std::size_t at = value.find_first_not_of(u" \t");
    if (at == std::u16string::npos)
        return std::nullopt;
    const bool negative = value[at] == u'-';
    if (value[at] == u'-' || value[at] == u'+')
        ++at;
    if (at == value.size())
        return std::nullopt;
    long long magnitude = 0;
    for (; at < value.size(); ++at) {
        if (value[at] < u'0' || value[at] > u'9')
            return std::nullopt;
        // Capping the magnitude at 10^10, above any int magnitude, keeps a long digit run from
        // overflowing while still failing the range check: twenty nines stay at 10000000000 and
        // are refused.
        magnitude = std::min(magnitude * 10 + (value[at] - u'0'), 10'000'000'000LL);
    }
    const long long number = negative ? -magnitude : magnitude;
    // "-2147483648" passes: its magnitude 2147483648 negates to exactly INT32_MIN.
    if (number < INT32_MIN || number > INT32_MAX)
        return std::nullopt;
    return number;
}

std::u16string plain(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList values = report_ph::listFieldValues(text);
    const std::vector<std::u16string> expected = expectedValues(plain(text));
    // Counts are compared first, so the loop below can index expected without going past its end.
    if (std::size_t(values.size()) != expected.size())
        std::abort();
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (plain(values.at(i)) != expected[std::size_t(i)])
            std::abort();
        std::optional<long long> converted;
        // A throw from the converter leaves converted empty, so it must match an oracle nullopt.
        try {
            converted = report_ph::listValueToInteger(values.at(i));
        } catch (const std::exception&) {
        }
        if (converted != expectedInteger(expected[std::size_t(i)]))
            std::abort();
    }
    return 0;
}
