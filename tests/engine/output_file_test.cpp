/*
 * Tests engine::OutputFile: it is constructed on a path, which it checks, and replaceWith then
 * puts the new bytes in place of the file. Construction is expected to throw OutputError for a
 * link, a pipe, a folder or a missing parent folder; replaceWith throws when the path was changed
 * after the check, on a short write or on a full disk, each time leaving the old file and no
 * temporary entry. Most cases run twice, with R10PH_NO_O_TMPFILE unset and set, and one case kills
 * a writer process at many moments to check the folder afterwards.
 */
#include "engine/output_file.h"
#include "small_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using engine::OutputError;
using engine::OutputFile;

// A file that cannot be opened yields a marker text, so it compares unequal to any expected
// content, the empty one included.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// A failing ASSERT here ends only this helper; the calling test carries on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

bool isSymbolicLink(const QString& path) {
    // lstat looks at the entry itself, so a link is seen as a link and not as the file it points
    // to.
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISLNK(status.st_mode);
}

QStringList entriesOf(const QString& folder) {
    // Hidden and system entries are listed too, so a dot-named temporary file still counts;
    // sorting makes the list comparable.
    QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                 QDir::NoDotAndDotDot);
    entries.sort();
    return entries;
}

// R10PH_NO_O_TMPFILE set for one test: the writer behaves as on NFS or vfat.
class WithoutTmpfile {
public:
    explicit WithoutTmpfile(bool on) : on_(on) {
        if (on_)
            qputenv("R10PH_NO_O_TMPFILE", "1");
    }
    ~WithoutTmpfile() {
        if (on_)
            qunsetenv("R10PH_NO_O_TMPFILE");
    }

private:
    bool on_;
};

// mode_ is built from GetParam() with the fixture, so the variable is set before SetUp and the
// test body and cleared when the fixture is destroyed.
class OutputFileTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
    QString path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }

    QTemporaryDir folder_;
    WithoutTmpfile mode_{GetParam()};
};

TEST_P(OutputFileTest, ReplacesTheFileWholeKeepingItsPermissionsAndNothingElse) {
    writeFile(path("R10.pdf"), "yesterday's report");
    // Mode 0640 grants group read but not other read; both bits are checked after the replacement,
    // and the folder must hold only the one file.
    ASSERT_EQ(::chmod(QFile::encodeName(path("R10.pdf")).constData(), 0640), 0);
    OutputFile target(path("R10.pdf"));
    target.replaceWith("today's report");
    EXPECT_EQ(contentOf(path("R10.pdf")), "today's report");
    EXPECT_EQ(QFile(path("R10.pdf")).permissions() & QFileDevice::ReadGroup,
              QFileDevice::ReadGroup);
    EXPECT_EQ(QFile(path("R10.pdf")).permissions() & QFileDevice::ReadOther, 0);
    EXPECT_EQ(entriesOf(folder_.path()), QStringList{"R10.pdf"});
}

// The link is refused by the constructor already, with a Portuguese message naming a symbolic
// link; the link and its target are both left as they were.
TEST_P(OutputFileTest, RefusesALinkAtTheCheckAndLeavesWhatItPointsTo) {
    writeFile(path("host.db"), "the plant's data");
    ASSERT_TRUE(QFile::link(path("host.db"), path("R10.pdf")));
    try {
        OutputFile target(path("R10.pdf"));
        FAIL() << "a link was accepted as the target";
    } catch (const OutputError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("link simbólico")))
            << error.what();
    }
    EXPECT_EQ(contentOf(path("host.db")), "the plant's data");
    EXPECT_TRUE(isSymbolicLink(path("R10.pdf")));
    EXPECT_EQ(entriesOf(folder_.path()), (QStringList{"R10.pdf", "host.db"}));
}

// What a neighbour may do between the check and the write.
enum class Swap { LinkOverOldFile, LinkWhereNothingWas, OtherFileOverOldFile, FolderForLink };

struct SwapCase {
    const char* what;
    Swap swap;
};

class SwappedTarget : public testing::TestWithParam<std::tuple<bool, SwapCase>> {};

TEST_P(SwappedTarget, IsRefusedBeforeTheRenameAndNothingIsWrittenThroughIt) {
    // This fixture is not OutputFileTest, so the environment setting is held by a local for the
    // test's length.
    const WithoutTmpfile mode(std::get<0>(GetParam()));
    const SwapCase& c = std::get<1>(GetParam());
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString out = root.filePath(QStringLiteral("out"));
    const QString elsewhere = root.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(out) && QDir().mkpath(elsewhere));
    const QString database = root.filePath(QStringLiteral("host.db"));
    writeFile(database, "the plant's data");
    const QString pdf = out + QStringLiteral("/R10.pdf");
    if (c.swap != Swap::LinkWhereNothingWas)
        writeFile(pdf, "yesterday's report");

    // The check happens here, before the swap below, so the swap falls between the check and
    // replaceWith.
    OutputFile target(pdf);
    switch (c.swap) {
    case Swap::LinkOverOldFile:
        ASSERT_TRUE(QFile::remove(pdf));
        [[fallthrough]];
    case Swap::LinkWhereNothingWas:
        ASSERT_TRUE(QFile::link(database, pdf));
        break;
    case Swap::OtherFileOverOldFile:
        ASSERT_TRUE(QFile::remove(pdf));
        writeFile(pdf, "someone else's file");
        break;
    // The real folder moves to "moved" and "out" becomes a link to "elsewhere", so the same path
    // now leads into another folder.
    case Swap::FolderForLink:
        ASSERT_TRUE(QDir().rename(out, root.filePath(QStringLiteral("moved"))));
        ASSERT_TRUE(QFile::link(elsewhere, out));
        break;
    }
    EXPECT_THROW(target.replaceWith("today's report"), OutputError) << c.what;

    // Nothing may reach the database or "elsewhere", and the folder that really holds the file
    // keeps only R10.pdf.
    EXPECT_EQ(contentOf(database), "the plant's data") << c.what;
    EXPECT_EQ(entriesOf(elsewhere), QStringList()) << c.what;
    const QString folderNow =
        c.swap == Swap::FolderForLink ? root.filePath(QStringLiteral("moved")) : out;
    EXPECT_EQ(entriesOf(folderNow), QStringList{"R10.pdf"}) << c.what << " left a temporary file";
    // In the link cases the link must still be a link afterwards, not replaced by a regular file.
    if (c.swap == Swap::LinkOverOldFile || c.swap == Swap::LinkWhereNothingWas) {
        EXPECT_TRUE(isSymbolicLink(pdf)) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    OutputFile, SwappedTarget,
    testing::Combine(
        testing::Bool(),
        testing::Values(SwapCase{"a link to the database over the old file", Swap::LinkOverOldFile},
                        SwapCase{"a link to the database where nothing was",
                                 Swap::LinkWhereNothingWas},
                        SwapCase{"another file over the old file", Swap::OtherFileOverOldFile},
                        SwapCase{"the folder moved and a link to another put in its "
                                 "place",
                                 Swap::FolderForLink})));

// A pipe and a folder are refused at construction, as is a path whose parent folder is missing;
// only the two entries made here remain.
TEST_P(OutputFileTest, RefusesWhatIsNotARegularFile) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(path("folder")));
    for (const char* name : {"pipe", "folder"}) {
        EXPECT_THROW(OutputFile target(path(name)), OutputError) << name;
    }
    EXPECT_THROW(OutputFile target(path("missing/R10.pdf")), OutputError);
    EXPECT_EQ(entriesOf(folder_.path()), (QStringList{"folder", "pipe"}));
}

// A file size limit makes the writes stop half way, as a full disk or quota does: the write that
// reaches the limit is short and the next one fails.
TEST_P(OutputFileTest, AShortWriteKeepsTheOldFileAndRemovesTheTemporaryOne) {
    writeFile(path("R10.pdf"), "yesterday's report");
    OutputFile target(path("R10.pdf"));
    const QByteArray report(256 * 1024, 'p');
    // The limit is half the report, 128 KiB; SIGXFSZ is ignored so that a write past the limit
    // fails instead of the process being ended by the signal.
    struct rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit half = previous;
    half.rlim_cur = report.size() / 2;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &half), 0);
    QString message;
    try {
        target.replaceWith(report);
    } catch (const OutputError& error) {
        message = QString::fromUtf8(error.what());
    }
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(message, QStringLiteral("Não foi possível gravar o arquivo %1: o arquivo passa do "
                                      "tamanho que o sistema permite; o arquivo anterior foi "
                                      "mantido.")
                           .arg(path("R10.pdf")));
    EXPECT_EQ(contentOf(path("R10.pdf")), "yesterday's report");
    EXPECT_EQ(entriesOf(folder_.path()), QStringList{"R10.pdf"});
}

INSTANTIATE_TEST_SUITE_P(OutputFile, OutputFileTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& test) {
                             return test.param ? "WithoutOTmpfile" : "WithOTmpfile";
                         });

struct DiskCase {
    const char* what;
    qint64 freeBytes;
};

class FullDisk : public testing::TestWithParam<DiskCase> {};

// The tmpfs is 1 MiB; the old file is written before it is filled, then at most 128 KiB stays free
// for a 256 KiB report. Only the filler file may remain besides R10.pdf.
TEST_P(FullDisk, KeepsTheOldFileAndSaysTheDiskIsFull) {
    const DiskCase& c = GetParam();
    const testing_support::SmallDisk disk(QStringLiteral("1m"));
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a tmpfs is not permitted here";
    writeFile(disk.path(QStringLiteral("R10.pdf")), "yesterday's report");
    const QByteArray report(256 * 1024, 'p');
    disk.fillBut(c.freeBytes);
    OutputFile target(disk.path(QStringLiteral("R10.pdf")));
    try {
        target.replaceWith(report);
        FAIL() << c.what << ": the report was written";
    } catch (const OutputError& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(QStringLiteral("o disco está cheio")))
            << error.what();
        EXPECT_TRUE(QString::fromUtf8(error.what())
                        .endsWith(QStringLiteral("o arquivo anterior foi mantido.")))
            << error.what();
    }
    EXPECT_EQ(contentOf(disk.path(QStringLiteral("R10.pdf"))), "yesterday's report") << c.what;
    EXPECT_EQ(entriesOf(disk.folder()), (QStringList{"R10.pdf", "filler"})) << c.what;
}

INSTANTIATE_TEST_SUITE_P(OutputFile, FullDisk,
                         testing::Values(DiskCase{"no byte free", 0},
                                         DiskCase{"room for half the file", 128 * 1024}));

// SIGTERM at many moments of a writer that replaces a file again and again: afterwards the folder
// holds the whole file or nothing, never a temporary file, with or without O_TMPFILE.
class StoppedWriter : public testing::TestWithParam<bool> {};

// The kill moments step by 997 µs from 0 to about 34.9 ms after the writer's first output, and the
// argument "4" goes with the 4 MiB size checked below.
TEST_P(StoppedWriter, LeavesNoTemporaryFileAtAnyMoment) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("R10.pdf"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The setting is put into the child's environment, as the writer runs in its own process.
    if (GetParam())
        environment.insert(QStringLiteral("R10PH_NO_O_TMPFILE"), QStringLiteral("1"));
    for (int moment = 0; moment < 36; ++moment) {
        QProcess writer;
        writer.setProcessEnvironment(environment);
        writer.start(QStringLiteral(REPLACE_FILE_LOOP), {pdf, QStringLiteral("4")});
        ASSERT_TRUE(writer.waitForStarted());
        ASSERT_TRUE(writer.waitForReadyRead(10000)) << "the writer did not start writing";
        QThread::usleep(static_cast<unsigned long>(moment) * 997);
        ::kill(pid_t(writer.processId()), SIGTERM);
        ASSERT_TRUE(writer.waitForFinished(10000));
        // The writer is expected to end by the signal, not by exiting on its own.
        EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit) << "moment " << moment;
        // An empty folder means the kill came before the first replacement; otherwise the file
        // must be there whole.
        const QStringList left = entriesOf(folder.path());
        EXPECT_TRUE(left.isEmpty() || left == QStringList{"R10.pdf"})
            << "moment " << moment << ": " << left.join(QLatin1Char(' ')).toStdString();
        if (!left.isEmpty()) {
            EXPECT_EQ(QFileInfo(pdf).size(), 4 * 1024 * 1024) << "moment " << moment;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OutputFile, StoppedWriter, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& test) {
                             return test.param ? "WithoutOTmpfile" : "WithOTmpfile";
                         });

} // namespace
