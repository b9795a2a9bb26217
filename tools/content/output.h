#pragma once
// The resource folder being written: every file goes through here so that the run can list what
// it made and the contact sheet can show every picture.

#include <memory>
#include <string>
#include <vector>

#include "tools/content/paper.h"

namespace content {

class Output {
public:
    explicit Output(std::string folder);

    const std::string& folder() const { return folder_; }
    std::string pathOf(const std::string& name) const { return folder_ + "/" + name; }

    // Writes a picture and keeps it for the contact sheet (sheets and font pages are kept too,
    // under `group`).
    void picture(const std::string& name, std::shared_ptr<Canvas> canvas, const std::string& group);
    void text(const std::string& name, const std::string& contents);
    void bytes(const std::string& name, const std::vector<unsigned char>& contents);

    struct Shown {
        std::string name;
        std::string group;
        std::shared_ptr<Canvas> canvas;
    };
    const std::vector<Shown>& pictures() const { return pictures_; }
    const std::vector<std::string>& files() const { return files_; }
    // False once any write failed; the failures are printed as they happen.
    bool ok() const { return ok_; }

private:
    void wrote(const std::string& name, bool success);

    std::string folder_;
    std::vector<Shown> pictures_;
    std::vector<std::string> files_;
    bool ok_ = true;
};

}  // namespace content
