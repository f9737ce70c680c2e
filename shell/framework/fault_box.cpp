// A fault's message box over its screen, and the end of the program, given to the runtime as
// what it does with a fault and at its end.
#include "fault_box.h"

#include "runtime.h"
#include "window_frame.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QWidget>

namespace shell {

namespace {

// A fault's message box: a title and a close box, never Minimise or Maximize; at least as wide
// as its title needs, and centred, frame and all, over the screen it belongs to.
class FaultBox : public QMessageBox
{
public:
    FaultBox(const QString &message, QWidget *screen)
        : QMessageBox(QMessageBox::Critical, QStringLiteral("Ohmworks"), message, QMessageBox::Ok,
              screen,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    {
        // Room for the title in a frame's larger bold lettering. Frames centre the title, so the
        // room its buttons take on one side (up to four, Qt's own Wayland frame draws three
        // whatever the box asks for) is kept free on both.
        QFont title = font();
        title.setBold(true);
        title.setPointSizeF(title.pointSizeF() * 1.25);
        const QFontMetrics metrics(title);
        const int buttons = 4 * metrics.height() + 8;
        const int wide = metrics.horizontalAdvance(windowTitle()) + 2 * buttons;
        if (auto *grid = qobject_cast<QGridLayout *>(layout())) {
            grid->addItem(new QSpacerItem(wide, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
        }
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event); // takes the box's final size
        if (QWidget *screen = parentWidget())
            placeCentred(this, wholeWindow(screen->window()));
    }

    void changeEvent(QEvent *event) override
    {
        // Neither maximised nor minimised: a minimised box would leave its screen locked.
        if (event->type() == QEvent::WindowStateChange)
            keepOutOf(this, Qt::WindowMaximized | Qt::WindowMinimized);
        QMessageBox::changeEvent(event);
    }
};

} // namespace

void showFaultBox(QWidget *screen, const rt::Fault &fault)
{
    FaultBox box(fault.message(), screen);
    box.exec();
    // The keyboard goes back to the screen, also where no window manager hands it back.
    if (screen)
        screen->activateWindow();
}

void leaveEventLoop()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
    QCoreApplication::exit(0);
}

void setRuntimeDefaults()
{
    static const bool set = [] {
        rt::setDefaults(showFaultBox, leaveEventLoop);
        return true;
    }();
    (void)set;
}

} // namespace shell
