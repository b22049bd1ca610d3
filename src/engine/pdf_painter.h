// Writes a page model as a PDF document of its own making: each text one string of glyphs of its
// font's embedded subset, positions in the model's integer unit, every page compressed.
#pragma once

#include "engine/page_choice.h"
#include "engine/page_model.h"
#include "engine/page_sink.h"
#include "engine/pdf_archival_metadata.h"

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <memory>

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

// Writes a PDF document page by page, as a run lays out its pages: each page's content goes out
// when the page comes, the fonts, images and page tree at finish(). Every byte goes out once, in
// order, in pieces of a few hundred kilobytes. A page-count text of a one-pass run, which comes
// when the run ends, is drawn in a content stream of its own between the pieces of its page's
// content (the same text and look); every other page has the one stream pdfDocument gives it.
class PdfWriter : public PageSink {
public:
    PdfWriter(std::function<void(QByteArrayView)> out, PdfFlavour flavour);
    ~PdfWriter() override;

    void page(const PageModel& model, int index, const std::vector<std::size_t>& later) override;
    void settled(const PageModel& model, int index, std::size_t item,
                 const PageItem& text) override;
    // The rest of the document; an empty title in `metadata` takes the model's document name.
    // Raises OutputError when a report font has no TrueType outlines to embed.
    void finish(const PageModel& model, DocumentMetadata metadata);

private:
    // A page object for page contents already written.
    void addPage(const QByteArray& contents);

    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// The whole document. Texts take the same glyphs and positions as paintPage gives a QPainter
// (GlyphRuns), and a ToUnicode map keeps them extractable; raises OutputError when a report font
// has no TrueType outlines to embed. The same model and options give the same bytes.
QByteArray pdfDocument(const PageModel& model, const PdfOptions& options = {});

} // namespace engine
