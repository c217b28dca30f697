// QtGLWindow: forwards the window's events to its QtGLSurface.
#include "platform/QtGLWindow.h"

#include "platform/QtGLSurface.h"

#include <QEnterEvent>
#include <QMouseEvent>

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
    if (owner)
        owner->ExposureChanged(isExposed());
}
