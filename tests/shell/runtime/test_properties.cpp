// Properties of the numeric conversion and the "Scientific" format over a million generated
// cases each, against deliberately simple reference models that share no code with the runtime.
#include "runtime.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringView>

#include <bit>
#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace {

// The count of cases and the seed: a million by default, every build alike (the sanitizer build
// too); OHM_PROPERTY_CASES sets another count by hand, OHM_PROPERTY_SEED replays a failure.
long long caseCount()
{
    const char *value = std::getenv("OHM_PROPERTY_CASES");
    return value && *value ? std::stoll(value) : 1'000'000;
}

std::uint64_t seed()
{
    const char *value = std::getenv("OHM_PROPERTY_SEED");
    return value && *value ? std::stoull(value, nullptr, 0) : 20261224;
}

// A text as C++ source, every character that is not plain ASCII written as \uXXXX.
std::string spelt(std::u16string_view text)
{
    std::string out = "u\"";
    for (const char16_t c : text) {
        if (c >= 0x20 && c < 0x7f && c != u'"' && c != u'\\') {
            out.push_back(char(c));
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", unsigned(c));
            out += buffer;
        }
        if (out.size() > 200) {
            out += "...";
            break;
        }
    }
    return out + "\" (" + std::to_string(text.size()) + " characters)";
}

// A double in hexadecimal, every bit of it shown.
std::string exactly(double v)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a", v);
    return buffer;
}

// ---------------------------------------------------------------------------------------------
// The numeric conversion

struct Reading
{
    bool overflow = false;
    double value = 0.0;
};

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The reference reading: drop every blank and tab, take the longest leading text of the form
// [sign] digits-with-at-most-one-point [E-or-e [sign] digits], where the exponent counts only
// after at least one digit and only with digits of its own, and let the C library's strtod turn
// that text into a double. Digits that are all zeros give +0; beyond a double's range is an
// overflow; too small to hold gives what strtod gives (zero or a denormal), with the sign.
Reading reference(std::u16string_view text)
{
    std::string s;
    for (const char16_t c : text) {
        if (c == u' ' || c == u'\t')
            continue;
        s.push_back(c < 0x80 ? char(c) : '?'); // no character beyond ASCII is part of a number
    }
    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    std::string number;
    bool point = false, digit = false, nonZero = false;
    for (; i < s.size(); ++i) {
        if (isAsciiDigit(s[i])) {
            digit = true;
            nonZero = nonZero || s[i] != '0';
            number.push_back(s[i]);
        } else if (s[i] == '.' && !point) {
            point = true;
            number.push_back('.');
        } else {
            break;
        }
    }
    if (digit && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent.push_back(s[j++]);
        const std::size_t firstDigit = j;
        while (j < s.size() && isAsciiDigit(s[j]))
            exponent.push_back(s[j++]);
        if (j > firstDigit)
            number += exponent;
    }
    if (!nonZero)
        return {};
    const double magnitude = std::strtod(number.c_str(), nullptr);
    if (std::isinf(magnitude))
        return {true, 0.0};
    return {false, negative ? -magnitude : magnitude};
}

// Texts of every sort: plain soup of the characters a number is made of and of those that end
// one, and well-formed numbers near the edges of a double's range with blanks and noise mixed in.
class TextMaker
{
public:
    explicit TextMaker(std::uint64_t seed) : m_rng(seed) { }

    std::u16string next()
    {
        switch (below(8)) {
        case 0:
        case 1:
        case 2:
            return soup();
        case 3:
            return withNoise(edgeNumber());
        default:
            return withNoise(number());
        }
    }

private:
    std::uint64_t below(std::uint64_t n) { return m_rng() % n; }

    char16_t anyOf(std::u16string_view chars) { return chars[below(chars.size())]; }

    std::u16string digits(std::size_t count)
    {
        std::u16string d;
        for (std::size_t i = 0; i < count; ++i)
            d.push_back(char16_t(u'0' + below(10)));
        return d;
    }

    // A length that is mostly short, sometimes hundreds.
    std::size_t length()
    {
        const auto roll = below(100);
        if (roll < 70)
            return below(6);
        if (roll < 95)
            return below(25);
        return below(800);
    }

    std::u16string soup()
    {
        static constexpr std::u16string_view alphabet =
            u"0123456789000111999.....++--eeEE  \t\t,xkH&O\u0661\uff11\u00a0\u200b\xD83D\xDE00\0";
        std::u16string text;
        const std::size_t n = below(30);
        for (std::size_t i = 0; i < n; ++i)
            text.push_back(alphabet[below(alphabet.size())]);
        return text;
    }

    // sign, digits, point, digits, exponent: every part optional, lengths varied.
    std::u16string number()
    {
        std::u16string text;
        if (below(3) == 0)
            text.push_back(anyOf(u"+-"));
        if (below(4) == 0)
            text += std::u16string(below(30), u'0');
        text += digits(length());
        if (below(2) == 0) {
            text.push_back(u'.');
            text += digits(length());
        }
        if (below(2) == 0) {
            text.push_back(anyOf(u"eE"));
            if (below(2) == 0)
                text.push_back(anyOf(u"+-"));
            const auto roll = below(10);
            if (roll < 6)
                text += toU16(std::to_string(below(400)));
            else if (roll < 9)
                text += digits(below(4));
            else
                text += digits(below(25)); // exponents far beyond any range
        }
        return text;
    }

    // Numbers at the overflow and underflow edges and at the largest and smallest doubles.
    std::u16string edgeNumber()
    {
        static constexpr std::string_view edges[] = {"1.7976931348623157e308",
            "1.7976931348623158e308", "1.7976931348623159e308", "1.797693134862315807e308",
            "1.797693134862315708e308", "179769313486231580793728971405301e276",
            "0.17976931348623157e309", "4.9406564584124654e-324", "2.4703282292062327e-324",
            "2.4703282292062328e-324", "2.2250738585072014e-308", "2.2250738585072011e-308",
            "1e-400", "1e309", "9.99999999999999999e307", "0.000001e314"};
        std::string text(edges[below(std::size(edges))]);
        // Now and then a few more digits in the mantissa, which may tip it over an edge.
        if (below(3) == 0) {
            const std::size_t e = text.find('e');
            std::string more;
            for (auto n = below(6); n > 0; --n)
                more.push_back(char('0' + below(10)));
            text.insert(e, more);
        }
        std::u16string u = toU16(text);
        if (below(3) == 0)
            u.insert(u.begin(), u'-');
        return u;
    }

    // Blanks and tabs anywhere, and sometimes a character after the number that ends it.
    std::u16string withNoise(std::u16string text)
    {
        for (auto n = below(4) == 0 ? below(4) : 0; n > 0; --n)
            text.insert(text.begin() + std::ptrdiff_t(below(text.size() + 1)), anyOf(u" \t"));
        if (below(4) == 0)
            text += anyOf(u"x.,e+-k \u00b5\xD83D");
        if (below(8) == 0)
            text += number();
        return text;
    }

    static std::u16string toU16(std::string_view ascii)
    {
        return std::u16string(ascii.begin(), ascii.end());
    }

    std::mt19937_64 m_rng;
};

TEST(NumberFromTextProperty, AgreesWithTheReferenceReadingBitForBit)
{
    const long long cases = caseCount();
    const std::uint64_t s = seed();
    TextMaker maker(s);
    int failures = 0;
    for (long long n = 0; n < cases && failures < 10; ++n) {
        const std::u16string text = maker.next();
        const Reading expected = reference(text);
        Reading got;
        try {
            got.value = rt::toNumber(QStringView(text.data(), qsizetype(text.size())));
        } catch (const rt::Fault &fault) {
            got.overflow = fault.kind() == rt::FaultKind::Overflow;
            if (!got.overflow) {
                ADD_FAILURE() << "fault " << fault.what() << " for " << spelt(text);
                ++failures;
                continue;
            }
        }
        const bool same = got.overflow == expected.overflow
            && std::bit_cast<std::uint64_t>(got.value)
                == std::bit_cast<std::uint64_t>(expected.value);
        if (!same) {
            ++failures;
            ADD_FAILURE() << "case " << n << " of seed " << s << ": " << spelt(text) << " reads "
                          << (got.overflow ? "Overflow" : exactly(got.value)) << ", the reference "
                          << (expected.overflow ? "Overflow" : exactly(expected.value));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The "Scientific" format

// A decimal d × 10^e turned into the nearest double below and above it, with the C library's
// strtod under both directed roundings: equal when the decimal is a double exactly.
struct Bracket
{
    double below, above;
};

Bracket bracket(const std::string &decimal)
{
    const int mode = std::fegetround();
    std::fesetround(FE_DOWNWARD);
    const double down = std::strtod(decimal.c_str(), nullptr);
    std::fesetround(FE_UPWARD);
    const double up = std::strtod(decimal.c_str(), nullptr);
    std::fesetround(mode);
    return {down, up};
}

// Exactly v >= the decimal, v <= the decimal, v == the decimal.
bool atLeast(double v, const Bracket &b)
{
    return b.below == b.above ? v >= b.below : v >= b.above;
}
bool atMost(double v, const Bracket &b)
{
    return b.below == b.above ? v <= b.below : v <= b.below;
}
bool equal(double v, const Bracket &b)
{
    return b.below == b.above && v == b.below;
}

// Checks one shown text against the rounding of v to three significant digits: the text is
// d.ddE±xx, and v lies in [ddd - 0.5, ddd + 0.5] × 10^(xx-2), exactly; on either end of that
// interval (a tie) the three digits are even. Returns what is wrong, or nothing.
std::string wrongWith(double v, const std::string &shown)
{
    if (v == 0.0)
        return shown == "0.00E+00" ? std::string() : "zero is not shown as 0.00E+00";
    std::string t = shown;
    if (v < 0.0) {
        if (t.empty() || t[0] != '-')
            return "no minus ahead of a negative value";
        t.erase(0, 1);
        v = -v;
    }
    const bool form = t.size() >= 8 && isAsciiDigit(t[0]) && t[0] != '0' && t[1] == '.'
        && isAsciiDigit(t[2]) && isAsciiDigit(t[3]) && t[4] == 'E' && (t[5] == '+' || t[5] == '-')
        && (t.size() == 8 || t[6] != '0');
    if (!form)
        return "not of the form d.ddE+xx";
    int exponent = 0;
    for (std::size_t i = 6; i < t.size(); ++i) {
        if (!isAsciiDigit(t[i]))
            return "the exponent is not all digits";
        exponent = exponent * 10 + (t[i] - '0');
    }
    if (t[5] == '-')
        exponent = -exponent;
    const int q = (t[0] - '0') * 100 + (t[2] - '0') * 10 + (t[3] - '0');
    // (10q ± 5) × 10^(exponent - 3) are the ends of the interval that rounds to q.
    const std::string scale = "e" + std::to_string(exponent - 3);
    const Bracket low = bracket(std::to_string(10 * q - 5) + scale);
    const Bracket high = bracket(std::to_string(10 * q + 5) + scale);
    if (!atLeast(v, low) || !atMost(v, high))
        return "the value does not round to " + t;
    if ((equal(v, low) || equal(v, high)) && q % 2 != 0)
        return "a tie not rounded to the even neighbour";
    return {};
}

// Doubles of every binary exponent, and doubles at and next to the ties of three digits.
class DoubleMaker
{
public:
    explicit DoubleMaker(std::uint64_t seed) : m_rng(seed) { }

    double next()
    {
        if (m_rng() % 2 == 0) {
            double v;
            do
                v = std::bit_cast<double>(std::uint64_t(m_rng()));
            while (!std::isfinite(v));
            return v;
        }
        // (q + 0.5) × 10^k for three digits q, the nearest double to it or one to either side.
        const int q = 100 + int(m_rng() % 900);
        const int k = int(m_rng() % 632) - 323;
        const std::string tie = std::to_string(10 * q + 5) + "e" + std::to_string(k - 3);
        double v = std::strtod(tie.c_str(), nullptr);
        switch (m_rng() % 3) {
        case 0:
            v = std::nextafter(v, 0.0);
            break;
        case 1:
            v = std::nextafter(v, std::numeric_limits<double>::infinity());
            break;
        default:
            break;
        }
        if (!std::isfinite(v))
            v = std::numeric_limits<double>::max();
        return m_rng() % 2 ? v : -v;
    }

private:
    std::mt19937_64 m_rng;
};

TEST(ScientificProperty, ShowsTheValueRoundedToThreeDigits)
{
    const long long cases = caseCount();
    const std::uint64_t s = seed();
    DoubleMaker maker(s);
    int failures = 0;
    for (long long n = 0; n < cases && failures < 10; ++n) {
        const double v = maker.next();
        const std::string shown = rt::scientific(v).toStdString();
        const std::string wrong = wrongWith(v, shown);
        if (!wrong.empty()) {
            ++failures;
            ADD_FAILURE() << "case " << n << " of seed " << s << ": " << exactly(v) << " shows "
                          << shown << ": " << wrong;
        }
    }
}

// The carry into the exponent at 9.995...: what decides is the double's exact decimal value,
// given here with each row.
struct CarryCase
{
    double value;
    const char *shown;
    const char *exactValue;
};

class ScientificCarry : public testing::TestWithParam<CarryCase>
{
};

TEST_P(ScientificCarry, DependsOnTheExactBinaryValue)
{
    const CarryCase &c = GetParam();
    EXPECT_EQ(rt::scientific(c.value).toStdString(), c.shown) << "exact value " << c.exactValue;
    EXPECT_EQ(wrongWith(c.value, c.shown), "") << "exact value " << c.exactValue;
}

INSTANTIATE_TEST_SUITE_P(Runtime, ScientificCarry,
    testing::Values(
        CarryCase{9.995, "9.99E+00", "9.9949999999999992184029906638897955417633056640625"},
        CarryCase{99.95, "1.00E+02", "99.9500000000000028421709430404007434844970703125"},
        CarryCase{999.5, "1.00E+03", "999.5, a tie: 999 is odd, so it goes up"},
        CarryCase{0.9995, "1.00E+00", "0.99950000000000005506706202140776440501213073730468"},
        CarryCase{9995.0, "1.00E+04", "9995, a tie that goes up to the even 1000"},
        CarryCase{9.995e-5, "1.00E-04", "0.0000999500000000000035768263351165785479679470881"},
        CarryCase{9.995e10, "1.00E+11", "99950000000, a tie"},
        CarryCase{9.995e22, "1.00E+23", "99950000000000000524288"},
        CarryCase{9.995e300, "9.99E+300", "9994999999999999974588822613988447150518039152712..."},
        CarryCase{
            -9.995e-300, "-9.99E-300", "-9.99499999999999962132702705594214400793177598316..."},
        CarryCase{std::nextafter(9.995, 10.0), "1.00E+01",
            "9.9950000000000009947598300641402602195739746093750"}));

} // namespace
