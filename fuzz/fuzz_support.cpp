#include "fuzz/fuzz_target.h"

#include "engine/core/log.h"

// The readers log every rejected input; millions of lines would only slow the run down.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    return 0;
}
