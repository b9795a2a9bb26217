#pragma once
// Content checks run from the command line: read one file, report what is wrong with it, exit.
// They return the process exit status: 0 when the file is sound.

#include <string>

namespace host {

int runCheckLevel(const std::string& file);
int runCheckScene(const std::string& file);

}  // namespace host
