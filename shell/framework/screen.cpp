// Building, showing, painting and closing a screen.
#include "screen.h"

#include "announcement.h"
#include "controls.h"
#include "fault_box.h"
#include "navigation.h"
#include "pictures.h"
#include "screen_builder.h"
#include "window_frame.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace shell {

namespace {

// A fixed-size window: a title, the window menu, Minimise and the close box, never Maximize,
// which the window manager (or Qt's own frame on Wayland) would otherwise offer.
constexpr Qt::WindowFlags kScreenFrame = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
    | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
    | Qt::MSWindowsFixedSizeDialogHint;

} // namespace

Screen::Screen(const ScreenLayout &layout, ScreenRegistry &registry)
    : QWidget(nullptr, kScreenFrame), m_layout(layout), m_registry(registry)
{
    // A fault in one of its handlers is told in the message box, once nothing else was set.
    setRuntimeDefaults();
    setObjectName(QString::fromUtf8(layout.name.data(), qsizetype(layout.name.size())));
    setWindowTitle(QString::fromUtf8(layout.caption.data(), qsizetype(layout.caption.size())));
    // The layout is fixed: the window is the client area, at its size, not resizable.
    setFixedSize(twipsToPixels(layout.clientWidth), twipsToPixels(layout.clientHeight));
    setAttribute(Qt::WA_OpaquePaintEvent);
    BuiltControls built = buildControls(layout, this);
    m_controls = std::move(built.widgets);
    m_firstInTabOrder = built.firstInTabOrder;
    m_announcer = std::make_unique<Announcer>(this, layout.controls, m_controls);
}

Screen::~Screen() = default;

void Screen::connectClick(QAbstractButton *button, std::function<void()> slot)
{
    connect(button, &QAbstractButton::clicked, this, std::move(slot));
}

void Screen::runClickHandler(const QObject *button, const std::function<void()> &handler)
{
    const QStringList before = m_announcer->shown();
    if (rt::runHandler(this, handler) && isVisible())
        m_announcer->tellResults(button, before);
}

void Screen::followRoutes(std::span<const Route> routes)
{
    for (const Route &route : routes) {
        connectClick(control<QAbstractButton>(route.button), [this, route] {
            rt::runHandler(this, [this, route] {
                if (route.quits)
                    quit();
                else
                    navigate(*this, route.shows);
            });
        });
    }
}

void Screen::centreOn(const QWidget *from)
{
    QScreen *display = from && from->screen() ? from->screen() : QGuiApplication::primaryScreen();
    if (!display)
        return;
    placeCentred(this, display->availableGeometry());
}

void Screen::present(const QWidget *from)
{
    const bool first = !m_shownBefore;
    if (first && m_layout.startUpPosition == StartUpPosition::CenterScreen)
        centreOn(from);
    else if (!first)
        placeAgain(this, m_placeLeft); // a window manager may have moved the hidden window
    show();
    activateWindow();
    if (first) {
        m_shownBefore = true;
        if (m_firstInTabOrder)
            m_firstInTabOrder->setFocus(Qt::OtherFocusReason);
    }
    rt::runHandler(this, [this] { Form_Activate(); });
}

bool Screen::focusNextPrevChild(bool next)
{
    const bool moved = QWidget::focusNextPrevChild(next);
    // Qt has told a screen reader of the new focus by now: a box entered by Tab selects its text.
    if (auto *box = dynamic_cast<TextBox *>(focusWidget()))
        box->enteredByTab();
    return moved;
}

void Screen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(m_layout.backColor.value_or(syscolor::ButtonFace)));
    if (const PictureSpec *spec = m_layout.picture) {
        // Pixel for pixel from the top-left corner, never scaled; the large form repeats the
        // picture across and down, and the back colour shows wherever it does not reach.
        const QPixmap tile = picture(spec->resource, devicePixelRatioF());
        const QSizeF size = tile.deviceIndependentSize();
        for (int row = 0; row < spec->repeat; ++row) {
            for (int column = 0; column < spec->repeat; ++column)
                painter.drawPixmap(QPointF(column * size.width(), row * size.height()), tile);
        }
    }
}

void Screen::setVisible(bool visible)
{
    // Where the user left it, read while the window is still shown: a window manager that lets
    // go of a hidden window puts it where its frame was (openbox, mutter, i3), not where the
    // window was, and on a loaded machine it may have done so before a read after the hiding.
    if (!visible && isVisible())
        m_placeLeft = shownGeometry(this);
    QWidget::setVisible(visible);
}

void Screen::resizeEvent(QResizeEvent *event)
{
    // The layout is fixed: at its size, whatever size the window system gave the window.
    keepFixedSize(this);
    QWidget::resizeEvent(event);
}

void Screen::changeEvent(QEvent *event)
{
    // The layout is fixed: never maximised nor full screen (it may be minimised), and at its
    // size again once out of those states.
    if (event->type() == QEvent::WindowStateChange) {
        keepOutOf(this, Qt::WindowMaximized | Qt::WindowFullScreen);
        keepFixedSize(this);
    }
    QWidget::changeEvent(event);
}

void Screen::closeEvent(QCloseEvent *event)
{
    // Closing a screen through its window frame ends the program, as Quit does.
    event->accept();
    rt::end();
}

} // namespace shell
