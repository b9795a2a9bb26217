#pragma once
// The one Java VM of the process. A process can create only one, ever (even after destroying it),
// so it is started on first use with the game's Java classes on its class path and kept until the
// process ends; the calling thread becomes its main thread. The JDK's libjvm is loaded then, not
// at process start: a game that keeps its data elsewhere never loads it.
//
// Failure: nullptr, with one line saying why (no libjvm, bad options).

#include <jni.h>

#include <string>
#include <vector>

namespace host {

// JNI_CreateJavaVM, the one VM function not reached through the JavaVM and JNIEnv tables.
using CreateJavaVmFunction = jint (*)(JavaVM** vm, void** env, void* args);

// Loads the libjvm at `path` (kept loaded until the process ends) and finds JNI_CreateJavaVM in
// it; nullptr with one line when the library cannot be loaded or lacks it.
CreateJavaVmFunction loadJavaVmLibrary(const std::string& path);

// The libjvm of the JDK the game was built with.
std::string builtJavaVmLibrary();

// The class path of the Java classes built with the game: their jar, found from the program's
// folder (host/installed_files.h).
std::vector<std::string> builtJavaClassPath();

// Starts the VM with `classPath` on the first call; later calls return the same VM and ignore
// their class path (a differing one is logged).
JavaVM* processJavaVm(const std::vector<std::string>& classPath);

}  // namespace host
