// Drives the menus and one of the timer screens as a user would: a registry with the menu
// screens and both timer screens, typing, clicking, and the faults a handler reports.
#pragma once

#include "frmAstableTimer.h"
#include "frmMonoTimer.h"
#include "menu_screens.h"
#include "navigation.h"
#include "runtime.h"
#include "screen.h"
#include "screen_registry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

class TimerDriver
{
public:
    TimerDriver()
    {
        rt::resetEnded();
        rt::setEndAction([this] { ++ends; });
        rt::setFaultReporter([this](QWidget *, const rt::Fault &f) { faults.append(f.message()); });
        shell::addMenuScreens(*registry);
        registry->add<frmMonoTimer>();
        registry->add<frmAstableTimer>();
        shell::start(*registry, "frmMainMenu");
    }
    ~TimerDriver()
    {
        rt::setFaultReporter({});
        rt::setEndAction({});
    }

    std::unique_ptr<shell::ScreenRegistry> registry = std::make_unique<shell::ScreenRegistry>();
    QStringList faults; // the messages the user was shown, in order
    int ends = 0;

    // The one visible screen, or null when there is not exactly one.
    shell::Screen *shown() const
    {
        shell::Screen *visible = nullptr;
        for (shell::Screen *s : registry->builtScreens()) {
            if (s->isVisible()) {
                if (visible)
                    return nullptr;
                visible = s;
            }
        }
        return visible;
    }

    QString shownName() const
    {
        shell::Screen *s = shown();
        return s ? QString::fromLatin1(s->name()) : QString();
    }

    template <class T = QWidget>
    T *get(const char *name) const
    {
        return shown()->control<T>(name);
    }
    QLineEdit *box(const char *name) const { return get<QLineEdit>(name); }

    // Clicks the buttons one after another, each on the screen shown at that moment.
    bool click(std::initializer_list<const char *> buttons)
    {
        for (const char *name : buttons) {
            if (!shown())
                return false;
            QTest::mouseClick(get<QAbstractButton>(name), Qt::LeftButton);
        }
        return shown() && QTest::qWaitForWindowActive(shown())
            && QTest::qWaitFor([this] { return QApplication::activeWindow() == shown(); });
    }

    // Replaces the text of a box by typing, as a user would after selecting what is there.
    void type(const char *name, const QString &text)
    {
        QLineEdit *b = box(name);
        QTest::mouseClick(b, Qt::LeftButton);
        QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(b, Qt::Key_Backspace);
        QTest::keyClicks(b, text);
    }

    QString focusName() const
    {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
};
