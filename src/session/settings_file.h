// The module's settings file: its one format, read and written by the library, the command line
// and r10-host alike. Plain C++ without Qt, so that a host program can share it.
#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace session {

// The file is UTF-8 text (an opening byte-order mark is skipped) of lines ending in LF or CR LF:
// - blank lines, and lines whose first non-blank character is '#' or ';', are ignored;
// - "[connection]" opens the only group; every setting belongs to it;
// - a setting is "key=value": the key is everything before the first '=' and must be one of
//   settingsKeys exactly; the value is everything after that '=' up to the line's end, taken
//   literally: blanks, '=', ';', '#', ',', quotes and backslashes are all part of it;
// - a key may appear once; NUL and a CR anywhere but before the LF are refused.
// Errors name the line and the key, never a value: values may be passwords.
class SettingsFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view settingsGroup = "connection";
inline constexpr std::string_view settingsKeys[] = {"driver", "role_password", "user_name",
                                                    "password", "default_company"};

using Settings = std::map<std::string, std::string, std::less<>>;

// The settings of a file's text; raises SettingsFileError.
Settings parseSettingsText(std::string_view text);

// The text of a file holding these settings, in this order. Raises SettingsFileError for an
// unknown or repeated key, or a value that cannot stand on one line (LF, CR, NUL) or is not UTF-8.
std::string settingsText(const std::vector<std::pair<std::string, std::string>>& settings);

// A settings file holds five short lines; anything longer is refused before it is read whole.
inline constexpr std::size_t settingsFileLimit = 256 * 1024;

// The settings of the file at path; raises SettingsFileError naming the file, also for a file
// longer than settingsFileLimit.
Settings readSettingsFile(const std::string& path);

} // namespace session
