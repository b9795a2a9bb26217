#include "host/jni/java_vm.h"

#include <dlfcn.h>

#include <mutex>

#include "engine/core/log.h"
#include "host/desktop/installed_files.h"

namespace host {
namespace {

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : ":") + part;
    return out;
}

// A small heap and one GC thread: the Java part only keeps settings and balances. -Xrs leaves
// SIGINT, SIGTERM and SIGQUIT to the game; the VM still handles its own SIGSEGV.
JavaVM* startVm(const std::string& classPath) {
    const CreateJavaVmFunction createJavaVm = loadJavaVmLibrary(builtJavaVmLibrary());
    if (!createJavaVm) return nullptr;
    std::string classPathOption = "-Djava.class.path=" + classPath;
    std::vector<std::string> texts = {classPathOption, "-Xrs", "-Xmx64m", "-XX:+UseSerialGC",
                                      "-Dfile.encoding=UTF-8"};
    std::vector<JavaVMOption> options;
    for (std::string& text : texts) options.push_back({text.data(), nullptr});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint status = createJavaVm(&vm, reinterpret_cast<void**>(&env), &args);
    if (status != JNI_OK) {
        engine::log("JAVA: cannot start the Java VM (error %d)", static_cast<int>(status));
        return nullptr;
    }
    return vm;
}

}  // namespace

CreateJavaVmFunction loadJavaVmLibrary(const std::string& path) {
    // Global, as the java launcher loads it: the VM's own libraries find it as when linked.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!library) {
        engine::log("JAVA: cannot load the Java VM library (%s)", dlerror());
        return nullptr;
    }
    void* create = dlsym(library, "JNI_CreateJavaVM");
    if (!create) {
        engine::log("JAVA: %s lacks JNI_CreateJavaVM", path.c_str());
        dlclose(library);
        return nullptr;
    }
    return reinterpret_cast<CreateJavaVmFunction>(create);
}

std::string builtJavaVmLibrary() { return ZD_JAVA_VM_LIBRARY; }

std::vector<std::string> builtJavaClassPath() {
    return {findBesideProgram({ZD_INSTALLED_JAVA_JAR, ZD_BUILT_JAVA_JAR}).string()};
}

JavaVM* processJavaVm(const std::vector<std::string>& classPath) {
    static std::once_flag started;
    static JavaVM* vm = nullptr;
    static std::string startedWith;
    const std::string wanted = joined(classPath);
    std::call_once(started, [&] {
        startedWith = wanted;
        vm = startVm(wanted);
    });
    if (vm && wanted != startedWith) {
        engine::log("JAVA: the Java VM already runs with class path %s; %s not added", startedWith.c_str(),
                    wanted.c_str());
    }
    return vm;
}

}  // namespace host

// The Java VM keeps its own allocations (class data, zip inflaters of the class path, JIT code)
// until the process ends, out of the leak checker's sight; they are not leaks of the game.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libzip.so\nleak:libz.so\nleak:libnio.so\nleak:libnet.so\n";
}

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

// libjvm, loaded when the VM starts, keeps its thread-locals in blocks glibc allocates per thread;
// the sanitizer's record of such blocks goes wrong with this glibc and the leak check at exit
// crashes reading it. The blocks are ordinary heap blocks the leak check finds without the record.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
