/*
 * Checks how the two-letter language code is chosen from the environment and from an optional list
 * supplied by the platform. Each table row sets all three locale variables, asks for the code and
 * compares it. The variables and the platform source both outlive a single call, so a guard object
 * restores the former and the second test clears the latter.
 */
#include "engine/services/device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/scoped_environment.h"

namespace {

// Sets the three locale variables for one case and puts the old values back.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (std::size_t n = 0; n < kNames.size(); ++n) {
            // Copied into a string, because the pointer from getenv may no longer be valid once
            // the variable is changed. A variable that was not set stays empty here, which keeps
            // it apart from one set to "".
            if (const char* value = ::getenv(kNames[n])) saved_[n] = value;
        }
    }
    ~LocaleEnvironment() {
        for (std::size_t n = 0; n < kNames.size(); ++n) set(kNames[n], saved_[n]);
    }
    // Writes all three every time, so nothing from the case before remains; null stands for a
    // variable that is not set.
    void apply(const char* all, const char* messages, const char* lang) {
        set("LC_ALL", toOptional(all));
        set("LC_MESSAGES", toOptional(messages));
        set("LANG", toOptional(lang));
    }

private:
    static constexpr std::array<const char*, 3> kNames = {"LC_ALL", "LC_MESSAGES", "LANG"};
    static std::optional<std::string> toOptional(const char* value) {
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void set(const char* name, const std::optional<std::string>& value) {
        zdtest::setEnvironment(name, value ? value->c_str() : nullptr);
    }
    std::array<std::optional<std::string>, 3> saved_;
};

TEST(Device, LanguageCodeComesFromTheFirstLocaleVariableSet) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* code;
    };
    // An empty variable is passed over, but C ends the search with en even when LANG names a
    // language. Only the part before the region, encoding or variant counts, in lower case: PT_br
    // gives pt.
    const Case cases[] = {
        {nullptr, nullptr, "pt_BR.UTF-8", "pt"},
        {nullptr, nullptr, "en_US.UTF-8", "en"},
        {nullptr, nullptr, "de", "de"},
        {nullptr, nullptr, "PT_br", "pt"},
        {nullptr, nullptr, "sr_RS@latin", "sr"},
        {nullptr, "pt_PT", "en_GB.UTF-8", "pt"},
        {"fr_FR.UTF-8", "pt_PT", "en_GB", "fr"},
        {"", "", "pt_BR", "pt"},
        {"C", nullptr, "pt_BR.UTF-8", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "", "en"},
        {nullptr, nullptr, "1234", "en"},
    };
    LocaleEnvironment environment;
    for (const Case& c : cases) {
        environment.apply(c.all, c.messages, c.lang);
        EXPECT_EQ(engine::Device::currentLanguageCode(), c.code)
            << "LC_ALL=" << (c.all ? c.all : "-") << " LC_MESSAGES=" << (c.messages ? c.messages : "-")
            << " LANG=" << (c.lang ? c.lang : "-");
    }
}

std::vector<std::string> portugueseFirst() { return {"pt_BR", "en_US"}; }
// The first three entries name no language and must be skipped to reach de. In the list C is
// passed over, whereas in LC_ALL it decides for en.
std::vector<std::string> noLanguageFirst() { return {"C", "", "x", "de"}; }
std::vector<std::string> noLocales() { return {}; }

// The platform's list stands between the POSIX overrides and LANG.
TEST(Device, PlatformLocalesComeAfterTheOverridesAndBeforeLang) {
    struct Case {
        engine::Device::PreferredLocales source;
        const char* all;
        const char* messages;
        const char* lang;
        const char* code;
    };
    // The last row has no source at all, which must behave like an empty list and leave the choice
    // to LANG.
    const Case cases[] = {
        {portugueseFirst, nullptr, nullptr, "en_GB.UTF-8", "pt"},
        {portugueseFirst, nullptr, nullptr, nullptr, "pt"},
        {portugueseFirst, "fr_FR.UTF-8", nullptr, nullptr, "fr"},
        {portugueseFirst, nullptr, "de_DE", "en_GB", "de"},
        {portugueseFirst, "C", nullptr, nullptr, "en"},
        {noLanguageFirst, nullptr, nullptr, "pt_BR", "de"},
        {noLocales, nullptr, nullptr, "pt_BR", "pt"},
        {noLocales, nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, nullptr, "pt_BR", "pt"},
    };
    LocaleEnvironment environment;
    for (const Case& c : cases) {
        environment.apply(c.all, c.messages, c.lang);
        engine::Device::setPreferredLocales(c.source);
        EXPECT_EQ(engine::Device::currentLanguageCode(), c.code)
            << "LC_ALL=" << (c.all ? c.all : "-") << " LC_MESSAGES=" << (c.messages ? c.messages : "-")
            << " LANG=" << (c.lang ? c.lang : "-");
    }
    // The source is shared by the whole process and would otherwise reach later tests. The checks
    // above use EXPECT, which does not leave the function, so a failed row still gets here.
    engine::Device::setPreferredLocales(nullptr);
}

}  // namespace
