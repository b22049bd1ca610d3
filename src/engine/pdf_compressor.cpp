#include "engine/pdf_compressor.h"

#include "engine/report_output.h"

#include <libdeflate.h>

namespace engine {

namespace {

// Report pages are lines of operators that repeat with other numbers: libdeflate's fastest level
// finds most of what its level 5 finds in two thirds of the time (streams 8 % larger, the
// 5,000-head day's PDF 796 KB instead of 738 KB). The same data always gives the same bytes.
constexpr int kLevel = 1;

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
