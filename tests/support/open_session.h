// An open session on a temporary host file, for tests that run statements.
#pragma once

#include "host_file.h"
#include "session/dbx_connection.h"

#include <memory>

namespace testing_support {

struct OpenSession {
    explicit OpenSession(const QList<Company>& companies = {}, const QString& defaultCompany = {})
        : host(companies), connection(host.configuration()) {
        connection.setParameters(host.path(), HostFile::UserName, HostFile::Password,
                                 defaultCompany);
        connection.open();
    }

    HostFile host;
    session::DBXConnection connection;
};

} // namespace testing_support
