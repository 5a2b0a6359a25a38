#pragma once
// The application object the platform creates once; the engine calls its four hooks.
namespace eng {

class Application {
public:
    Application();
    virtual ~Application();
    // Once the drawing surface is ready. Returns false if the launch failed.
    virtual bool onLaunch() = 0;
    // The app left the foreground / came back.
    virtual void onBackground() = 0;
    virtual void onForeground() = 0;
    // Before the drawing surface is created: sets GLView::setContextAttrs.
    virtual void setGLContextAttributes() = 0;

    // The application object currently alive (the latest created), or null.
    static Application* instance();
};

}  // namespace eng
