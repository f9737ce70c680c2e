// The rows both timer screens share.
#pragma once

#include <QStringList>
#include <QtTest>

/**
 * Rows for leaving the timer screen by each of its two menu buttons, by mouse and by access key,
 * and coming back by the buttons `back` lists; `program` is the timer menu's button of the
 * screen.
 */
inline void addLeavingRows(const char *program)
{
    QTest::addColumn<QString>("leave"); // the button that leaves
    QTest::addColumn<bool>("byAccessKey");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("back"); // the buttons that lead back
    const QStringList fromMain{"cmdTimerMenu", program};
    const QStringList fromTimerMenu{program};
    QTest::newRow("Timer Menu by mouse")
        << "cmdTimerMenu" << false << "frmTimerMenu" << fromTimerMenu;
    QTest::newRow("Timer Menu by Alt+T")
        << "cmdTimerMenu" << true << "frmTimerMenu" << fromTimerMenu;
    QTest::newRow("Main Menu by mouse") << "cmdMainMenu" << false << "frmMainMenu" << fromMain;
    QTest::newRow("Main Menu by Alt+M") << "cmdMainMenu" << true << "frmMainMenu" << fromMain;
}
