// QtGLWindow: forwards the window's events to its QtGLSurface.
#include "platform/QtGLWindow.h"

#include "platform/QtGLSurface.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>

// Hands pointer, key, resize and expose events to the owning surface, which does the unit
// conversion and bookkeeping; with a null owner they go no further.
QtGLWindow::QtGLWindow(QtGLSurface* owner) : owner(owner)
{
    setSurfaceType(QSurface::OpenGLSurface);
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
    // QWindow has no separate handler for enter and leave, so they are picked out here.
    if (owner && event->type() == QEvent::Enter)
        owner->PointerEntered(static_cast<QEnterEvent*>(event)->position());
    else if (owner && event->type() == QEvent::Leave)
        owner->PointerLeft();
    // The base class calls the handlers in this class from here; without it presses, keys and
    // resizes would never arrive.
    return QWindow::event(event);
}

// The event's size is not used: SizeChanged reads the window's own and returns early when the
// pixel size is unchanged.
void QtGLWindow::resizeEvent(QResizeEvent*)
{
    if (owner)
        owner->SizeChanged();
}

void QtGLWindow::exposeEvent(QExposeEvent*)
{
    if (owner)
        owner->ExposureChanged(isExposed());
}
