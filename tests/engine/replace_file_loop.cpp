// Replaces one file again and again with the same bytes until a signal ends it, so that a test can
// stop the writer at any moment: replace_file_loop PATH MEBIBYTES.
#include "engine/output_file.h"

#include <QString>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: replace_file_loop PATH MEBIBYTES\n", stderr);
        return 2;
    }
    const QByteArray bytes(std::atoi(argv[2]) * 1024 * 1024, 'r');
    engine::OutputFile target(QString::fromLocal8Bit(argv[1]));
    std::fputs("writing\n", stdout);
    std::fflush(stdout);
    for (;;)
        target.replaceWith(bytes);
}
