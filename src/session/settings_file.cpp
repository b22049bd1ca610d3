/*
 * Parses and produces the settings file format. parseSettingsText checks that the whole text is
 * UTF-8, then walks it line by line, keeping a line number for errors and a flag for whether the
 * group header was seen. settingsText writes the header and then each pair, after the same key and
 * value checks. readSettingsFile checks the path, reads at most one byte past the size limit and
 * passes the text to the parser, prefixing its errors with the path.
 */
#include "session/settings_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace session {
namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

bool isKnownKey(std::string_view key) {
    return std::find(std::begin(settingsKeys), std::end(settingsKeys), key) !=
           std::end(settingsKeys);
}

std::string knownKeys() {
    std::string keys;
    for (const std::string_view key : settingsKeys)
        keys += (keys.empty() ? "" : ", ") + std::string(key);
    return keys;
}

// Whether text is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        unsigned int low = 0x80;
        unsigned int high = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // For lead 0xE0 the first continuation byte must be at least 0xA0, which refuses
            // overlong three-byte forms; for 0xED it must be at most 0x9F, which refuses
            // surrogates.
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // Likewise 0xF0 needs a first continuation of 0x90 or more (no overlong four-byte
            // forms), and 0xF4 one of at most 0x8F, which keeps code points at or below U+10FFFF.
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused, e.g. a lone 0xC3 as the last byte.
        if (i + length > text.size())
            return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
                return false;
        }
        i += length;
    }
    return true;
}

std::string_view trimmedBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

[[noreturn]] void fail(std::size_t line, const std::string& what) {
    throw SettingsFileError("linha " + std::to_string(line) + ": " + what);
}

} // namespace

Settings parseSettingsText(std::string_view text) {
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark)
        text.remove_prefix(byteOrderMark.size());
    if (!isUtf8(text))
        throw SettingsFileError("o arquivo não é texto UTF-8");
    Settings settings;
    bool inGroup = false;
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        // Lines are split at LF only, and the last line needs no terminator. A text ending in LF
        // produces no extra empty line, because the loop stops once nothing remains.
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Only one CR directly before the LF is removed, so CR LF endings read like LF; any other
        // CR is refused just below.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.find('\0') != std::string_view::npos)
            fail(number, "tem um caractere NUL");
        if (line.find('\r') != std::string_view::npos)
            fail(number, "tem um retorno de carro (CR) que não termina a linha");
        const std::string_view content = trimmedBlanks(line);
        if (content.empty() || content.front() == '#' || content.front() == ';')
            continue;
        // The '=' is searched for in the untrimmed line, so the key is taken exactly as written.
        // Leading blanks stay in the key, and isKnownKey then refuses it.
        const std::size_t equals = line.find('=');
        // A line starting with '[' is a header when it has no '=' or ends with ']'. "[x=1" falls
        // through to the key check and is refused as an unknown key. "[connection]" and "[conn"
        // are both headers, and the second is refused.
        if (content.front() == '[' && (equals == std::string_view::npos || content.back() == ']')) {
            if (content.size() < 2 || content.back() != ']')
                fail(number, "um cabeçalho de grupo deve ser [" + std::string(settingsGroup) + "]");
            const std::string_view group = content.substr(1, content.size() - 2);
            if (group != settingsGroup)
                fail(number, "grupo desconhecido [" + std::string(group) + "]; o único grupo é [" +
                                 std::string(settingsGroup) + "]");
            inGroup = true;
            continue;
        }
        if (equals == std::string_view::npos)
            fail(number, "não é chave=valor, [grupo], comentário nem linha em branco");
        const std::string_view key = line.substr(0, equals);
        if (!isKnownKey(key))
            fail(number, "chave desconhecida '" + std::string(key) + "' (as chaves são " +
                             knownKeys() +
                             ", escritas exatamente assim, sem espaços antes do '=')");
        if (!inGroup)
            fail(number, "a chave " + std::string(key) + " vem antes do grupo [" +
                             std::string(settingsGroup) + "]");
        // The value is everything after the first '=', further '=' signs and trailing blanks
        // included, e.g. "password=a=b " stores "a=b ".
        if (!settings.emplace(std::string(key), std::string(line.substr(equals + 1))).second)
            fail(number, "a chave " + std::string(key) + " aparece uma segunda vez");
    }
    return settings;
}

std::string settingsText(const std::vector<std::pair<std::string, std::string>>& settings) {
    std::string text = "[" + std::string(settingsGroup) + "]\n";
    std::vector<std::string> written;
    for (const auto& [key, value] : settings) {
        if (!isKnownKey(key))
            throw SettingsFileError("chave desconhecida '" + key + "' (as chaves são " +
                                    knownKeys() + ")");
        if (std::find(written.begin(), written.end(), key) != written.end())
            throw SettingsFileError("a chave " + key + " aparece uma segunda vez");
        // The three-character view is needed because a literal holding \0 would otherwise end at
        // the NUL.
        if (value.find_first_of(std::string_view("\n\r\0", 3)) != std::string::npos)
            throw SettingsFileError("o valor de " + key +
                                    " tem uma quebra de linha ou NUL, que o arquivo não comporta");
        if (!isUtf8(value))
            throw SettingsFileError("o valor de " + key + " não é texto UTF-8");
        written.push_back(key);
        text += key + "=" + value + "\n";
    }
    return text;
}

Settings readSettingsFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        throw SettingsFileError("o arquivo de configurações " + path + " não existe");
    if (!std::filesystem::is_regular_file(path, error))
        throw SettingsFileError("o arquivo de configurações " + path + " não é um arquivo comum");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw SettingsFileError("o arquivo de configurações " + path + " não pôde ser lido");
    // Read up to one byte past the limit, so that a file growing meanwhile is caught too.
    std::string text(settingsFileLimit + 1, '\0');
    // read stops at end of file without error and sets eof and fail on a short file. So only bad()
    // counts as a failure, and gcount gives the bytes actually read.
    in.read(text.data(), std::streamsize(text.size()));
    if (in.bad())
        throw SettingsFileError("o arquivo de configurações " + path + " não pôde ser lido");
    text.resize(std::size_t(in.gcount()));
    // With the 256 KiB limit, a file of 262144 bytes is accepted and one of 262145 is refused,
    // since at most the limit plus one bytes are read.
    if (text.size() > settingsFileLimit)
        throw SettingsFileError("o arquivo de configurações " + path + " passa de " +
                                std::to_string(settingsFileLimit / 1024) +
                                " KiB e não foi lido; nada foi alterado");
    try {
        return parseSettingsText(text);
    } catch (const SettingsFileError& malformed) {
        throw SettingsFileError("o arquivo de configurações " + path + ", " + malformed.what());
    }
}

} // namespace session
