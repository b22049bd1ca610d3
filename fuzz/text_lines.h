// The oracles' own line splitter, kept apart from the product's code: lines end at CR LF, LF or
// CR, and an empty text is one empty line.
#pragma once

#include <string>
#include <vector>

inline std::vector<std::u16string> textLines(const std::u16string& text) {
    std::vector<std::u16string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}
