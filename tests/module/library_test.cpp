// The library as a host sees it: loaded with dlopen, called through its four exports.
#include "host_file.h"
#include "hostdb/host_admin.h"
#include "messages/user_messages.h"
#include "modal_driver.h"
#include "module/r10ph_exports.h"
#include "raised_by.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <cmath>
#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>

using testing_support::HostFile;
using testing_support::MessageBoxCloser;
using testing_support::raisedBy;

namespace {

// The library's report window shown outside a modal loop; null when there is none.
QWidget* reportWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QStringLiteral("F_RMapaRegistroPHV6") && window->isVisible())
            return window;
    }
    return nullptr;
}

template <typename Function> Function exported(void* library, const char* name) {
    return reinterpret_cast<Function>(dlsym(library, name));
}

TEST(Library, RunsTheHostSequence) {
    HostFile host({{1, QVariant()}, {12, QVariant()}});
    qputenv("R10PH_CONFIG", host.writeConfiguration().toLocal8Bit());
    void* library = dlopen(R10PH_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto dbSyncXE = exported<R10phDBSyncXE>(library, "DBSyncXE");
    const auto setEmpresa = exported<R10phSetEmpresa>(library, "SetEmpresa");
    const auto report = exported<R10phExFRMapaRegistroPHV6>(library, "Ex_F_RMapaRegistroPHV6");
    const auto libExit = exported<R10phLibExit>(library, "LibExit");
    ASSERT_TRUE(dbSyncXE && setEmpresa && report && libExit);
    EXPECT_EQ(dlsym(library, "_ZN7session8SqlQuery4execEv"), nullptr) << "machinery is visible";

    // Before DBSyncXE nothing reaches the database.
    EXPECT_NE(raisedBy([&] { setEmpresa(12); }).find("ainda não foi conectado"), std::string::npos);
    EXPECT_NE(raisedBy([&] { report(0, 1); }).find("ainda não foi conectado"), std::string::npos);

    const QByteArray text = host.connectionText(QStringLiteral("12")).toLocal8Bit();
    EXPECT_EQ(raisedBy([&] { dbSyncXE(0xDEAD, 0xBEEF, text.constData()); }), "");
    EXPECT_EQ(raisedBy([&] { setEmpresa(1); }), "");
    EXPECT_NE(raisedBy([&] { setEmpresa(std::nan("")); }).find("não é um código de empresa"),
              std::string::npos);

    MessageBoxCloser closer;
    // Low byte zero: modeless, whatever the upper bytes hold; the clock is not consulted and the
    // call returns with the window open.
    hostdb::setServerClockOffset(host.path(), 5 * 3600);
    EXPECT_EQ(raisedBy([&] { report(0, 0xFFFFFF00u); }), "");
    EXPECT_TRUE(closer.texts.isEmpty());
    const QPointer<QWidget> modeless = reportWindow();
    ASSERT_TRUE(modeless);
    EXPECT_TRUE(modeless->isVisible());
    // Any non-zero low byte: modal; the server runs five hours ahead, so the report is refused.
    EXPECT_EQ(raisedBy([&] { report(0, 0x80u); }), "");
    EXPECT_EQ(closer.texts,
              QStringList{messages::userMessage(messages::UserMessage::ServerClockFarOff)});
    // With the clocks agreeing the modal window opens; the call returns once it is closed.
    hostdb::setServerClockOffset(host.path(), 0);
    QStringList modalTitles;
    QTimer modalCloser;
    QObject::connect(&modalCloser, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == QStringLiteral("F_RMapaRegistroPHV6")) {
            modalTitles.append(modal->windowTitle());
            modal->close();
        }
    });
    modalCloser.start(10);
    EXPECT_EQ(raisedBy([&] { report(0, 1); }), "");
    modalCloser.stop();
    EXPECT_EQ(modalTitles, QStringList{QStringLiteral("R10 - Registro de pH em Meias Carcaças")});

    libExit();
    libExit(); // does nothing
    // The modeless window stays open; it is closed before the library goes.
    ASSERT_TRUE(modeless);
    EXPECT_TRUE(modeless->isVisible());
    modeless->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(modeless.isNull());
    for (const auto& call :
         std::initializer_list<std::function<void()>>{[&] { setEmpresa(1); }, [&] { report(0, 1); },
                                                      [&] { dbSyncXE(0, 0, text.constData()); }}) {
        EXPECT_NE(raisedBy(call).find("já foi encerrado"), std::string::npos);
    }
    EXPECT_EQ(dlclose(library), 0);
}

} // namespace
