#include "data/zd_language.h"

// Texts the game shows beyond the two original tables, in both languages, same keys in the same order.
// Each "{}" is filled in by the screen that shows the text (ZDLanguage::translateWith).

const std::vector<std::pair<const char*, const char*>>& addedEnglishTexts() {
    static const std::vector<std::pair<const char*, const char*>> table = {
        {"TOO_FEW_COINS", "Not enough coins!\nYou need {} more."},
        {"ORIGAMI_TOWARD", "{} of {} toward the {}"},
        {"ORIGAMI_COMPLETE", "The {} is unlocked!"},
        {"CREDITS_PROJECT", "The Zandrel project"},
        {"CREDITS_BUILT_WITH", "Built with"},
        {"CREDITS_FONTS", "Fonts"},
        {"CREDITS_MAKER", "MORE"},
    };
    return table;
}

const std::vector<std::pair<const char*, const char*>>& addedPortugueseTexts() {
    static const std::vector<std::pair<const char*, const char*>> table = {
        {"TOO_FEW_COINS", "Moedas insuficientes!\nFaltam {}."},
        {"ORIGAMI_TOWARD", "{} de {} para o {}"},
        {"ORIGAMI_COMPLETE", "O {} foi desbloqueado!"},
        {"CREDITS_PROJECT", "O projeto Zandrel"},
        {"CREDITS_BUILT_WITH", "Feito com"},
        {"CREDITS_FONTS", "Fontes"},
        {"CREDITS_MAKER", "MAIS"},
    };
    return table;
}
