// One run of the program for a screen test: a registry of screens started at the main menu, and
// the ways a user drives it (clicking, typing, access keys), with what the user is shown.
#pragma once

#include "runtime.h"
#include "screen.h"
#include "screen_registry.h"
#include "text_field.h"

#include <QAbstractButton>
#include <QImage>
#include <QList>
#include <QStringList>

#include <string_view>

/**
 * A fresh program for one test. Its registry knows the menu screens and the screens the test
 * names, or every screen of the program:
 *
 *     ScreenSession session(ScreenSession::menusAnd<frmOhms>);
 *     ScreenSession everything(shell::addAllScreens);
 *
 * It starts at frmMainMenu, records every fault message and every Quit, and puts back the fault
 * reporter and the end action it replaced when it is destroyed. Only one session lives at a
 * time: destroy the last one before making the next.
 */
class ScreenSession
{
public:
    /** Adds the screens the program has to its registry. */
    using Screens = void (*)(shell::ScreenRegistry &registry);

    /** The menu screens and the screens S. */
    template <class... S>
    static void menusAnd(shell::ScreenRegistry &registry)
    {
        addMenus(registry);
        (registry.add<S>(), ...);
    }

    /** A fault as the user was shown it: its message and the screen it was reported on. */
    struct Fault
    {
        QWidget *screen = nullptr;
        QString message;
    };

    /** Whether a button is pressed by mouse, by Tab and Space or Enter, or by its access key. */
    enum class Press { Mouse, TabAndSpace, TabAndEnter, AccessKey };

    explicit ScreenSession(Screens screens = menusAnd<>);
    ~ScreenSession();
    ScreenSession(const ScreenSession &) = delete;
    ScreenSession &operator=(const ScreenSession &) = delete;

    shell::ScreenRegistry &registry() { return m_registry; }
    /** The faults reported so far, in order. */
    QList<Fault> faults;
    /** Only their messages. */
    QStringList faultMessages() const;
    /** How many times the program was ended (Quit, or a window's close box). */
    int ends = 0;

    /** The one visible screen, or null when there is not exactly one. */
    shell::Screen *shown() const;
    /** The name of the shown screen, or "(no single screen)". */
    QString shownName() const;

    /**
     * The control of that name on the shown screen; throws when there is no single shown screen
     * or it has no control of that name and type.
     */
    template <class T = QWidget>
    T *get(std::string_view name) const
    {
        return shownScreen().control<T>(name);
    }
    shell::TextField *box(std::string_view name) const { return get<shell::TextField>(name); }

    /** Clicks the button of the shown screen by mouse, and waits for nothing. */
    void click(std::string_view button) const;
    /**
     * Clicks the buttons by mouse one after another, each on the screen shown at that moment and
     * once it is active; true when a single screen is shown and active afterwards.
     */
    bool follow(const QStringList &buttons) const;
    /** Waits until the shown screen is the active window; false when it never becomes so. */
    bool waitUntilActive() const;
    /** Presses the button of the shown screen the way given; false when that cannot be done. */
    bool press(std::string_view button, Press how) const;

    /** Clicks into the box of the shown screen and types the text over what it holds. */
    void type(std::string_view box, const QString &text) const;

    /**
     * The name of the widget with the keyboard focus, or of the shown screen's focus widget
     * while the application has none; empty when there is neither.
     */
    QString focusName() const;
    /**
     * Presses Tab that many times, each on the focus widget: the name of the focus before the
     * first press and after each one. Stops early when nothing has the focus.
     */
    QStringList tabWalk(int presses) const;

private:
    static void addMenus(shell::ScreenRegistry &registry);
    shell::Screen &shownScreen() const;

    shell::ScreenRegistry m_registry;
    rt::FaultReporter m_previousReporter;
    rt::EndAction m_previousEndAction;
};

/**
 * Leaves out of the test log the two notes the offscreen platform writes each time a list's
 * drop-down opens (it cannot raise it or grab the keyboard for it); the drop-down works all the
 * same. Every other message goes on to the test log.
 */
void quietListPopupNotes();

/** Replaces the field's text by typing: select all, erase, then one key per character. */
void typeInto(QWidget *field, const QString &text);

/** The colour painted at the middle of a control, read from a grab of its whole screen. */
QColor paintedColor(shell::Screen *screen, std::string_view control);

/** How many pixels of the area of the image are exactly of the colour. */
int pixelsOf(const QImage &image, const QRect &area, const QColor &color);

/**
 * The buttons, labels and options of the screen whose caption does not show whole, each as
 * "name: caption": drawn as the control draws it, some letter's ink falls outside the control.
 * Empty when every caption shows whole.
 */
QStringList cutCaptions(const QWidget *screen);

/**
 * What is wrong with the screen's layout as a user sees it, each fault one line: a control that
 * takes input (a button, box, list or option) that lies partly outside the screen or its frame,
 * two such controls of the same container that overlap, and every caption cutCaptions() finds.
 * Empty when the layout holds.
 */
QStringList layoutFaults(const QWidget *screen);
