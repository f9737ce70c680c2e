#include "field_comparison.h"

#include "controls.h"
#include "look.h"

#include <QAccessible>
#include <QHash>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QStyleHints>
#include <QWidget>
#include <QtTest>

#include <algorithm>
#include <utility>

namespace field_comparison {

bool shownActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

namespace {
QWidget *g_elsewhere = nullptr;
}

void initComparison()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    QAccessible::installFactory(shell::textFieldAccessible);
    g_elsewhere = new QWidget;
    g_elsewhere->resize(50, 50);
}

void cleanupComparison()
{
    delete g_elsewhere;
    g_elsewhere = nullptr;
}

void elsewhere()
{
    g_elsewhere->show();
    g_elsewhere->activateWindow();
    if (!QTest::qWaitForWindowActive(g_elsewhere))
        qWarning("the other window did not become active");
}

void hideElsewhere()
{
    g_elsewhere->hide();
}

void colour(QWidget *w, const QFont &font, const QColor &text)
{
    w->setFont(font);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Base, shell::toQColor(shell::syscolor::WindowBackground));
    palette.setColor(QPalette::Text, text);
    w->setPalette(palette);
}

QImage grabbed(QWidget *w)
{
    QCoreApplication::processEvents();
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int differingPixels(const QImage &a, const QImage &b, const QString &name, const SavedAs &saved)
{
    if (a.size() != b.size())
        return std::max(1, a.width() * a.height());
    int differing = 0;
    QImage diff(a.size(), QImage::Format_RGB32);
    diff.fill(Qt::white);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++differing;
                diff.setPixel(x, y, qRgb(255, 0, 0));
            }
        }
    }
    if (differing) {
        QString safe = name;
        safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        const QSize big = a.size() * 4;
        auto save = [&](const QImage &image, const char *which) {
            image.scaled(big).save(QStringLiteral("/tmp/%1_%2_%3.png")
                                       .arg(QLatin1String(saved.prefix), safe,
                                           QLatin1String(which)));
        };
        save(a, saved.first);
        save(b, saved.second);
        save(diff, "diff");
    }
    return differing;
}

Key parseKey(const QString &keyName)
{
    static const QHash<QString, int> keys = {{QStringLiteral("Left"), Qt::Key_Left},
        {QStringLiteral("Right"), Qt::Key_Right}, {QStringLiteral("Home"), Qt::Key_Home},
        {QStringLiteral("End"), Qt::Key_End}, {QStringLiteral("Backspace"), Qt::Key_Backspace},
        {QStringLiteral("Delete"), Qt::Key_Delete}, {QStringLiteral("Return"), Qt::Key_Return},
        {QStringLiteral("Enter"), Qt::Key_Enter}, {QStringLiteral("Escape"), Qt::Key_Escape},
        {QStringLiteral("Up"), Qt::Key_Up}, {QStringLiteral("Down"), Qt::Key_Down},
        {QStringLiteral("PageUp"), Qt::Key_PageUp}, {QStringLiteral("PageDown"), Qt::Key_PageDown},
        {QStringLiteral("Insert"), Qt::Key_Insert}, {QStringLiteral("F4"), Qt::Key_F4},
        {QStringLiteral("Space"), Qt::Key_Space}, {QStringLiteral("Tab"), Qt::Key_Tab},
        {QStringLiteral("Backtab"), Qt::Key_Backtab}};
    Key k{0, Qt::NoModifier, QString()};
    QString name = keyName;
    while (name.size() > 2 && name[1] == QLatin1Char('-')) {
        if (name[0] == QLatin1Char('S'))
            k.modifiers |= Qt::ShiftModifier;
        else if (name[0] == QLatin1Char('C'))
            k.modifiers |= Qt::ControlModifier;
        else if (name[0] == QLatin1Char('A'))
            k.modifiers |= Qt::AltModifier;
        name = name.mid(2);
    }
    if (keys.contains(name)) {
        k.key = keys.value(name);
        if (k.key == Qt::Key_Escape)
            k.text = QStringLiteral("\x1b");
    } else {
        k.key = Qt::Key_A + (name[0].toLower().unicode() - u'a');
        if (!(k.modifiers & (Qt::ControlModifier | Qt::AltModifier)))
            k.text = name;
    }
    return k;
}

std::optional<Key> keyStep(const QString &step)
{
    if (step.startsWith(QLatin1Char('<')) && step.endsWith(QLatin1Char('>')))
        return parseKey(step.mid(1, step.size() - 2));
    return std::nullopt;
}

QString repeatedTo(const QString &sample, qsizetype units)
{
    QString text;
    text.reserve(units);
    while (text.size() + sample.size() <= units)
        text += sample;
    text += QString(units - text.size(), QLatin1Char('a'));
    return text;
}

LayoutWatch::LayoutWatch(const shell::TextField *field, std::function<void()> settle)
    : m_field(field), m_settle(std::move(settle)), m_bound(6 * std::max(128, field->width()) + 128)
{
}

void LayoutWatch::check(const QString &what, qint64 before)
{
    const qint64 spent = m_field->laidOutTotal() - before;
    if (m_field->laidOutLength() > m_bound || spent > 4 * m_bound)
        m_faults << QStringLiteral("%1: %2 laid out, %3 in all")
                        .arg(what)
                        .arg(m_field->laidOutLength())
                        .arg(spent);
}

} // namespace field_comparison
