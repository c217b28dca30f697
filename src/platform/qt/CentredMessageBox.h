// The alert box: a QMessageBox that appears over the middle of its parent
// window (of the screen without one) at the size it is shown at. QMessageBox
// settles its size only as it is shown, after QDialog has placed it for the
// size it had before, which left it off centre by half the difference.
#pragma once

#include <QMessageBox>

class QShowEvent;

class CentredMessageBox : public QMessageBox {
public:
    /// GUI thread. `parent` may be null.
    explicit CentredMessageBox(QWidget* parent);

protected:
    /// Places the box once its size is settled and before its window is
    /// mapped, so that it appears in its place without a jump.
    void showEvent(QShowEvent* event) override;
};
