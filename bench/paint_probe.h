// Reports "painted" on stdout once a window has handled its first paint, then ends the process.
// With `withMemory`, the line goes on with the resident set then: "painted VmRSS <KiB> ...".
#pragma once

#include "memory_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <cstdio>
#include <unistd.h>

class PaintProbe : public QObject
{
public:
    PaintProbe(QObject *parent, bool withMemory) : QObject(parent), m_withMemory(withMemory) { }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // Queued: runs once the paint has been handled and flushed.
            QMetaObject::invokeMethod(
                qApp,
                [withMemory = m_withMemory] {
                    if (withMemory) {
                        std::fputs("painted ", stdout);
                        printResidentSet();
                    } else {
                        std::fputs("painted\n", stdout);
                        std::fflush(stdout);
                    }
                    _exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_withMemory;
    bool m_seen = false;
};

inline void reportFirstPaint(QObject *window, bool withMemory = false)
{
    window->installEventFilter(new PaintProbe(window, withMemory));
}
