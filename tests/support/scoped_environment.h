#pragma once
// Sets an environment variable while it lives (for SDL's driver choice, or for a game process a
// test starts) and restores the previous value, or its absence, afterwards. A null value removes
// the variable while it lives. setEnvironment() does the same for good, on POSIX and Windows.

#include <stdlib.h>

#include <string>

namespace zdtest {

// Sets `name` to `value`, or removes it when `value` is null.
inline void setEnvironment(const char* name, const char* value) {
#ifdef _WIN32
    // An empty value removes the variable on Windows, which has no empty ones.
    ::_putenv_s(name, value != nullptr ? value : "");
#else
    if (value != nullptr) {
        ::setenv(name, value, 1);
    } else {
        ::unsetenv(name);
    }
#endif
}

class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = ::getenv(name)) {
            had_ = true;
            saved_ = old;
        }
        setEnvironment(name, value);
    }
    ~ScopedEnvironment() { setEnvironment(name_, had_ ? saved_.c_str() : nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    bool had_ = false;
    std::string saved_;
};

}  // namespace zdtest
