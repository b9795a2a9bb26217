#pragma once
// The app going to the background and coming back. Each change reaches the core once, however
// many window events report it; touches that are down are cancelled on the way out.

#include <functional>

namespace host {

class TouchRouter;

class AppLifecycle {
public:
    // Hears each change as it reaches the core (a session recording): true for the background.
    using Observer = std::function<void(bool toBackground)>;

    explicit AppLifecycle(TouchRouter& touches) : touches_(touches) {}
    void setObserver(Observer observer) { observer_ = std::move(observer); }

    void enterBackground();
    void enterForeground();
    bool inBackground() const { return inBackground_; }

private:
    TouchRouter& touches_;
    bool inBackground_ = false;
    Observer observer_;
};

}  // namespace host
