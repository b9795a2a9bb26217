#pragma once
// Sets an environment variable while it lives (for SDL's driver choice, or for a game process a
// test starts) and restores the previous value, or its absence, afterwards.

#include <stdlib.h>

#include <string>

namespace zdtest {

class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = ::getenv(name)) {
            had_ = true;
            saved_ = old;
        }
        ::setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        if (had_) {
            ::setenv(name_, saved_.c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    bool had_ = false;
    std::string saved_;
};

}  // namespace zdtest
