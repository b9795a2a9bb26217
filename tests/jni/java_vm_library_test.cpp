// Loading the JDK's libjvm by path: the built one starts the VM, a wrong one gives one line.

#include <gtest/gtest.h>

#include <string>

#include "host/jni/java_vm.h"
#include "tests/support/log_capture.h"

namespace {

TEST(JavaVmLibrary, TheBuiltLibraryHasTheVmStarter) {
    EXPECT_NE(host::loadJavaVmLibrary(host::builtJavaVmLibrary()), nullptr);
}

TEST(JavaVmLibrary, AMissingOrForeignLibraryGivesOneLineAndNoStarter) {
    struct Case {
        const char* library;
        const char* line;
    };
    const Case cases[] = {
        {"/nonexistent/libjvm.so", "JAVA: cannot load the Java VM library (/nonexistent/libjvm.so: cannot open shared object file: No such file or directory)"},
        {"libm.so.6", "JAVA: libm.so.6 lacks JNI_CreateJavaVM"},
    };
    for (const Case& c : cases) {
        zdtest::LogCapture log;
        EXPECT_EQ(host::loadJavaVmLibrary(c.library), nullptr) << c.library;
        ASSERT_EQ(log.lines.size(), 1u) << c.library;
        EXPECT_EQ(log.lines[0], c.line);
    }
}

}  // namespace
