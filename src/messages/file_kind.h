// What a path names, as a message says it: "uma pasta", "um link simbólico", ...
#pragma once

#include <QString>
#include <sys/types.h>

namespace messages {

// The kind of file the S_IFMT bits of `mode` name, with its article ("um arquivo comum",
// "um dispositivo de caracteres", ...).
QString fileKindText(mode_t mode);

} // namespace messages
