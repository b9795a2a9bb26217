#include "host/shared/preferred_locales.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/device.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/windows_skips.h"

namespace {

// The locale variables of one case; the others are removed while it runs.
struct LocaleVariables {
    LocaleVariables(const char* langValue, const char* languageValue)
        : all("LC_ALL", nullptr),
          messages("LC_MESSAGES", nullptr),
          lang("LANG", langValue),
          language("LANGUAGE", languageValue) {}
    zdtest::ScopedEnvironment all, messages, lang, language;
};

TEST(PreferredLocales, SdlListsLangThenTheLanguageList) {
    ZD_SKIP_ON_WINDOWS(zdtest::kLocalesFromWindowsSettings);
    const LocaleVariables variables("pt_BR.UTF-8", "de_DE:fr");
    EXPECT_EQ(host::sdlPreferredLocales(), (std::vector<std::string>{"pt_BR", "de_DE", "fr"}));
}

TEST(PreferredLocales, NoneWithoutLocaleVariables) {
    ZD_SKIP_ON_WINDOWS(zdtest::kLocalesFromWindowsSettings);
    const LocaleVariables variables(nullptr, nullptr);
    EXPECT_TRUE(host::sdlPreferredLocales().empty());
}

// LANGUAGE is read only through the platform's list: the game speaks Portuguese to a desktop
// whose language list starts with it.
TEST(PreferredLocales, TheEnginesLanguageComesFromSdlsList) {
    ZD_SKIP_ON_WINDOWS(zdtest::kLocalesFromWindowsSettings);
    const LocaleVariables variables(nullptr, "pt_BR:en");
    engine::Device::setPreferredLocales(host::sdlPreferredLocales);
    const std::string withList = engine::Device::currentLanguageCode();
    engine::Device::setPreferredLocales(nullptr);
    EXPECT_EQ(withList, "pt");
    EXPECT_EQ(engine::Device::currentLanguageCode(), "en");
}

}  // namespace
