#include "forms/memory_return.h"

#include <QCoreApplication>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace forms {

void giveMemoryBackSoon() {
#if defined(__GLIBC__)
    // glibc keeps freed memory in its arenas for later allocations; a preview's pages and rows
    // are large and will not be needed again soon.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { malloc_trim(0); });
#endif
}

} // namespace forms
