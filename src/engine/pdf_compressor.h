// Deflates the streams of a PDF file (FlateDecode), with one compressor for the whole document.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

struct libdeflate_compressor;

namespace engine {

class PdfCompressor {
public:
    // Raises OutputError when the compressor cannot be set up.
    PdfCompressor();
    ~PdfCompressor();
    PdfCompressor(const PdfCompressor&) = delete;
    PdfCompressor& operator=(const PdfCompressor&) = delete;

    // The data as one zlib stream (header, deflated data, Adler-32), as FlateDecode reads it.
    QByteArray compressed(QByteArrayView data);

private:
    libdeflate_compressor* compressor_;
};

} // namespace engine
