#pragma once
// The app going to the background and coming back. Each change reaches the core once, however
// many window events report it; touches that are down are cancelled on the way out.

namespace host {

class TouchRouter;

class AppLifecycle {
public:
    explicit AppLifecycle(TouchRouter& touches) : touches_(touches) {}

    void enterBackground();
    void enterForeground();
    bool inBackground() const { return inBackground_; }

private:
    TouchRouter& touches_;
    bool inBackground_ = false;
};

}  // namespace host
