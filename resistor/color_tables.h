// The resistor colour code: the ten band colours with their digits, the two tolerance bands.
#pragma once

#include "screen_model.h"

#include <QStringView>

#include <array>
#include <string_view>

/** A digit or multiplier band: its name as the colour lists spell it, its digit, its paint. */
struct BandColor
{
    std::string_view name;
    int digit = 0;
    shell::ColorRef color;
};

/**
 * A tolerance band: its name as the list spells it, its tolerance in percent, its paint, and the
 * colour's own name, which a screen reader says for the painted band.
 */
struct ToleranceBand
{
    std::string_view name;
    int tolerance = 0;
    shell::ColorRef color;
    std::string_view colorName;
};

// clang-format off
/** The band colours in the order of the lists and of every comparison. */
inline constexpr std::array<BandColor, 10> BandColorTable{{
    {.name = "Black",  .digit = 0, .color = {0x00000000}},
    {.name = "Brown",  .digit = 1, .color = {0x00004080}},
    {.name = "Red",    .digit = 2, .color = {0x000000FF}},
    {.name = "Orange", .digit = 3, .color = {0x000080FF}},
    {.name = "Yellow", .digit = 4, .color = {0x0000FFFF}},
    {.name = "Green",  .digit = 5, .color = {0x0000C000}},
    {.name = "Blue",   .digit = 6, .color = {0x00FF0000}},
    {.name = "Violet", .digit = 7, .color = {0x00FF00FF}},
    {.name = "Grey",   .digit = 8, .color = {0x00808080}},
    {.name = "White",  .digit = 9, .color = {0x00FFFFFF}},
}};

/**
 * The tolerance bands, Gold first. The list item and the name compared are both "Sliver"; the
 * painted band is spoken as the colour it is, "Silver".
 */
inline constexpr std::array<ToleranceBand, 2> ToleranceBandTable{{
    {.name = "Gold",   .tolerance = 5,  .color = {0x0080C0FF}, .colorName = "Gold"},
    {.name = "Sliver", .tolerance = 10, .color = {0x00E0E0E0}, .colorName = "Silver"},
}};
// clang-format on

/** The colour's name of a painted band, as a screen reader says it. */
constexpr std::string_view colorNameOf(const BandColor &band) { return band.name; }
constexpr std::string_view colorNameOf(const ToleranceBand &band) { return band.colorName; }

/** The names of a table in its order, as the items of a colour list. */
template <class Row, std::size_t N>
constexpr std::array<std::string_view, N> namesOf(const std::array<Row, N> &table)
{
    std::array<std::string_view, N> names{};
    for (std::size_t i = 0; i < N; ++i)
        names[i] = table[i].name;
    return names;
}

/** The first band colour whose name equals the text exactly, case included; null for none. */
const BandColor *findBandColor(QStringView text);
/** The first tolerance band whose name equals the text exactly; null for none. */
const ToleranceBand *findToleranceBand(QStringView text);
/** The tolerance band of that percentage; null for none. */
const ToleranceBand *toleranceBandFor(int tolerance);
