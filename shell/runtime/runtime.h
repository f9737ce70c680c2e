// The services handlers rely on: numbers from text, the "Scientific" format, text functions,
// the arithmetic-fault test and the error path. Widget-free: a screen is only passed through, to
// the reporter the shell gives the runtime (shell/framework/fault_box.h).
#pragma once

#include <QString>
#include <QStringView>

#include <exception>
#include <functional>
#include <new>

class QWidget;

namespace rt {

enum class FaultKind { DivisionByZero, Overflow, InvalidOperation, TypeMismatch, OutOfMemory };

/** A run-time fault: stops the running handler and is reported to the user. */
class Fault : public std::exception
{
public:
    explicit Fault(FaultKind kind) : m_kind(kind) { }
    FaultKind kind() const { return m_kind; }
    /** The text the user reads: "Division by zero", "Overflow", ... */
    QString message() const;
    const char *what() const noexcept override;

private:
    FaultKind m_kind;
};

/**
 * Text to double. Blanks and tabs anywhere are skipped; then an optional sign, digits with at
 * most one ".", an optional exponent (E or e, optional sign, digits). Reading stops at the first
 * character that does not fit; text without a number gives 0. A number beyond the range of a
 * double throws Fault(Overflow); one too small to hold becomes 0 or a denormal.
 */
double toNumber(QStringView text);

/** The "Scientific" format: "1.23E+03", "-3.00E+00", "0.00E+00". */
QString scientific(double value);

/** Decimal digits, "-" ahead of a negative value. */
QString integerText(long long value);

/** Length in characters as typed: a character outside the basic plane counts once. */
qsizetype length(QStringView text);
/** The first n characters, or all of them when the text is shorter. */
QString left(QStringView text, qsizetype n);
/** From character p (counted from 1) to the end. */
QString mid(QStringView text, qsizetype p);
/** n characters from character p (counted from 1), or what there is. */
QString mid(QStringView text, qsizetype p, qsizetype n);

/**
 * Text against a whole number: true when the text is a number equal to n. Text that is no
 * number at all ("" included) throws Fault(TypeMismatch).
 */
bool equalsWhole(QStringView text, long long n);

/** Forgets the floating-point faults raised so far. */
void clearArithmetic();
/**
 * The arithmetic-fault test: an invalid operation, a division by zero or an overflow raised
 * since the previous test throws the matching Fault. Underflow and inexact results do not.
 */
void checkArithmetic();

/** Ends the program at once: every screen goes and no further handler runs. */
void end();
/** True once end() has been called. */
bool ended();

/** Tells the user of a fault; tests replace it with a recorder. */
using FaultReporter = std::function<void(QWidget *screen, const Fault &fault)>;
/** Replaces the reporter; an empty one restores the default. Returns the previous one. */
FaultReporter setFaultReporter(FaultReporter reporter);
void reportFault(QWidget *screen, const Fault &fault);

/** What end() does; tests replace it. An empty one restores the default. */
using EndAction = std::function<void()>;
EndAction setEndAction(EndAction action);

/**
 * The reporter and the end action in effect where none was set: the shell's, the fault's
 * message box and the end that hides every window and leaves the event loop, given as its
 * first screen is built (shell/framework/fault_box.h). Without them a fault is written to the
 * standard error and end() leaves the event loop.
 */
void setDefaults(FaultReporter reporter, EndAction action);
/** Lets handlers run again after end(); for tests that go on after a Quit. */
void resetEnded();

/**
 * The one place where events reach handlers: clears the fault flags, runs the handler, and takes
 * a Fault it raises (or an exhausted memory) to the error path. No fault leaves this function.
 * True when the handler ran to its end: no fault stopped it, and it did not end the program.
 */
template <class Handler>
bool runHandler(QWidget *screen, Handler &&handler) noexcept
{
    if (ended())
        return false;
    try {
        clearArithmetic();
        handler();
    } catch (const Fault &fault) {
        reportFault(screen, fault);
        return false;
    } catch (const std::bad_alloc &) {
        reportFault(screen, Fault(FaultKind::OutOfMemory));
        return false;
    }
    return !ended();
}

} // namespace rt
