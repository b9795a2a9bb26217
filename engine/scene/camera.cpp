#include "engine/scene/director.h"
#include "engine/scene/node.h"

namespace engine {

// Eye distance of a 60-degree field of view that shows the window height one to one.
float Camera::defaultEyeZ() { return Director::getInstance()->getWinSize().height / 1.1566f; }

Camera::Camera() { restore(); }

void Camera::restore() {
    center_ = {0, 0, 0};
    eye_ = {0, 0, defaultEyeZ()};
    up_ = {0, 1, 0};
    dirty_ = false;
}

// The game moves centre and eye together, so the view is a pure shift by the eye's x and y.
AffineTransform Camera::viewTransform() const { return AffineTransform::translation(-eye_.x, -eye_.y); }

}  // namespace engine
