/*
 * Checks the English and Portuguese text tables and the lookups that ZDLanguage makes in them. The
 * table tests walk both languages by one shared index, so they first require equal sizes. The
 * other tests choose a language with setCurrentLanguage, or let setupLanguages derive it from
 * LC_ALL, and then compare the translated texts. The language object is a shared instance that
 * keeps its current language between calls, so a test sets the language before it compares a text
 * that depends on it.
 */
#include "data/zd_language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>

#include "tests/support/fresh_game_root.h"
#include "tests/support/scoped_environment.h"

namespace {

// Sets LC_ALL for one test and puts the old value back.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* value) {
        // The value is copied into a string because the pointer from getenv may stop being valid
        // once the environment changes. An unset variable leaves old_ without a value, which
        // differs from a variable set to an empty string.
        if (const char* old = std::getenv("LC_ALL")) old_ = old;
        zdtest::setEnvironment("LC_ALL", value);
    }
    ~ScopedLocale() { zdtest::setEnvironment("LC_ALL", old_ ? old_->c_str() : nullptr); }

private:
    std::optional<std::string> old_;
};

class Language : public testing::Test {
protected:
    zdtest::FreshGameRoot root_;
    ZDLanguage* language = ZDLanguage::getInstance();
};

TEST_F(Language, BothTablesHoldTheSameKeysInTheSameOrder) {
    const auto& english = englishTexts();
    const auto& portuguese = portugueseTexts();
    // With 121 entries the indexes run from 0 to 120, which is the index getKeyIndex must give for
    // FACEBOOK_APP_ERROR_2 below.
    ASSERT_EQ(english.size(), 121u);
    ASSERT_EQ(portuguese.size(), english.size());
    std::set<std::string> seen;
    for (std::size_t i = 0; i < english.size(); ++i) {
        EXPECT_STREQ(english[i].first, portuguese[i].first) << "at " << i;
        EXPECT_TRUE(seen.insert(english[i].first).second) << "twice: " << english[i].first;
        EXPECT_STRNE(english[i].second, "") << english[i].first;
        EXPECT_STRNE(portuguese[i].second, "") << portuguese[i].first;
    }
}

TEST_F(Language, TheAddedTextsHoldTheSameKeysInBothLanguagesAndNoneOfTheOriginals) {
    const auto& english = addedEnglishTexts();
    const auto& portuguese = addedPortugueseTexts();
    ASSERT_FALSE(english.empty());
    ASSERT_EQ(portuguese.size(), english.size());
    std::set<std::string> seen;
    // Starting the set with the original keys lets one insert catch both a key repeated among the
    // added texts and one that the main table already holds.
    for (const auto& [key, text] : englishTexts()) seen.insert(key);
    for (std::size_t i = 0; i < english.size(); ++i) {
        EXPECT_STREQ(english[i].first, portuguese[i].first) << "at " << i;
        EXPECT_TRUE(seen.insert(english[i].first).second) << "twice: " << english[i].first;
        language->setCurrentLanguage(ZDLanguage::kEnglish);
        EXPECT_EQ(language->translateTo(english[i].first), english[i].second);
        language->setCurrentLanguage(ZDLanguage::kPortuguese);
        EXPECT_EQ(language->translateTo(english[i].first), portuguese[i].second);
    }
}

TEST_F(Language, TranslatesInTheCurrentLanguage) {
    struct Row {
        const char* key;
        const char* english;
        const char* portuguese;
    };
    const Row rows[] = {
        {"STORE", "BUY", "COMPRAR"},
        {"IN_ONE_RUN", " IN ONE RUN", " EM UMA TENTATIVA"},
        {"AIRPLANE_NAME_2", "Hurricane", "Furacão"},
        {"SKIP_MISSION3", "SKIP MISSION 3", "PULAR MISSÃO 3"},
        {"FACEBOOK_APP_ERROR_2", "Could not publish. Please try again later.",
         "Não foi possível publicar. Tente novamente mais tarde."},
    };
    language->setCurrentLanguage(ZDLanguage::kEnglish);
    for (const Row& row : rows) EXPECT_EQ(language->translateTo(row.key), row.english) << row.key;
    language->setCurrentLanguage(ZDLanguage::kPortuguese);
    EXPECT_EQ(language->currentLanguage, ZDLanguage::kPortuguese);
    for (const Row& row : rows) EXPECT_EQ(language->translateTo(row.key), row.portuguese) << row.key;
}

TEST_F(Language, KeyWithoutTextTranslatesToItself) {
    EXPECT_EQ(language->translateTo("SETTING1_VALUE_0"), "SETTING1_VALUE_0");
    EXPECT_EQ(language->translateTo("store"), "store");  // keys are case-sensitive
    EXPECT_EQ(language->getKeyIndex("store"), -1);
    EXPECT_EQ(language->getKeyIndex("GAME_NAME"), 0);
    EXPECT_EQ(language->getKeyIndex("FACEBOOK_APP_ERROR_2"), 120);
}

TEST_F(Language, FillsTheSlotsOfATextInOrderAndLeavesTheRest) {
    language->setCurrentLanguage(ZDLanguage::kEnglish);
    EXPECT_EQ(language->translateWith("ORIGAMI_TOWARD", {"1", "25", "Fighter"}), "1 of 25 toward the Fighter");
    // A filled slot must not be scanned again. The first argument is itself {}, and 25 still goes
    // to the second slot; a search restarted at the beginning would give "25 of {} toward the {}".
    // The third slot has no argument and stays as it is.
    EXPECT_EQ(language->translateWith("ORIGAMI_TOWARD", {"{}", "25"}), "{} of 25 toward the {}");
    EXPECT_EQ(language->translateWith("BACK", {"x"}), "BACK");
    language->setCurrentLanguage(ZDLanguage::kPortuguese);
    EXPECT_EQ(language->translateWith("TOO_FEW_COINS", {"50"}), "Moedas insuficientes!\nFaltam 50.");
}

TEST_F(Language, UnknownLanguageIdChangesNothing) {
    // Portuguese is chosen first so that a fall back to English on the unknown id 3 would show.
    language->setCurrentLanguage(ZDLanguage::kPortuguese);
    language->setCurrentLanguage(3);
    EXPECT_EQ(language->currentLanguage, ZDLanguage::kPortuguese);
    EXPECT_EQ(language->translateTo("BACK"), "VOLTAR");
}

TEST_F(Language, StartsInPortugueseOnlyOnAPortugueseDevice) {
    const std::pair<const char*, int> devices[] = {
        {"pt_BR.UTF-8", ZDLanguage::kPortuguese}, {"es_ES.UTF-8", ZDLanguage::kEnglish},
        {"C", ZDLanguage::kEnglish},            {"pt_PT", ZDLanguage::kPortuguese}};
    for (const auto& [locale, expected] : devices) {
        // The locale must be in place before setupLanguages runs. The object's scope ends with
        // each round, so the old value is back before the next locale is set.
        ScopedLocale scoped(locale);
        language->setupLanguages();
        EXPECT_EQ(language->currentLanguage, expected) << locale;
        EXPECT_EQ(language->translateTo("PLAY"), expected == ZDLanguage::kPortuguese ? "JOGAR" : "PLAY") << locale;
    }
}

}  // namespace
