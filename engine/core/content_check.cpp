/*
 * Tests whether a content file can be opened and counts warnings among the lines logged. The test
 * stops at the first reason found and logs it. The counter listens through the log's one tap, so a
 * second counter would silence the first.
 */
#include "engine/core/content_check.h"

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/native_files.h"

namespace engine {

bool checkedFileIsReadable(const std::string& path, std::string_view tool) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(pathFromText(path), error);
    const char* reason = nullptr;
    // Comes before `error`, which a missing file may set too.
    if (status.type() == std::filesystem::file_type::not_found) reason = "no such file";
    else if (error) reason = "cannot look at it";
    else if (status.type() != std::filesystem::file_type::regular) reason = "not a file";
    else if (!std::ifstream(pathFromText(path), std::ios::binary)) reason = "cannot open it";
    if (reason == nullptr) return true;
    log("%.*s: cannot read %s: %s", static_cast<int>(tool.size()), tool.data(), quotedPathForLog(path).c_str(), reason);
    return false;
}

WarningCounter::WarningCounter(std::vector<std::string> notWarnings) : notWarnings_(std::move(notWarnings)) {
    setLogTap([this](std::string_view line) {
        for (const std::string& prefix : notWarnings_) {
            if (line.starts_with(prefix)) return;
        }
        ++count_;
    });
}

// The tap holds `this`, so it must go before the object does.
WarningCounter::~WarningCounter() { setLogTap(nullptr); }

}  // namespace engine
