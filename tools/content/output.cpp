/*
 * Puts generated files into one folder and records every attempt through wrote(), so a failed file
 * is still listed and ok() stays false from the first failure on.
 */
#include "tools/content/output.h"

#include <cstdio>
#include <fstream>

namespace content {

Output::Output(std::string folder) : folder_(std::move(folder)) {}

void Output::wrote(const std::string& name, bool success) {
    files_.push_back(name);
    if (!success) {
        std::fprintf(stderr, "zdcontent: cannot write %s\n", pathOf(name).c_str());
        ok_ = false;
    }
}

// The canvas must not be null. It is saved before it is moved into the list, and it is kept for
// the sheet even if the save failed.
void Output::picture(const std::string& name, std::shared_ptr<Canvas> canvas, const std::string& group) {
    wrote(name, canvas->savePng(pathOf(name)));
    pictures_.push_back({name, group, std::move(canvas)});
}

void Output::text(const std::string& name, const std::string& contents) {
    std::ofstream file(pathOf(name), std::ios::binary | std::ios::trunc);
    file << contents;
    wrote(name, static_cast<bool>(file));
}

void Output::bytes(const std::string& name, const std::vector<unsigned char>& contents) {
    std::ofstream file(pathOf(name), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(contents.data()), static_cast<std::streamsize>(contents.size()));
    wrote(name, static_cast<bool>(file));
}

}  // namespace content
