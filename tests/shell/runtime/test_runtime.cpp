// The runtime services: numbers from text, the "Scientific" format, text functions, faults and the error path.
#include "runtime.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <QStringView>

#include <cctype>
#include <climits>
#include <clocale>
#include <cmath>
#include <limits>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace rt {
// Readable fault kinds in failure messages.
void PrintTo(FaultKind kind, std::ostream *os)
{
    *os << Fault(kind).what();
}
} // namespace rt

namespace {

using rt::FaultKind;

// Runs `step` and tells which fault, if any, it raised.
template <class Step>
std::optional<FaultKind> faultOf(Step &&step)
{
    try {
        step();
    } catch (const rt::Fault &fault) {
        return fault.kind();
    }
    return std::nullopt;
}

// Turns a behaviour ("blanks inside a number are skipped") into a test name.
std::string nameOf(const char *behaviour)
{
    std::string name;
    for (const char *c = behaviour; *c; ++c) {
        const unsigned char u = static_cast<unsigned char>(*c);
        name.push_back(std::isalnum(u) ? char(u) : '_');
    }
    return name;
}

template <class Case>
std::string caseName(const testing::TestParamInfo<Case> &info)
{
    return nameOf(info.param.behaviour);
}

std::u16string repeated(std::u16string_view piece, std::size_t times)
{
    std::u16string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text.append(piece);
    return text;
}

QStringView viewOf(const std::u16string &text)
{
    return QStringView(text.data(), qsizetype(text.size()));
}

std::u16string u16(const QString &text)
{
    return text.toStdU16String();
}

// Puts the program under a German locale (comma as decimal separator) and restores the old one.
class GermanLocale
{
public:
    GermanLocale()
    {
        const char *current = std::setlocale(LC_ALL, nullptr);
        m_cLocale = current ? current : "C";
        // The German C library locale may be missing here; Qt's default is set either way.
        std::setlocale(LC_ALL, "de_DE.UTF-8");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~GermanLocale()
    {
        std::setlocale(LC_ALL, m_cLocale.c_str());
        QLocale::setDefault(m_qtLocale);
    }
    GermanLocale(const GermanLocale &) = delete;
    GermanLocale &operator=(const GermanLocale &) = delete;

private:
    std::string m_cLocale;
    QLocale m_qtLocale;
};

// ---------------------------------------------------------------------------------------------
// Numbers from text

enum class Compare { exactly, closely };

struct NumberCase
{
    const char16_t *text;
    double expected;
    Compare compare;
    const char *behaviour;
};

const NumberCase numberCases[] = {
    {u"1234.5", 1234.5, Compare::exactly, "plain decimal number"},
    {u"0.5", 0.5, Compare::exactly, "fraction below one"},
    {u"123.456", 123.456, Compare::closely, "decimal fraction that binary cannot hold exactly"},
    {u"+8", 8.0, Compare::exactly, "plus sign is accepted"},
    {u"-3.25", -3.25, Compare::exactly, "minus sign makes the value negative"},
    {u"1 2 3", 123.0, Compare::exactly, "blanks inside a number are skipped"},
    {u"- 5", -5.0, Compare::exactly, "blank between sign and digits is skipped"},
    {u"1 e 3", 1000.0, Compare::exactly, "blanks around the exponent letter are skipped"},
    {u"\t4\t7 ", 47.0, Compare::exactly, "tabs are skipped like blanks"},
    {u"   42", 42.0, Compare::exactly, "leading blanks are skipped"},
    {u"1,5", 1.0, Compare::exactly, "comma ends the number"},
    {u"1.5.3", 1.5, Compare::exactly, "second decimal point ends the number"},
    {u".5", 0.5, Compare::exactly, "number may start with the point"},
    {u"5.", 5.0, Compare::exactly, "number may end with the point"},
    {u"5.e2", 500.0, Compare::exactly, "point right before the exponent"},
    {u"2E3", 2000.0, Compare::exactly, "capital exponent letter"},
    {u"1e-3", 0.001, Compare::closely, "negative exponent"},
    {u"1e+2", 100.0, Compare::exactly, "exponent with plus sign"},
    {u"1e", 1.0, Compare::exactly, "exponent letter without digits is ignored"},
    {u"1e+", 1.0, Compare::exactly, "exponent sign without digits is ignored"},
    {u"1e5e3", 100000.0, Compare::exactly, "second exponent ends the number"},
    {u"0000012", 12.0, Compare::exactly, "leading zeros do not count"},
    {u"1e0000000000000000000003", 1000.0, Compare::exactly, "exponent with many leading zeros"},
    {u"10k", 10.0, Compare::exactly, "unit suffix is ignored"},
    {u"12abc", 12.0, Compare::exactly, "letters after the number are ignored"},
    {u"4.7 uF", 4.7, Compare::closely, "unit after a blank is ignored"},
    {u"&H10", 0.0, Compare::exactly, "hexadecimal prefix is not a number"},
    {u"0x1A", 0.0, Compare::exactly, "C style hexadecimal reads only the zero"},
    {u"NaN", 0.0, Compare::exactly, "NaN is not read as a number"},
    {u"inf", 0.0, Compare::exactly, "infinity is not read as a number"},
    {u"", 0.0, Compare::exactly, "empty text gives zero"},
    {u" ", 0.0, Compare::exactly, "blank text gives zero"},
    {u"-", 0.0, Compare::exactly, "lone minus gives zero"},
    {u"+", 0.0, Compare::exactly, "lone plus gives zero"},
    {u".", 0.0, Compare::exactly, "lone point gives zero"},
    {u"e5", 0.0, Compare::exactly, "exponent without digits ahead gives zero"},
    {u"abc", 0.0, Compare::exactly, "words give zero"},
    {u"+-5", 0.0, Compare::exactly, "two signs give zero"},
    {u"0.0000000000000000000001e5", 1e-17, Compare::closely,
        "zeros after the point shift the exponent"},
    {u"1.7976931348623157e308", std::numeric_limits<double>::max(), Compare::exactly,
        "largest double is still in range"},
    {u"0.1e309", 1e308, Compare::closely, "large exponent with small mantissa is in range"},
    {u"12345678901234567890", 12345678901234567890.0, Compare::closely, "twenty digit number"},
};

class NumberFromText : public testing::TestWithParam<NumberCase>
{
protected:
    static void check(const NumberCase &c)
    {
        const double value = rt::toNumber(c.text);
        if (c.compare == Compare::exactly)
            EXPECT_EQ(value, c.expected)
                << "text: \"" << QString::fromUtf16(c.text).toStdString() << '"';
        else
            EXPECT_DOUBLE_EQ(value, c.expected)
                << "text: \"" << QString::fromUtf16(c.text).toStdString() << '"';
    }
};

TEST_P(NumberFromText, ReadsTheValueTyped)
{
    check(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Runtime, NumberFromText, testing::ValuesIn(numberCases), caseName<NumberCase>);

// The same texts read the same under a locale whose decimal separator is a comma.
class NumberUnderGermanLocale : public NumberFromText
{
};

TEST_P(NumberUnderGermanLocale, ReadsTheSameValue)
{
    const GermanLocale german;
    check(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Runtime, NumberUnderGermanLocale, testing::ValuesIn(numberCases), caseName<NumberCase>);

// Long texts, as pasted into a field: they must read in one pass and give the right value.
struct LongTextCase
{
    std::u16string text;
    double expected;
    Compare compare;
    const char *behaviour;
};

class NumberFromLongText : public testing::TestWithParam<LongTextCase>
{
};

TEST_P(NumberFromLongText, ReadsTheValue)
{
    const LongTextCase &c = GetParam();
    const double value = rt::toNumber(viewOf(c.text));
    if (c.compare == Compare::exactly)
        EXPECT_EQ(value, c.expected);
    else
        EXPECT_DOUBLE_EQ(value, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Runtime, NumberFromLongText,
    testing::Values(LongTextCase{u"1" + repeated(u" ", 999'999), 1.0, Compare::exactly,
                        "digit followed by a million blanks"},
        LongTextCase{repeated(u"1", 300) + u".5", 1.1111111111111111e299, Compare::closely,
            "three hundred digits before the point"},
        LongTextCase{u"0." + repeated(u"3", 1'000'000), 1.0 / 3.0, Compare::closely,
            "million digits after the point"},
        LongTextCase{u"1" + repeated(u"0", 999'999) + u"e-999999", 1.0, Compare::exactly,
            "million digit number scaled down by its exponent"},
        LongTextCase{u"0." + repeated(u"0", 999'999) + u"1e1000000", 1.0, Compare::exactly,
            "million leading zeros scaled up by the exponent"},
        LongTextCase{repeated(u"0", 1'000'000) + u"25", 25.0, Compare::exactly,
            "million leading zeros before the digits"},
        LongTextCase{u"0." + repeated(u"5 ", 500'000), 5.0 / 9.0, Compare::closely,
            "megabyte of digits and blanks"}),
    caseName<LongTextCase>);

// Texts whose number is beyond the range of a double.
struct OverflowCase
{
    std::u16string text;
    const char *behaviour;
};

class NumberTooLarge : public testing::TestWithParam<OverflowCase>
{
};

TEST_P(NumberTooLarge, RaisesOverflow)
{
    const OverflowCase &c = GetParam();
    EXPECT_EQ(faultOf([&] { rt::toNumber(viewOf(c.text)); }), FaultKind::Overflow);
}

INSTANTIATE_TEST_SUITE_P(Runtime, NumberTooLarge,
    testing::Values(OverflowCase{u"1e309", "exponent beyond the range"},
        OverflowCase{u"-1e309", "negative number beyond the range"},
        OverflowCase{u"1.8e308", "just above the largest double"},
        OverflowCase{repeated(u"9", 400), "four hundred digits"},
        OverflowCase{u"1e99999999999999999999", "exponent of twenty digits"},
        OverflowCase{u"1" + repeated(u"0", 1'000'000), "million digit number"},
        OverflowCase{u"0.001e312", "leading zeros do not bring it back in range"}),
    caseName<OverflowCase>);

// Texts whose number is too small to hold: zero or a denormal, never a fault.
struct TinyCase
{
    const char16_t *text;
    double denormal; // the denormal it may give instead of zero; 0 when none
    const char *behaviour;
};

class NumberTooSmall : public testing::TestWithParam<TinyCase>
{
};

TEST_P(NumberTooSmall, GivesZeroOrADenormal)
{
    const TinyCase &c = GetParam();
    double value = -1.0;
    EXPECT_EQ(faultOf([&] { value = rt::toNumber(c.text); }), std::nullopt);
    EXPECT_TRUE(value == 0.0 || (c.denormal != 0.0 && value == c.denormal)) << value;
}

INSTANTIATE_TEST_SUITE_P(Runtime, NumberTooSmall,
    testing::Values(TinyCase{u"1e-400", 0.0, "far below the smallest double"},
        TinyCase{u"-1e-400", 0.0, "negative far below the smallest double"},
        TinyCase{u"1e-99999999999999999999", 0.0, "exponent of twenty digits"},
        TinyCase{u"1e-310", 1e-310, "in the denormal range"},
        TinyCase{u"-1e-310", -1e-310, "negative in the denormal range"}),
    caseName<TinyCase>);

// ---------------------------------------------------------------------------------------------
// The "Scientific" format

struct ScientificCase
{
    double value;
    const char *expected;
    const char *behaviour;
};

const ScientificCase scientificCases[] = {
    {1234.5, "1.23E+03", "thousands"},
    {0.000123, "1.23E-04", "small fraction"},
    {720.0, "7.20E+02", "trailing zero is kept"},
    {0.0, "0.00E+00", "zero"},
    {-0.0, "0.00E+00", "negative zero shows as zero"},
    {-3.0, "-3.00E+00", "negative value"},
    {1e300, "1.00E+300", "three digit exponent"},
    {1e-300, "1.00E-300", "three digit negative exponent"},
    {9995.0, "1.00E+04", "exact tie rounds to the even neighbour and carries"},
    {9.9999, "1.00E+01", "rounding up carries into the exponent"},
    {0.001386, "1.39E-03", "rounds half up in the third digit"},
    {1.125, "1.12E+00", "exact tie rounds down to an even digit"},
    {1.375, "1.38E+00", "exact tie rounds up to an even digit"},
    {1.005, "1.00E+00", "value just below the tie rounds down"},
    {1.135, "1.14E+00", "value just above the tie rounds up"},
    {9.995, "9.99E+00", "binary value below the tie stays in the exponent"},
    {std::numeric_limits<double>::max(), "1.80E+308", "largest double"},
    {std::numeric_limits<double>::denorm_min(), "4.94E-324", "smallest denormal"},
};

class ScientificFormat : public testing::TestWithParam<ScientificCase>
{
};

TEST_P(ScientificFormat, ShowsTheValue)
{
    const ScientificCase &c = GetParam();
    EXPECT_EQ(rt::scientific(c.value).toStdString(), c.expected);
}

TEST_P(ScientificFormat, ShowsAPointUnderAGermanLocale)
{
    const ScientificCase &c = GetParam();
    const GermanLocale german;
    EXPECT_EQ(rt::scientific(c.value).toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Runtime, ScientificFormat, testing::ValuesIn(scientificCases), caseName<ScientificCase>);

struct NonFiniteCase
{
    double value;
    FaultKind fault;
    const char *behaviour;
};

class ScientificOfNonFinite : public testing::TestWithParam<NonFiniteCase>
{
};

TEST_P(ScientificOfNonFinite, RaisesAFault)
{
    const NonFiniteCase &c = GetParam();
    EXPECT_EQ(faultOf([&] { rt::scientific(c.value); }), c.fault);
}

INSTANTIATE_TEST_SUITE_P(Runtime, ScientificOfNonFinite,
    testing::Values(NonFiniteCase{std::numeric_limits<double>::infinity(), FaultKind::Overflow,
                        "infinity is an overflow"},
        NonFiniteCase{-std::numeric_limits<double>::infinity(), FaultKind::Overflow,
            "negative infinity is an overflow"},
        NonFiniteCase{std::numeric_limits<double>::quiet_NaN(), FaultKind::InvalidOperation,
            "NaN is an invalid operation"}),
    caseName<NonFiniteCase>);

// ---------------------------------------------------------------------------------------------
// Whole numbers as text

TEST(IntegerText, ShowsDigitsWithAMinusAheadOfNegatives)
{
    EXPECT_EQ(rt::integerText(0).toStdString(), "0");
    EXPECT_EQ(rt::integerText(42).toStdString(), "42");
    EXPECT_EQ(rt::integerText(-7).toStdString(), "-7");
    EXPECT_EQ(rt::integerText(LLONG_MAX).toStdString(), "9223372036854775807");
    EXPECT_EQ(rt::integerText(LLONG_MIN).toStdString(), "-9223372036854775808");
}

// ---------------------------------------------------------------------------------------------
// Text functions, counted in characters as typed

struct LengthCase
{
    const char16_t *text;
    qsizetype expected;
    const char *behaviour;
};

class TextLength : public testing::TestWithParam<LengthCase>
{
};

TEST_P(TextLength, CountsCharactersAsTyped)
{
    const LengthCase &c = GetParam();
    EXPECT_EQ(rt::length(c.text), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Runtime, TextLength,
    testing::Values(LengthCase{u"", 0, "empty text"}, LengthCase{u"47k", 3, "plain letters"},
        LengthCase{u"a😀b", 3, "emoji counts as one character"},
        LengthCase{u"😀😀", 2, "two emoji side by side"},
        LengthCase{u"a\xD83D"
                   u"b",
            3, "lone high surrogate counts as one"},
        LengthCase{u"a\xDE00"
                   u"b",
            3, "lone low surrogate counts as one"},
        LengthCase{u"\xD83D\xD83D\xDE00", 2, "high surrogate before a full pair"},
        LengthCase{u"\xDE00\xD83D", 2, "surrogates in the wrong order"}),
    caseName<LengthCase>);

enum class Piece { left, midToEnd, mid };

struct PieceCase
{
    Piece piece;
    const char16_t *text;
    qsizetype p; // the count n for left
    qsizetype n;
    const char16_t *expected;
    const char *behaviour;
};

class TextPieces : public testing::TestWithParam<PieceCase>
{
};

TEST_P(TextPieces, TakesWholeCharacters)
{
    const PieceCase &c = GetParam();
    QString piece;
    switch (c.piece) {
    case Piece::left:
        piece = rt::left(c.text, c.p);
        break;
    case Piece::midToEnd:
        piece = rt::mid(c.text, c.p);
        break;
    case Piece::mid:
        piece = rt::mid(c.text, c.p, c.n);
        break;
    }
    EXPECT_EQ(u16(piece), std::u16string(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Runtime, TextPieces,
    testing::Values(PieceCase{Piece::left, u"47k", 1, 0, u"4", "left takes the first character"},
        PieceCase{Piece::left, u"47k", 5, 0, u"47k", "left of a short text gives all of it"},
        PieceCase{Piece::left, u"47k", 0, 0, u"", "left of no characters"},
        PieceCase{Piece::left, u"47k", -2, 0, u"", "left of a negative count"},
        PieceCase{Piece::left, u"😀b", 1, 0, u"😀", "left keeps an emoji whole"},
        PieceCase{Piece::left, u"a😀b", 2, 0, u"a😀", "left counts an emoji once"},
        PieceCase{Piece::left, u"", 3, 0, u"", "left of empty text"},
        PieceCase{Piece::mid, u"47k", 2, 1, u"7", "mid takes a middle character"},
        PieceCase{Piece::mid, u"4", 2, 1, u"", "mid just past the end"},
        PieceCase{Piece::mid, u"47k", 9, 1, u"", "mid far beyond the end"},
        PieceCase{Piece::mid, u"47k", 2, 10, u"7k", "mid longer than the rest"},
        PieceCase{Piece::mid, u"47k", 2, 0, u"", "mid of no characters"},
        PieceCase{Piece::mid, u"47k", 2, -1, u"", "mid of a negative count"},
        PieceCase{Piece::mid, u"a😀b", 2, 1, u"😀", "mid takes an emoji whole"},
        PieceCase{Piece::mid, u"a😀b", 3, 1, u"b", "mid counts past an emoji once"},
        PieceCase{Piece::mid, u"😀😀😀", 2, 2, u"😀😀", "mid of several emoji"},
        PieceCase{Piece::mid,
            u"a\xD83D"
            u"b",
            2, 1, u"\xD83D", "mid takes a lone surrogate"},
        PieceCase{Piece::midToEnd, u"47k", 3, 0, u"k", "mid to the end from the last"},
        PieceCase{Piece::midToEnd, u"47k", 1, 0, u"47k", "mid to the end from the first"},
        PieceCase{Piece::midToEnd, u"", 3, 0, u"", "mid to the end of empty text"},
        PieceCase{Piece::midToEnd, u"47k", 4, 0, u"", "mid to the end just past the end"},
        PieceCase{Piece::midToEnd, u"a😀b", 3, 0, u"b", "mid to the end after an emoji"},
        PieceCase{Piece::midToEnd, u"😀😀", 2, 0, u"😀", "mid to the end from an emoji"}),
    caseName<PieceCase>);

// Positions and counts nobody should type still give a piece of the text, never a crash.
TEST(TextPiecesAtOddPositions, GivePartOfTheText)
{
    const QString text = QStringLiteral("a😀b");
    const qsizetype positions[] = {LLONG_MIN, -1, 0, 1, 2, 5, LLONG_MAX};
    const qsizetype counts[] = {LLONG_MIN, -1, 0, 1, 3, LLONG_MAX};
    for (const qsizetype p : positions) {
        EXPECT_TRUE(text.endsWith(rt::mid(text, p))) << "p = " << p;
        EXPECT_TRUE(text.startsWith(rt::left(text, p))) << "n = " << p;
        for (const qsizetype n : counts) {
            const QString piece = rt::mid(text, p, n);
            EXPECT_TRUE(text.contains(piece)) << "p = " << p << ", n = " << n;
            EXPECT_LE(rt::length(piece), 3);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Text against a whole number

struct EqualsCase
{
    const char16_t *text;
    long long n;
    bool expected;
    const char *behaviour;
};

class TextEqualsWhole : public testing::TestWithParam<EqualsCase>
{
};

TEST_P(TextEqualsWhole, ComparesTheNumber)
{
    const EqualsCase &c = GetParam();
    EXPECT_EQ(rt::equalsWhole(c.text, c.n), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Runtime, TextEqualsWhole,
    testing::Values(EqualsCase{u"7", 7, true, "same number"},
        EqualsCase{u"7", 6, false, "other number"}, EqualsCase{u"0", 0, true, "zero"},
        EqualsCase{u" 7 ", 7, true, "blanks around the number"},
        EqualsCase{u"\t7\t", 7, true, "tabs around the number"},
        EqualsCase{u"-7", -7, true, "negative number"},
        EqualsCase{u"+7", 7, true, "number with plus sign"},
        EqualsCase{u"7.0", 7, true, "decimal with zero fraction"},
        EqualsCase{u"7.5", 7, false, "decimal with a fraction"},
        EqualsCase{u"1e1", 10, true, "number with exponent"},
        EqualsCase{u"-0", 0, true, "negative zero"}),
    caseName<EqualsCase>);

struct MismatchCase
{
    const char16_t *text;
    const char *behaviour;
};

class TextNotANumber : public testing::TestWithParam<MismatchCase>
{
};

TEST_P(TextNotANumber, IsATypeMismatch)
{
    const MismatchCase &c = GetParam();
    EXPECT_EQ(faultOf([&] { rt::equalsWhole(c.text, 0); }), FaultKind::TypeMismatch);
}

INSTANTIATE_TEST_SUITE_P(Runtime, TextNotANumber,
    testing::Values(MismatchCase{u"", "empty text"}, MismatchCase{u" ", "blank text"},
        MismatchCase{u".", "lone point"}, MismatchCase{u"k", "letter"},
        MismatchCase{u"-", "lone minus"}, MismatchCase{u"e", "lone exponent letter"},
        MismatchCase{u"4 7", "blank between two numbers"}),
    caseName<MismatchCase>);

// ---------------------------------------------------------------------------------------------
// The arithmetic-fault test

// The operands are volatile so the optimiser cannot work the operations out at compile time.
volatile double g_zero = 0.0;
volatile double g_one = 1.0;
volatile double g_three = 3.0;
volatile double g_minusOne = -1.0;
volatile double g_huge = 1e308;
volatile double g_tiny = 1e-308;
volatile double g_infinity = std::numeric_limits<double>::infinity();
volatile double g_result = 0.0;

struct ArithmeticCase
{
    void (*operation)();
    std::optional<FaultKind> fault;
    const char *behaviour;
};

class ArithmeticCheck : public testing::TestWithParam<ArithmeticCase>
{
protected:
    void SetUp() override { rt::clearArithmetic(); }
};

TEST_P(ArithmeticCheck, ReportsTheFaultRaised)
{
    const ArithmeticCase &c = GetParam();
    c.operation();
    EXPECT_EQ(faultOf(rt::checkArithmetic), c.fault);
}

TEST_P(ArithmeticCheck, ForgetsTheFaultOnceChecked)
{
    const ArithmeticCase &c = GetParam();
    c.operation();
    (void)faultOf(rt::checkArithmetic);
    EXPECT_EQ(faultOf(rt::checkArithmetic), std::nullopt);
}

TEST_P(ArithmeticCheck, ForgetsTheFaultWhenCleared)
{
    const ArithmeticCase &c = GetParam();
    c.operation();
    rt::clearArithmetic();
    EXPECT_EQ(faultOf(rt::checkArithmetic), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Runtime, ArithmeticCheck,
    testing::Values(ArithmeticCase{[] { g_result = g_zero / g_zero; }, FaultKind::InvalidOperation,
                        "zero divided by zero"},
        ArithmeticCase{[] { g_result = g_infinity - g_infinity; }, FaultKind::InvalidOperation,
            "infinity minus infinity"},
        ArithmeticCase{[] { g_result = std::sqrt(g_minusOne); }, FaultKind::InvalidOperation,
            "square root of a negative number"},
        ArithmeticCase{
            [] { g_result = g_one / g_zero; }, FaultKind::DivisionByZero, "division by zero"},
        ArithmeticCase{
            [] { g_result = g_huge * 10.0; }, FaultKind::Overflow, "product beyond the range"},
        ArithmeticCase{[] { g_result = g_tiny * g_tiny; }, std::nullopt, "underflow is no fault"},
        ArithmeticCase{
            [] { g_result = g_one / g_three; }, std::nullopt, "inexact result is no fault"},
        ArithmeticCase{
            [] { g_result = g_one + g_three; }, std::nullopt, "ordinary sum is no fault"}),
    caseName<ArithmeticCase>);

// Reading a number must not leave a fault behind for the next check.
struct CleanReadCase
{
    const char16_t *text;
    const char *behaviour;
};

class NumberReadingLeavesNoFault : public testing::TestWithParam<CleanReadCase>
{
protected:
    void SetUp() override { rt::clearArithmetic(); }
};

TEST_P(NumberReadingLeavesNoFault, CheckPassesAfterwards)
{
    const CleanReadCase &c = GetParam();
    g_result = rt::toNumber(c.text);
    EXPECT_EQ(faultOf(rt::checkArithmetic), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Runtime, NumberReadingLeavesNoFault,
    testing::Values(CleanReadCase{u"123.456", "ordinary decimal"},
        CleanReadCase{u"0.1", "decimal fraction"},
        CleanReadCase{u"1e-400", "number too small to hold"}, CleanReadCase{u"1e-310", "denormal"},
        CleanReadCase{u"1.7976931348623157e308", "largest double"},
        CleanReadCase{u"abc", "no number"}),
    caseName<CleanReadCase>);

// ---------------------------------------------------------------------------------------------
// The error path

struct FaultMessageCase
{
    FaultKind kind;
    const char *message;
    const char *behaviour;
};

class FaultMessage : public testing::TestWithParam<FaultMessageCase>
{
};

TEST_P(FaultMessage, TellsTheUserWhatHappened)
{
    const FaultMessageCase &c = GetParam();
    EXPECT_EQ(rt::Fault(c.kind).message().toStdString(), c.message);
    EXPECT_STREQ(rt::Fault(c.kind).what(), c.message);
}

INSTANTIATE_TEST_SUITE_P(Runtime, FaultMessage,
    testing::Values(
        FaultMessageCase{FaultKind::DivisionByZero, "Division by zero", "division by zero"},
        FaultMessageCase{FaultKind::Overflow, "Overflow", "overflow"},
        FaultMessageCase{FaultKind::InvalidOperation, "Invalid operation", "invalid operation"},
        FaultMessageCase{FaultKind::TypeMismatch, "Type mismatch", "type mismatch"},
        FaultMessageCase{FaultKind::OutOfMemory, "Out of memory", "out of memory"}),
    caseName<FaultMessageCase>);

// Handlers run with a recorder in place of the message box, and with no screen.
class HandlerRun : public testing::Test
{
protected:
    void SetUp() override
    {
        m_previousReporter = rt::setFaultReporter([this](QWidget *screen, const rt::Fault &fault) {
            m_reported.push_back({screen, fault.kind()});
        });
        m_previousEnd = rt::setEndAction([this] { ++m_endCalls; });
    }
    void TearDown() override
    {
        rt::resetEnded();
        rt::setEndAction(std::move(m_previousEnd));
        rt::setFaultReporter(std::move(m_previousReporter));
    }

    struct Report
    {
        QWidget *screen;
        FaultKind kind;
    };
    std::vector<Report> m_reported;
    int m_endCalls = 0;

private:
    rt::FaultReporter m_previousReporter;
    rt::EndAction m_previousEnd;
};

TEST_F(HandlerRun, HandlerWithoutFaultRunsToTheEndAndReportsNothing)
{
    int steps = 0;
    EXPECT_TRUE(rt::runHandler(nullptr, [&] {
        ++steps;
        rt::checkArithmetic();
        ++steps;
    }));
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(m_reported.empty());
}

TEST_F(HandlerRun, FaultStopsTheHandlerAndReachesTheReporter)
{
    int steps = 0;
    EXPECT_FALSE(rt::runHandler(nullptr, [&] {
        ++steps;
        throw rt::Fault(FaultKind::TypeMismatch);
        ++steps; // never reached
    }));
    EXPECT_EQ(steps, 1);
    ASSERT_EQ(m_reported.size(), 1u);
    EXPECT_EQ(m_reported[0].screen, nullptr);
    EXPECT_EQ(m_reported[0].kind, FaultKind::TypeMismatch);
}

TEST_F(HandlerRun, ArithmeticFaultInTheHandlerIsReported)
{
    bool after = false;
    EXPECT_FALSE(rt::runHandler(nullptr, [&] {
        g_result = g_one / g_zero;
        rt::checkArithmetic();
        after = true;
    }));
    EXPECT_FALSE(after);
    ASSERT_EQ(m_reported.size(), 1u);
    EXPECT_EQ(m_reported[0].kind, FaultKind::DivisionByZero);
}

TEST_F(HandlerRun, FaultRaisedBeforeTheHandlerIsForgotten)
{
    g_result = g_zero / g_zero;
    bool finished = false;
    rt::runHandler(nullptr, [&] {
        rt::checkArithmetic();
        finished = true;
    });
    EXPECT_TRUE(finished);
    EXPECT_TRUE(m_reported.empty());
}

TEST_F(HandlerRun, OverflowWhileReadingANumberIsReported)
{
    double value = -1.0;
    rt::runHandler(nullptr, [&] { value = rt::toNumber(u"1e309"); });
    EXPECT_EQ(value, -1.0);
    ASSERT_EQ(m_reported.size(), 1u);
    EXPECT_EQ(m_reported[0].kind, FaultKind::Overflow);
}

TEST_F(HandlerRun, ExhaustedMemoryIsReported)
{
    EXPECT_FALSE(rt::runHandler(nullptr, [] { throw std::bad_alloc(); }));
    ASSERT_EQ(m_reported.size(), 1u);
    EXPECT_EQ(m_reported[0].kind, FaultKind::OutOfMemory);
}

TEST_F(HandlerRun, NoHandlerRunsAfterTheEnd)
{
    rt::end();
    EXPECT_EQ(m_endCalls, 1);
    EXPECT_TRUE(rt::ended());
    bool ran = false;
    EXPECT_FALSE(rt::runHandler(nullptr, [&] { ran = true; }));
    EXPECT_FALSE(ran);

    rt::resetEnded();
    EXPECT_FALSE(rt::ended());
    EXPECT_TRUE(rt::runHandler(nullptr, [&] { ran = true; }));
    EXPECT_TRUE(ran);
}

// A handler that ends the program (Quit) leaves no screen to go on with: it does not count as
// one that ran to its end.
TEST_F(HandlerRun, AHandlerThatEndsTheProgramDoesNotCountAsReturned)
{
    bool ran = false;
    EXPECT_FALSE(rt::runHandler(nullptr, [&] {
        ran = true;
        rt::end();
    }));
    EXPECT_TRUE(ran);
    EXPECT_EQ(m_endCalls, 1);
    EXPECT_TRUE(m_reported.empty());
}

} // namespace
