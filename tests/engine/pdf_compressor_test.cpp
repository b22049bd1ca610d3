/*
 * Checks that PdfCompressor gives zlib streams that inflate back to their input, for large, empty,
 * short and binary data passed one after another through the same object. It also checks that 2000
 * repetitive operator lines shrink below a tenth of their size, and that a fresh compressor gives
 * the same bytes as a used one.
 */
#include "engine/pdf_compressor.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// What FlateDecode reads back: qUncompress takes a zlib stream after its length, big-endian.
QByteArray inflated(const QByteArray& zlibStream, qsizetype size) {
    QByteArray framed(4, Qt::Uninitialized);
    qToBigEndian(quint32(size), framed.data());
    return qUncompress(framed + zlibStream);
}

// Lines differ only in their two position numbers, so the content is highly repetitive and should
// compress well.
QByteArray pageOperators(int lines) {
    QByteArray content;
    for (int line = 0; line < lines; ++line)
        content += "BT /F1 8 Tf 1 0 0 1 " + QByteArray::number(20 + line % 7) + ' ' +
                   QByteArray::number(500 - line) + " Tm <0012003400560078> Tj ET\n";
    return content;
}

TEST(PdfCompressor, GivesZlibStreamsThatInflateToTheDataOneAfterAnother) {
    engine::PdfCompressor compressor;
    for (const QByteArray& data : {pageOperators(2000), QByteArray(), pageOperators(3),
                                   QByteArray("\x00\xff\x10 binary", 10)}) {
        const QByteArray packed = compressor.compressed(data);
        EXPECT_EQ(inflated(packed, data.size()), data) << data.size();
    }
    const QByteArray page = pageOperators(2000);
    EXPECT_LT(compressor.compressed(page).size(), page.size() / 10);
    // Reproducible output: the same data always gives the same bytes.
    EXPECT_EQ(compressor.compressed(page), engine::PdfCompressor().compressed(page));
}

} // namespace
