// Start-up probe: the floor, a minimal Qt Widgets program with one window of six buttons. With
// the argument "memory" it also reports its resident set once painted.
#include "paint_probe.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(358, 400);
    for (int i = 0; i < 6; ++i) {
        auto *button = new QPushButton(QStringLiteral("Button %1").arg(i + 1), &window);
        button->setGeometry(96, 72 + 56 * i, 153, 41);
    }
    window.show();
    reportFirstPaint(&window, argc > 1 && qstrcmp(argv[1], "memory") == 0);
    return QApplication::exec();
}
