#pragma once
// The one Java VM of the process. A process can create only one, ever (even after destroying it),
// so it is started on first use with the game's Java classes on its class path and kept until the
// process ends; the calling thread becomes its main thread.
//
// Failure: nullptr, with one line saying why (no libjvm, bad options).

#include <jni.h>

#include <string>
#include <vector>

namespace host {

// The class path of the Java classes built with the game.
std::vector<std::string> builtJavaClassPath();

// Starts the VM with `classPath` on the first call; later calls return the same VM and ignore
// their class path (a differing one is logged).
JavaVM* processJavaVm(const std::vector<std::string>& classPath);

}  // namespace host
