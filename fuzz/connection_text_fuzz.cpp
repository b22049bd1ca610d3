// The host's connection text, decoded as DBSyncXE decodes it, against the rule stated plainly:
// lines end at CR LF, LF or CR; a line's name is all before its first '=', equal to the wanted
// name but for the case of its ASCII letters; the first such line's rest is the value.
#include "module/connection_text.h"
#include "text_lines.h"

#include <QString>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

char16_t lowerAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

bool sameName(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

std::u16string expectedValue(const std::u16string& text, const std::u16string& name) {
    for (const std::u16string& line : textLines(text)) {
        const std::size_t equals = line.find(u'=');
        if (equals != std::u16string::npos && sameName(line.substr(0, equals), name))
            return line.substr(equals + 1);
    }
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        QString::fromLocal8Bit(reinterpret_cast<const char*>(data), qsizetype(size));
    const module::ConnectionText parsed = module::parseConnectionText(text);
    const std::u16string plain(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
    const std::pair<const char16_t*, const QString*> fields[] = {
        {u"SERVER NAME", &parsed.serverName},
        {u"USER NAME", &parsed.userName},
        {u"PASSWORD", &parsed.password},
        {u"DEFAULT COMPANY", &parsed.defaultCompany}};
    for (const auto& [name, value] : fields) {
        const std::u16string expected = expectedValue(plain, name);
        if (value->size() != qsizetype(expected.size()) ||
            std::u16string(reinterpret_cast<const char16_t*>(value->utf16()), value->size()) !=
                expected)
            std::abort();
    }
    return 0;
}
