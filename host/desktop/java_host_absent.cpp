// The game built without its Java part (configured with -DZD_JAVA=OFF, or without a JDK).

#include "engine/core/log.h"
#include "host/desktop/java_host.h"

namespace host {

std::unique_ptr<JavaHost> startJavaHost(const std::filesystem::path&) {
    engine::logLine("JAVA: this game was built without its Java part; --java-host is not available");
    return nullptr;
}

}  // namespace host
