#pragma once
// What the content checks (a level file, a layout file) share: their exit statuses, as a linter's,
// and the first test of the file they are given.
// Threading: main thread. Failure: said in one log line; nothing is thrown.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class CheckStatus {
    Clean = 0,        // read and built with no warning
    Warnings = 1,     // built, with warnings
    NothingRead = 2,  // missing, unreadable, rejected, or holding nothing to build
};

inline int exitStatus(CheckStatus status) { return static_cast<int>(status); }

// True when `path` names a regular file that can be opened; otherwise logs the one line
// "TOOL: cannot read PATH: REASON" and returns false.
bool checkedFileIsReadable(const std::string& path, std::string_view tool);

// Counts the warnings logged while it lives: every line but those starting with one of the
// `notWarnings` prefixes (progress lines). One counter at a time.
class WarningCounter {
public:
    explicit WarningCounter(std::vector<std::string> notWarnings = {});
    ~WarningCounter();
    WarningCounter(const WarningCounter&) = delete;
    WarningCounter& operator=(const WarningCounter&) = delete;

    std::size_t count() const { return count_; }
    CheckStatus status() const { return count_ == 0 ? CheckStatus::Clean : CheckStatus::Warnings; }

private:
    std::vector<std::string> notWarnings_;
    std::size_t count_ = 0;
};

}  // namespace engine
