#include "ui/common/show_in_front.h"

#include <QWidget>

void showInFront(QWidget& window, const WindowAbilities& abilities)
{
    if (!abilities.restoreMinimised && window.isVisible() && (window.isMinimized() || !window.isActiveWindow()))
        window.hide();
    window.showNormal();
    window.raise();
    // Also asks the window system for the keyboard focus.
    window.activateWindow();
}
