/*
 * Starts the Java services on a data folder and returns them behind the JavaHost interface. The
 * returned host owns them, so they last as long as it does.
 */
#include "host/desktop/java_host.h"

#include "host/jni/java_services.h"

namespace host {
namespace {

class RunningJavaHost : public JavaHost {
public:
    explicit RunningJavaHost(std::unique_ptr<JavaServices> services) : services_(std::move(services)) {}

private:
    std::unique_ptr<JavaServices> services_;
};

}  // namespace

// Gives nullptr when the services cannot start.
std::unique_ptr<JavaHost> startJavaHost(const std::filesystem::path& dataFolder) {
    std::unique_ptr<JavaServices> services = JavaServices::start(dataFolder);
    if (!services) return nullptr;
    return std::make_unique<RunningJavaHost>(std::move(services));
}

}  // namespace host
