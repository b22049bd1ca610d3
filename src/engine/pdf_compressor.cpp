#include "engine/pdf_compressor.h"

#include "engine/report_output.h"

#include <libdeflate.h>

namespace engine {

namespace {

// On report pages (lines of operators that repeat with other numbers) libdeflate's level 5 takes
// about a third less time than zlib's default level with its match search tuned down, for streams
// a little smaller; the same data always gives the same bytes.
constexpr int kLevel = 5;

} // namespace

PdfCompressor::PdfCompressor() : compressor_(libdeflate_alloc_compressor(kLevel)) {
    if (compressor_ == nullptr)
        throw OutputError("cannot start compressing the PDF streams");
}

PdfCompressor::~PdfCompressor() {
    libdeflate_free_compressor(compressor_);
}

QByteArray PdfCompressor::compressed(QByteArrayView data) {
    const auto size = std::size_t(data.size());
    QByteArray out(qsizetype(libdeflate_zlib_compress_bound(compressor_, size)), Qt::Uninitialized);
    const std::size_t written = libdeflate_zlib_compress(compressor_, data.data(), size, out.data(),
                                                         std::size_t(out.size()));
    if (written == 0)
        throw OutputError("cannot compress a PDF stream");
    out.truncate(qsizetype(written));
    return out;
}

} // namespace engine
