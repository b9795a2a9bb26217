#pragma once
// Where the game's own files are: found from the folder of the running program, so an installed
// tree (bin/ beside share/zandrel/) and a build folder both run wherever they are put, with no
// path compiled in. Main thread; SDL need not be initialised. Failure: the path the file would have
// in an installed tree, which does not exist, for the caller's check to report.

#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace host {

// The folder of the running program.
std::filesystem::path programFolder();

// The first of `candidates`, paths relative to the program's folder, that exists; the first one
// when none does.
std::filesystem::path findBesideProgram(std::initializer_list<std::string_view> candidates);

// The game's resource folder: share/zandrel in an installed tree, resources/ in a build folder.
std::filesystem::path resourceFolder();

}  // namespace host
