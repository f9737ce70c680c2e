// A screen: one top-level window built from its layout table, with its controls by name.
#pragma once

#include "runtime.h"
#include "screen_model.h"

#include <QAbstractButton>
#include <QWidget>

#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace shell {

class Announcer;
class ScreenRegistry;

/**
 * A button whose Click handler only leads away: to the screen it shows, or out of the program.
 * Screens give these as a table; a handler that does more before it leaves stays a handler.
 */
struct Route
{
    std::string_view button;
    std::string_view shows = {}; ///< the screen its Click shows
    bool quits = false; ///< its Click ends the program instead
};

/** The Quit button every calculator has: its Click handler ends the program and does no more. */
inline constexpr Route kQuitButton[] = {{.button = "cmdQuit", .quits = true}};

/**
 * The base of every screen. The constructor builds the controls of the layout; a screen class
 * then takes typed pointers with control<T>() and connects its handlers with onClick().
 */
class Screen : public QWidget
{
public:
    Screen(const ScreenLayout &layout, ScreenRegistry &registry);
    ~Screen() override;

    const ScreenLayout &layout() const { return m_layout; }
    std::string_view name() const { return m_layout.name; }
    ScreenRegistry &registry() const { return m_registry; }

    /** The control of that name; throws std::logic_error when it is missing or of another type. */
    template <class T>
    T *control(std::string_view name) const
    {
        for (const auto &[controlName, widget] : m_controls) {
            if (controlName == name) {
                if (T *typed = dynamic_cast<T *>(widget))
                    return typed;
                throw std::logic_error(std::string(m_layout.name) + "." + std::string(name)
                    + " is not of the requested type");
            }
        }
        throw std::logic_error(std::string(m_layout.name) + " has no control " + std::string(name));
    }

    /**
     * Shows the screen modeless and makes it the active window: centred on the display of
     * `from` on its first showing (where it was left afterwards), the focus on its first control
     * in tab order the first time, and then its activation handler.
     */
    void present(const QWidget *from);

    /** Hidden, the screen keeps where it was left, to be shown there again. */
    void setVisible(bool visible) override;

protected:
    /** The activation handler; screens that have one override it. */
    virtual void Form_Activate() { }

    /** Each button of the table leads where its entry says when it is clicked. */
    void followRoutes(std::span<const Route> routes);

    /**
     * Runs `handler` on this screen each time the named button or option is clicked. Each time it
     * has run to its end with the screen still shown (not after a fault, nor once it has led
     * away), its results are spoken to a screen reader: the announced controls that this press
     * or an earlier press of the same button changed, new or not.
     */
    template <class S>
    void onClick(std::string_view controlName, void (S::*handler)())
    {
        QAbstractButton *button = control<QAbstractButton>(controlName);
        connectClick(button, [this, button, handler] {
            runClickHandler(button, [this, handler] { (static_cast<S *>(this)->*handler)(); });
        });
    }

    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void connectClick(QAbstractButton *button, std::function<void()> slot);
    void runClickHandler(const QObject *button, const std::function<void()> &handler);
    void centreOn(const QWidget *from);

    const ScreenLayout &m_layout;
    ScreenRegistry &m_registry;
    std::vector<std::pair<std::string_view, QWidget *>> m_controls;
    QWidget *m_firstInTabOrder = nullptr;
    std::unique_ptr<Announcer> m_announcer;
    bool m_shownBefore = false;
    QRect m_placeLeft; ///< where the screen was when last hidden, its frame not included
};

} // namespace shell
