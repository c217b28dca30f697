// CentredMessageBox: the box's place, worked out from its settled size.
#include "CentredMessageBox.h"

#include <QScreen>
#include <QShowEvent>

#include <algorithm>

CentredMessageBox::CentredMessageBox(QWidget* parent)
    : QMessageBox(parent)
{}

void CentredMessageBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);  // sets the box's final size
    if (event->spontaneous())
        return;  // shown again by the window system (say, restored): it keeps its place

    // The client areas are centred on each other: a window manager frames
    // both windows alike, so their frames are centred too.
    const QRect screenArea = screen()->availableGeometry();
    const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    QRect placed(QPoint(), size());
    placed.moveCenter(over ? over->geometry().center() : screenArea.center());
    // Kept on the screen, as QDialog keeps it, where it fits.
    if (placed.width() <= screenArea.width() && placed.height() <= screenArea.height()) {
        placed.moveLeft(std::clamp(placed.left(), screenArea.left(), screenArea.right() + 1 - placed.width()));
        placed.moveTop(std::clamp(placed.top(), screenArea.top(), screenArea.bottom() + 1 - placed.height()));
    }
    setGeometry(placed);
}
