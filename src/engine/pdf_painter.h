// Writes a page model as a PDF document of its own making: each text one string of glyphs of its
// font's embedded subset, positions in the model's integer unit, every page compressed.
#pragma once

#include "engine/page_choice.h"
#include "engine/page_model.h"
#include "engine/pdf_archival_metadata.h"

#include <QByteArray>

namespace engine {

// Archival: PDF/A-2u, with the XMP packet, an sRGB output intent, /ID, the creation date (the
// model's printing moment) and images flattened on white. Plain: the smaller file without them.
enum class PdfFlavour { Archival, Plain };

struct PdfOptions {
    PdfFlavour flavour = PdfFlavour::Archival;
    // An empty title takes the model's document name.
    DocumentMetadata metadata;
    // The pages written, in print order (every page once by default); a page that repeats for its
    // copies shares one content stream.
    PageChoice pages;
};

// The whole document. Texts take the same glyphs and positions as paintPage gives a QPainter
// (GlyphRuns), and a ToUnicode map keeps them extractable; raises OutputError when a report font
// has no TrueType outlines to embed. The same model and options give the same bytes.
QByteArray pdfDocument(const PageModel& model, const PdfOptions& options = {});

} // namespace engine
