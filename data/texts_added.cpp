#include "data/zd_language.h"

// Texts the game shows beyond the two original tables, in both languages, same keys in the same order.
// Each "{}" is filled in by the screen that shows the text (ZDLanguage::translateWith).

const std::vector<std::pair<const char*, const char*>>& addedEnglishTexts() {
    static const std::vector<std::pair<const char*, const char*>> table = {
        {"TOO_FEW_COINS", "Not enough coins!\nYou need {} more."},
        {"PURCHASE_REFUSED", "The purchase failed.\nNo coins were taken."},
        {"ORIGAMI_TOWARD", "{} of {} toward the {}"},
        {"ORIGAMI_COMPLETE", "The {} is unlocked!"},
        {"CREDITS_PROJECT", "The Zandrel project"},
        {"CREDITS_BUILT_WITH", "Built with"},
        {"CREDITS_FONTS", "Fonts"},
        {"CREDITS_MAKER", "MORE"},
        {"RUN_END_OUT_OF_FUEL", "Out of fuel!"},
        {"RUN_END_GROUND", "You hit the ground!"},
        {"RUN_END_FAN", "A fan shredded your airplane!"},
        {"RUN_END_TARGET", "You hit a target!"},
        {"RUN_END_PARACHUTE_CRATE", "You hit a parachute crate!"},
        {"RUN_END_BALL", "You hit a ball!"},
        {"RUN_END_OBSTACLE", "You hit an obstacle!"},
        {"NEW_BEST_SCORE", "New best!"},
        {"HELP_AVOID_TITLE", "AVOID THESE"},
        {"HELP_AVOID_TEXT", "One touch wrecks your airplane.\nAn orange ! at the edge: one is near."},
        {"HELP_COLLECT_TITLE", "COLLECT THESE"},
        {"HELP_COLLECT_TEXT", "Coins to spend, mystery boxes,\nmissiles, fuel and magnets."},
    };
    return table;
}

const std::vector<std::pair<const char*, const char*>>& addedPortugueseTexts() {
    static const std::vector<std::pair<const char*, const char*>> table = {
        {"TOO_FEW_COINS", "Moedas insuficientes!\nFaltam {}."},
        {"PURCHASE_REFUSED", "Compra não concluída.\nNenhuma moeda gasta."},
        {"ORIGAMI_TOWARD", "{} de {} para o {}"},
        {"ORIGAMI_COMPLETE", "O {} foi desbloqueado!"},
        {"CREDITS_PROJECT", "O projeto Zandrel"},
        {"CREDITS_BUILT_WITH", "Feito com"},
        {"CREDITS_FONTS", "Fontes"},
        {"CREDITS_MAKER", "MAIS"},
        {"RUN_END_OUT_OF_FUEL", "Sem combustível!"},
        {"RUN_END_GROUND", "Você bateu no chão!"},
        {"RUN_END_FAN", "Um ventilador rasgou seu avião!"},
        {"RUN_END_TARGET", "Você bateu num alvo!"},
        {"RUN_END_PARACHUTE_CRATE", "Você bateu numa caixa de paraquedas!"},
        {"RUN_END_BALL", "Você bateu numa bola!"},
        {"RUN_END_OBSTACLE", "Você bateu num obstáculo!"},
        {"NEW_BEST_SCORE", "Novo recorde!"},
        {"HELP_AVOID_TITLE", "EVITE ESTES"},
        {"HELP_AVOID_TEXT", "Um toque destrói o avião.\nUm ! laranja na borda: vem um aí."},
        {"HELP_COLLECT_TITLE", "PEGUE ESTES"},
        {"HELP_COLLECT_TEXT", "Moedas, caixas-surpresa,\nmísseis, combustível e ímãs."},
    };
    return table;
}
