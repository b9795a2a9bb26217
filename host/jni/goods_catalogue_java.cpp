// A build step, not part of the game: writes the Java part's goods catalogue,
// com/quorvand/zandrel/GoodsCatalogue.java, from the game's own table of goods, with the price of
// every level worked out by the game's price rule, so the Java part neither restates a price nor
// the rule. Usage: goods_catalogue_java OUTPUT_FILE. Exits 1 when the file cannot be written.

#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "model/zd_goods.h"

namespace {

std::string javaString(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

std::string topLevelOf(const ZDGood& good) {
    return good.levels == zd::kNoTopLevel ? "NO_TOP_LEVEL" : std::to_string(good.levels);
}

// One price for a good without levels, else the price of each level in order.
std::string pricesOf(const ZDGood& good) {
    const int count = good.levels == zd::kNoTopLevel ? 1 : good.levels;
    std::string prices;
    for (int held = 0; held < count; ++held) {
        if (held > 0) prices += ", ";
        prices += std::to_string(zd::priceForNextUnit(good, held));
    }
    return prices;
}

void writeCatalogue(std::ostream& out) {
    out << "// Written by the build from the game's table of goods (model/zd_goods.cpp): change the table, not\n"
           "// this file.\n"
           "package com.quorvand.zandrel;\n\n"
           "/** The goods the game sells and grants, with the price of every level. */\n"
           "final class GoodsCatalogue {\n"
        << "    static final String COINS = " << javaString(zd::kCoinsId) << ";\n"
        << "    static final int NO_TOP_LEVEL = " << zd::kNoTopLevel << ";\n"
        << "    static final Goods.Good[] GOODS = {\n";
    for (const ZDGood& good : zd::allGoods()) {
        out << "        new Goods.Good(" << javaString(good.id) << ", " << javaString(good.nameKey) << ", "
            << javaString(good.descriptionKey) << ", " << topLevelOf(good) << ", new int[] {" << pricesOf(good)
            << "}),\n";
    }
    out << "    };\n\n"
           "    private GoodsCatalogue() {}\n"
           "}\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: goods_catalogue_java OUTPUT_FILE\n";
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    writeCatalogue(out);
    out.close();
    if (!out) {
        std::cerr << "goods_catalogue_java: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
