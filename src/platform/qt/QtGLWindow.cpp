// QtGLWindow: forwards the window's events to its QtGLSurface.
#include "QtGLWindow.h"

#include "QtGLSurface.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>

QtGLWindow::QtGLWindow(QtGLSurface* owner)
    : owner(owner)
{
    setSurfaceType(QSurface::OpenGLSurface);
    // Emitted before the platform window is hidden (and, on Wayland, its
    // surface destroyed), so the owner can keep frames off it in time.
    visibilityWatch = connect(this, &QWindow::visibleChanged, this, [this] {
        if (this->owner)
            this->owner->VisibilityChanged();
    });
}

QtGLWindow::~QtGLWindow()
{
    // By the time QWindow's destructor hides the window, this part of the
    // object has gone: nothing of it may be reached from that signal.
    disconnect(visibilityWatch);
    Detach();
}

void QtGLWindow::Detach()
{
    owner = nullptr;
    if (watchedTopLevel)
        watchedTopLevel->removeEventFilter(this);
    watchedTopLevel = nullptr;
}

void QtGLWindow::SizeMayHaveChanged()
{
    if (owner)
        owner->SizeChanged();
}

void QtGLWindow::WatchTopLevel()
{
    QWindow* topLevel = this;
    while (topLevel->parent())
        topLevel = topLevel->parent();
    if (topLevel == this || topLevel == watchedTopLevel)
        return;
    if (watchedTopLevel)
        watchedTopLevel->removeEventFilter(this);
    watchedTopLevel = topLevel;
    topLevel->installEventFilter(this);
}

bool QtGLWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (owner && watched == watchedTopLevel && event->type() == QEvent::Expose)
        owner->VisibilityChanged();
    // Seen before the top-level window's widgets, and with them this window,
    // are given their new geometry.
    if (owner && watched == watchedTopLevel && event->type() == QEvent::Resize)
        owner->ResizeComing();
    return QWindow::eventFilter(watched, event);
}

void QtGLWindow::mousePressEvent(QMouseEvent* event)
{
    if (owner)
        owner->PointerPressed(event->position());
}

void QtGLWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (owner)
        owner->PointerMoved(event->position());
}

void QtGLWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys the game does not take stay ignored, as a QWindow leaves them.
    if (owner && owner->KeyPressed(*event))
        event->accept();
    else
        event->ignore();
}

bool QtGLWindow::event(QEvent* event)
{
    if (owner && event->type() == QEvent::Enter)
        owner->PointerEntered(static_cast<QEnterEvent*>(event)->position());
    else if (owner && event->type() == QEvent::Leave)
        owner->PointerLeft();
    return QWindow::event(event);
}

void QtGLWindow::resizeEvent(QResizeEvent*)
{
    if (owner)
        owner->SizeChanged();
}

void QtGLWindow::exposeEvent(QExposeEvent*)
{
    if (!owner)
        return;
    WatchTopLevel();  // embedded by now: a window is exposed only once shown
    owner->ExposureChanged();
}
