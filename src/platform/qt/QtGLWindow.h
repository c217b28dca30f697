// The platform window the game draws into: a QWindow with an OpenGL surface.
// It owns nothing but its place on screen; every event that matters to the
// game (pointer, keys, size, exposure) is handed to the QtGLSurface that owns the
// window's GL context. Lives and receives events on the GUI thread only.
#pragma once

#include <QPointer>
#include <QWindow>

class QtGLSurface;

class QtGLWindow : public QWindow {
public:
    /// GUI thread. `owner` receives this window's events until Detach().
    explicit QtGLWindow(QtGLSurface* owner);
    /// QWindow's destructor hides the window again, after this one has run.
    ~QtGLWindow() override;

    /// GUI thread. Stops forwarding events: the owner is going away while the
    /// window (embedded in a container that owns it) may live on.
    void Detach();
    /// GUI thread. The window may have a new size: the owner looks.
    void SizeMayHaveChanged();

protected:
    bool event(QEvent* event) override;  // enter and leave have no handler of their own
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    /// The top-level window's exposure and size changes, watched once
    /// embedded.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WatchTopLevel();

    QtGLSurface* owner;
    QPointer<QWindow> watchedTopLevel;
    QMetaObject::Connection visibilityWatch;
};
