// Painting a band swatch. The band's colour name goes with its paint, so that a screen reader,
// which cannot see the colour, says which band the swatch shows.
#pragma once

#include "color_tables.h"
#include "controls.h"

#include <QString>

#include <string_view>

/** Fills the swatch with the band's colour and names it after the colour ("Brown", "Silver"). */
template <class Band>
void paintBand(shell::Shape *swatch, const Band &band)
{
    swatch->setBackColor(band.color);
    const std::string_view name = colorNameOf(band);
    swatch->setAccessibleName(QString::fromLatin1(name.data(), qsizetype(name.size())));
}

/** Fills the swatch with the window background again: it shows no band. */
inline void clearBand(shell::Shape *swatch)
{
    swatch->setBackColor(shell::syscolor::WindowBackground);
    swatch->setAccessibleName(QString());
}
