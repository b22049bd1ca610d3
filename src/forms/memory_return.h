// Hands the memory a closed window freed back to the system, so that a host's process shrinks
// again after a big preview instead of keeping its peak for the rest of the session.
#pragma once

namespace forms {

// Once the events already queued have run (windows released with deleteLater among them), trims
// the heap of this process; does nothing where the C library cannot.
void giveMemoryBackSoon();

} // namespace forms
