#pragma once
// What a menu item needs of a text label: any node kind that shows a string implements this.

#include <string>

namespace engine {

class LabelProtocol {
public:
    virtual ~LabelProtocol() = default;
    virtual void setString(const std::string& text) = 0;
    virtual const std::string& getString() const = 0;
};

}  // namespace engine
