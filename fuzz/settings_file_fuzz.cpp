// The settings file reader: no crash on any bytes; what it reads is what the lines say (the text
// after the first '=' of the key's only line); what it reads, the writer writes and the reader
// reads back unchanged; and any value the writer accepts comes back whole.
#include "session/settings_file.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The value of the line that starts with key=, the CR of a CR LF ending dropped.
std::string lineValue(std::string_view text, const std::string& key) {
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.substr(0, key.size() + 1) == key + "=")
            return std::string(line.substr(key.size() + 1));
        start = end + 1;
    }
    std::abort(); // the reader returned a key no line holds
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const session::Settings settings = session::parseSettingsText(text);
        std::vector<std::pair<std::string, std::string>> pairs;
        for (const auto& [key, value] : settings) {
            if (value != lineValue(text, key))
                std::abort();
            pairs.emplace_back(key, value);
        }
        if (session::parseSettingsText(session::settingsText(pairs)) != settings)
            std::abort();
    } catch (const session::SettingsFileError&) {
    }
    try {
        const std::string value(text);
        const std::string written = session::settingsText({{"password", value}});
        if (session::parseSettingsText(written).at("password") != value)
            std::abort();
    } catch (const session::SettingsFileError&) {
    }
    return 0;
}
