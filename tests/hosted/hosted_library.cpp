/*
 * Provides a gtest global environment that loads the library once for the whole test program and
 * prepares what its exports need. SetUp runs the program's `hostdb demo` command to write a host
 * file and its settings file into a temporary folder, reads the demo credentials, and points
 * R10PH_CONFIG at those settings. Only then does it dlopen the library and resolve the four
 * exports by name. Tests reach the environment through library(), and connect() passes the demo
 * credentials to DBSyncXE and SetEmpresa. TearDown opens a modeless report, releases the module
 * with LibExit and checks what remains before dlclose.
 */
#include "hosted_library.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QToolButton>
#include <QTranslator>
#include <QWidget>
#include <cstdlib>
#include <dlfcn.h>

namespace hosted {
namespace {

// SetUp sets this, and library() dereferences it unchecked, so library() may only be called once
// SetUp has started.
HostedLibrary* environment = nullptr;

// dlsym gives null for a name the library lacks, and the cast keeps it null for SetUp's
// ASSERT_TRUE to catch.
template <typename Function> Function exported(void* library, const char* name) {
    return reinterpret_cast<Function>(dlsym(library, name));
}

// The single quotes keep a path that contains blanks as one word of the shell command.
QString quoted(const QString& path) {
    return u'\'' + path + u'\'';
}

// A key of the settings file that `r10ph hostdb demo` writes beside the host file.
QString setting(const QByteArray& settings, const QByteArray& key) {
    // For the key "password" and the line "password=x", mid(8 + 1) skips the name and the '=' and
    // yields "x". The first matching line wins, and a missing key gives an empty string.
    for (const QByteArray& line : settings.split('\n')) {
        if (line.startsWith(key + '='))
            return QString::fromUtf8(line.mid(key.size() + 1)).trimmed();
    }
    return {};
}

QWidget* visibleReportWindow() {
    // Hidden report windows can exist too, so only a shown one counts as opened.
    QWidget* window = topLevel(QStringLiteral("F_RMapaRegistroPHV6"));
    return window != nullptr && window->isVisible() ? window : nullptr;
}

} // namespace

HostedLibrary& library() {
    return *environment;
}

QWidget* topLevel(const QString& objectName) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == objectName)
            return window;
    }
    return nullptr;
}

void HostedLibrary::makeDemoHostFile() {
    // The host file sits in folder_, so it is removed along with the temporary folder.
    hostFile_ = folder_.filePath(QStringLiteral("host.db"));
    const QString command = quoted(QStringLiteral(R10PH_PROGRAM)) +
                            QStringLiteral(" hostdb demo ") + quoted(hostFile_) +
                            QStringLiteral(" --heads 400 --days 1 --seed 1 > /dev/null");
    // A nonzero exit status fails the step and prints the command that was run.
    ASSERT_EQ(std::system(command.toLocal8Bit().constData()), 0) << command.toStdString();
    QFile settings(hostFile_ + QStringLiteral(".conf"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray text = settings.readAll();
    user_ = setting(text, "user_name");
    password_ = setting(text, "password");
    company_ = setting(text, "default_company");
    ASSERT_FALSE(user_.isEmpty() || password_.isEmpty() || company_.isEmpty());
    // This must be set before dlopen in SetUp, so that the library finds the demo's configuration.
    qputenv("R10PH_CONFIG", settings.fileName().toLocal8Bit());
}

void HostedLibrary::SetUp() {
    environment = this;
    // The application must exist exactly when main was told that the host makes its own.
    ASSERT_EQ(QCoreApplication::instance() != nullptr, hostApplication_);
    makeDemoHostFile();
    // RTLD_NOW resolves every symbol at load, so a missing dependency fails here rather than in
    // the middle of a test.
    library_ = dlopen(R10PH_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << dlerror();
    DBSyncXE = exported<R10phDBSyncXE>(library_, "DBSyncXE");
    SetEmpresa = exported<R10phSetEmpresa>(library_, "SetEmpresa");
    Ex_F_RMapaRegistroPHV6 =
        exported<R10phExFRMapaRegistroPHV6>(library_, "Ex_F_RMapaRegistroPHV6");
    LibExit = exported<R10phLibExit>(library_, "LibExit");
    ASSERT_TRUE(DBSyncXE && SetEmpresa && Ex_F_RMapaRegistroPHV6 && LibExit);
    // A host without an application of its own now runs on the module's.
    ASSERT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
}

void HostedLibrary::connect() const {
    // The text uses NAME=value lines ended by CR LF, the form of connection text the module
    // parses.
    const QByteArray text =
        ("SERVER NAME=" + hostFile_ + "\r\nUSER NAME=" + user_ + "\r\nPASSWORD=" + password_ +
         "\r\nDEFAULT COMPANY=" + company_ + "\r\n")
            .toLocal8Bit();
    // raisedBy yields an empty string when the call raised nothing.
    ASSERT_EQ(raisedBy([&] { DBSyncXE(0, 0, text.constData()); }), "");
    // The company is read from the settings as text and converted, so "12" becomes 12.0.
    ASSERT_EQ(raisedBy([&] { SetEmpresa(company_.toDouble()); }), "");
}

// LibExit with a modeless report open returns at once. With the module's own application the
// window goes with it; in a host with its own, the window stays in the host's loop.
void HostedLibrary::checkLibExit() {
    connect();
    ASSERT_EQ(raisedBy([&] { Ex_F_RMapaRegistroPHV6(0, 0); }), "");
    // The QPointer turns null when the window is deleted, which lets the later checks see whether
    // LibExit or Sair freed it.
    const QPointer<QWidget> window = visibleReportWindow();
    ASSERT_TRUE(window);
    LibExit();
    LibExit(); // does nothing
    if (hostApplication_) {
        EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Print"))
            << "the module's Portuguese stayed in the host's application";
        EXPECT_TRUE(QCoreApplication::instance()->findChildren<QTranslator*>().isEmpty())
            << "the host's application holds a translator the library made";
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isVisible());
        // Sair posts the window's deletion, and sending the DeferredDelete events runs it now, so
        // the isNull check below sees the result.
        window->findChild<QToolButton*>(QStringLiteral("B_Sair"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
        EXPECT_EQ(QCoreApplication::instance(), nullptr) << "the module's application is gone";
    }
    EXPECT_TRUE(window.isNull());
    // After LibExit, any export must raise the library's error containing this phrase.
    EXPECT_NE(raisedBy([&] { SetEmpresa(1); }).find("já foi encerrado"), std::string::npos);
}

void HostedLibrary::TearDown() {
    // SetUp stopped before loading the library, so there is nothing to release or unload.
    if (library_ == nullptr)
        return;
    // This must come before dlclose, because it still calls into the loaded library.
    checkLibExit();
    EXPECT_EQ(dlclose(library_), 0);
}

} // namespace hosted
