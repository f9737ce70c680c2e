// What the resistor tests share besides the session: the band colours, pasting a long text,
// the drawn resistor, and the rows for leaving a screen.
#pragma once

#include "frmResistorColor.h"
#include "frmResistorValue.h"
#include "list_field.h"
#include "navigation.h"
#include "screen_session.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QtTest>

#include <array>
#include <cstdlib>

/** The colour a band shows, as red, green and blue. */
inline QColor rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}
inline const QColor kBlack = rgb(0, 0, 0), kBrown = rgb(128, 64, 0), kRed = rgb(255, 0, 0),
                    kOrange = rgb(255, 128, 0), kYellow = rgb(255, 255, 0), kGreen = rgb(0, 192, 0),
                    kBlue = rgb(0, 0, 255), kViolet = rgb(255, 0, 255), kGrey = rgb(128, 128, 128),
                    kWhite = rgb(255, 255, 255), kGold = rgb(255, 192, 128),
                    kSilver = rgb(224, 224, 224);
/** Stands in a row for the desktop's window-background colour, whatever it is. */
inline const QColor kWindowBackground = QColor();

inline QColor windowBackground()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

/** Replaces the field's text by pasting it, as a user does with a long text. */
inline void pasteInto(QWidget *field, const QString &text)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

/** Resolves the stand-in for the window background in an expected row. */
inline QColor expected(const QColor &c)
{
    return c.isValid() ? c : windowBackground();
}

using Colors = QList<QColor>;

/** The row's colours with the stand-in for the window background resolved. */
inline Colors resolved(const Colors &colors)
{
    Colors out;
    for (const QColor &c : colors)
        out.append(expected(c));
    return out;
}

/** The colours painted at the middle of the four bands, left to right. */
inline Colors bandsPainted(shell::Screen *screen, const std::array<const char *, 4> &bands)
{
    Colors painted;
    for (const char *name : bands)
        painted.append(paintedColor(screen, name));
    return painted;
}

/**
 * Checks that the four bands and the two leads draw one resistor: the bands in a row, each
 * overlapping the next by a pixel, a brown lead at each end on the bands' middle line. Like any
 * QtTest check in a helper, a failure returns from here only: the caller stops when
 * QTest::currentTestFailed().
 */
inline void expectOneBodyWithTwoLeads(shell::Screen *screen,
    const std::array<const char *, 4> &bandNames, const char *leftLead, const char *rightLead)
{
    auto rect = [screen](const char *name) { return screen->control<QWidget>(name)->geometry(); };
    const QRect bands[] = {
        rect(bandNames[0]), rect(bandNames[1]), rect(bandNames[2]), rect(bandNames[3])};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(bands[i + 1].top(), bands[i].top());
        QCOMPARE(bands[i + 1].left(), bands[i].right()); // each overlaps the next by a pixel
    }
    const QRect left = rect(leftLead), right = rect(rightLead);
    QCOMPARE(left.right(), bands[0].left());
    QCOMPARE(right.left(), bands[3].right());
    for (const QRect &lead : {left, right})
        QVERIFY(std::abs(lead.center().y() - bands[0].center().y()) <= 1);
    QCOMPARE(paintedColor(screen, leftLead), kBrown);
    QCOMPARE(paintedColor(screen, rightLead), kBrown);
}

/**
 * Rows for leaving a resistor screen by each of its two menu buttons, by mouse and by access key,
 * and coming back by the buttons `back` lists; `program` is the resistor menu's button of the
 * screen.
 */
inline void addLeavingRows(const char *program)
{
    QTest::addColumn<QString>("leave"); // the leave button
    QTest::addColumn<bool>("byAccessKey");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("back"); // buttons that lead back to the screen
    const QStringList fromMain{"cmdResistorMenu", program};
    const QStringList fromSubMenu{program};
    QTest::newRow("Main Menu by mouse") << "cmdMainMenu" << false << "frmMainMenu" << fromMain;
    QTest::newRow("Main Menu by Alt+M") << "cmdMainMenu" << true << "frmMainMenu" << fromMain;
    QTest::newRow("Resistor Menu by mouse")
        << "cmdResistorMenu" << false << "frmResistorMenu" << fromSubMenu;
    QTest::newRow("Resistor Menu by Alt+R")
        << "cmdResistorMenu" << true << "frmResistorMenu" << fromSubMenu;
}
