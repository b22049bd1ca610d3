// The message of the error a call raises, for tests of calls that report errors by raising.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace testing_support {

// Empty when the call raises nothing.
inline std::string raisedBy(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

} // namespace testing_support
