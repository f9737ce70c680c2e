// Numbers from text, the "Scientific" format, text functions, faults and the end of the program.
#include "runtime.h"

#include <QCoreApplication>
#include <QtGlobal>

#include <cfenv>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

namespace rt {

namespace {

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Exponents are capped far beyond any double's range, so a long run of exponent digits
// cannot overflow the counter; the cap still leaves room for texts hundreds of megabytes long.
constexpr long long kExponentCap = 0x10000000;

bool g_ended = false;
FaultReporter g_reporter;
EndAction g_endAction;
FaultReporter g_defaultReporter;
EndAction g_defaultEndAction;

// Index, in UTF-16 units, of the character `count` characters into the text (or its end).
qsizetype unitsFor(QStringView text, qsizetype count)
{
    qsizetype i = 0;
    while (count > 0 && i < text.size()) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            i += 2;
        else
            i += 1;
        --count;
    }
    return i;
}

} // namespace

namespace {

// What each fault's message box says, in the order of FaultKind.
constexpr const char *kFaultMessages[] = {
    "Division by zero", // DivisionByZero
    "Overflow", // Overflow
    "Invalid operation", // InvalidOperation
    "Type mismatch", // TypeMismatch
    "Out of memory", // OutOfMemory
};
static_assert(std::size(kFaultMessages) == std::size_t(FaultKind::OutOfMemory) + 1);

} // namespace

QString Fault::message() const
{
    return QString::fromLatin1(what());
}

const char *Fault::what() const noexcept
{
    return kFaultMessages[std::size_t(m_kind)];
}

double toNumber(QStringView text)
{
    // The number is gathered into plain ASCII ("-123.45e-6") and handed to std::from_chars,
    // which knows no locale. One pass over the text, so a pasted megabyte reads in linear time.
    std::string number;
    bool negative = false;
    bool seenPoint = false;
    bool seenDigit = false;
    // The value is about 0.d × 10^magnitude; its sign tells an overflow from an underflow
    // when the value is out of range.
    long long magnitude = 0;
    bool significant = false;
    long long exponent = 0;
    bool negativeExponent = false;
    bool seenExponentDigit = false;

    enum class State { Sign, Mantissa, ExponentSign, ExponentDigits };
    State state = State::Sign;
    number.reserve(std::size_t(std::min<qsizetype>(text.size(), 4096)) + 1);

    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (isBlank(c))
            continue;
        bool fits = true;
        switch (state) {
        case State::Sign:
            state = State::Mantissa;
            if (c == u'-' || c == u'+') {
                negative = (c == u'-');
                break;
            }
            [[fallthrough]];
        case State::Mantissa:
            if (isDigit(c)) {
                seenDigit = true;
                number.push_back(char(c));
                if (c != u'0')
                    significant = true;
                if (!seenPoint && significant)
                    ++magnitude;
                else if (seenPoint && !significant)
                    --magnitude; // a zero between the point and the first significant digit
            } else if (c == u'.' && !seenPoint) {
                seenPoint = true;
                number.push_back('.');
            } else if ((c == u'e' || c == u'E') && seenDigit) {
                state = State::ExponentSign;
            } else {
                fits = false;
            }
            break;
        case State::ExponentSign:
            state = State::ExponentDigits;
            if (c == u'-' || c == u'+') {
                negativeExponent = (c == u'-');
                break;
            }
            [[fallthrough]];
        case State::ExponentDigits:
            if (isDigit(c)) {
                seenExponentDigit = true;
                if (exponent < kExponentCap)
                    exponent = exponent * 10 + (c - u'0');
            } else {
                fits = false;
            }
            break;
        }
        if (!fits)
            break;
    }

    if (!significant)
        return 0.0; // no number, or zero: "-", "-0" and "" all give 0

    if (seenExponentDigit) {
        const long long e = negativeExponent ? -exponent : exponent;
        magnitude += e;
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, e);
        number.push_back('e');
        number.append(digits, written.ptr);
    }

    double value = 0.0;
    const char *first = number.data();
    const char *last = first + number.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        if (magnitude > 0)
            throw Fault(FaultKind::Overflow);
        value = 0.0; // too small to hold: it becomes zero
    } else if (std::isinf(value)) {
        throw Fault(FaultKind::Overflow);
    }
    return negative ? -value : value;
}

QString scientific(double value)
{
    if (std::isnan(value))
        throw Fault(FaultKind::InvalidOperation);
    if (std::isinf(value))
        throw Fault(FaultKind::Overflow);
    if (value == 0.0)
        return QStringLiteral("0.00E+00"); // negative zero too
    // to_chars rounds the exact binary value to nearest, ties to even, and carries into the
    // exponent: 9.9996 gives 1.00e+01. It writes at least two exponent digits.
    char buffer[32];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 2);
    (void)ec;
    QString shown = QString::fromLatin1(buffer, end - buffer);
    shown.replace(QLatin1Char('e'), QLatin1Char('E'));
    return shown;
}

QString integerText(long long value)
{
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)ec;
    return QString::fromLatin1(buffer, end - buffer);
}

qsizetype length(QStringView text)
{
    qsizetype count = text.size();
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            --count;
            ++i;
        }
    }
    return count;
}

QString left(QStringView text, qsizetype n)
{
    if (n <= 0)
        return {};
    return text.first(unitsFor(text, n)).toString();
}

QString mid(QStringView text, qsizetype p)
{
    if (p < 1)
        p = 1;
    return text.sliced(unitsFor(text, p - 1)).toString();
}

QString mid(QStringView text, qsizetype p, qsizetype n)
{
    if (p < 1)
        p = 1;
    if (n <= 0)
        return {};
    const QStringView rest = text.sliced(unitsFor(text, p - 1));
    return rest.first(unitsFor(rest, n)).toString();
}

bool equalsWhole(QStringView text, long long n)
{
    // The whole text must be one number, blanks allowed only around it.
    qsizetype b = 0, e = text.size();
    while (b < e && isBlank(text[b].unicode()))
        ++b;
    while (e > b && isBlank(text[e - 1].unicode()))
        --e;
    const QStringView t = text.sliced(b, e - b);
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < t.size() && isDigit(t[i].unicode()))
        ++i, ++digits;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && isDigit(t[i].unicode()))
            ++i, ++digits;
    }
    if (digits > 0 && i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < t.size() && (t[j] == u'+' || t[j] == u'-'))
            ++j;
        qsizetype exponentDigits = 0;
        while (j < t.size() && isDigit(t[j].unicode()))
            ++j, ++exponentDigits;
        if (exponentDigits > 0)
            i = j;
    }
    if (digits == 0 || i != t.size())
        throw Fault(FaultKind::TypeMismatch);
    return toNumber(t) == double(n);
}

void clearArithmetic()
{
    std::feclearexcept(FE_ALL_EXCEPT);
}

void checkArithmetic()
{
    const int raised = std::fetestexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID);
    std::feclearexcept(FE_ALL_EXCEPT);
    // An invalid operation often follows from an earlier infinity; the cause is reported.
    if (raised & FE_DIVBYZERO)
        throw Fault(FaultKind::DivisionByZero);
    if (raised & FE_OVERFLOW)
        throw Fault(FaultKind::Overflow);
    if (raised & FE_INVALID)
        throw Fault(FaultKind::InvalidOperation);
}

void end()
{
    g_ended = true;
    if (g_endAction)
        g_endAction();
    else if (g_defaultEndAction)
        g_defaultEndAction();
    else
        QCoreApplication::exit(0);
}

bool ended()
{
    return g_ended;
}

void resetEnded()
{
    g_ended = false;
}

FaultReporter setFaultReporter(FaultReporter reporter)
{
    return std::exchange(g_reporter, std::move(reporter));
}

EndAction setEndAction(EndAction action)
{
    return std::exchange(g_endAction, std::move(action));
}

void setDefaults(FaultReporter reporter, EndAction action)
{
    g_defaultReporter = std::move(reporter);
    g_defaultEndAction = std::move(action);
}

void reportFault(QWidget *screen, const Fault &fault)
{
    if (g_reporter)
        g_reporter(screen, fault);
    else if (g_defaultReporter)
        g_defaultReporter(screen, fault);
    else
        qWarning("ohmworks: %s", fault.what());
}

} // namespace rt
