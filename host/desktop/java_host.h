#pragma once
// The app's Java part in a desktop run with --java-host: a Java VM started in this process keeps
// the settings and goods, as on the phone. A build configured without a JDK has no Java part, and
// asking for it fails with one line. Main thread.

#include <filesystem>
#include <memory>

namespace host {

// Keeps the Java part's services installed in the core while it lives.
class JavaHost {
public:
    virtual ~JavaHost() = default;
};

// The Java part keeping its files in `dataFolder`; nullptr, with the reason logged, when it
// cannot start or this build has none.
std::unique_ptr<JavaHost> startJavaHost(const std::filesystem::path& dataFolder);

}  // namespace host
