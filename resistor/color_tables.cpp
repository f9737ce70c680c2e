// Looking up the resistor colour tables.
#include "color_tables.h"

#include <QString>

namespace {

// The names are plain ASCII, so Latin-1 is their exact spelling; no blank is trimmed and
// letter case counts.
bool sameName(QStringView text, std::string_view name)
{
    return text == QLatin1String(name.data(), qsizetype(name.size()));
}

} // namespace

const BandColor *findBandColor(QStringView text)
{
    for (const BandColor &band : BandColorTable) {
        if (sameName(text, band.name))
            return &band;
    }
    return nullptr;
}

const ToleranceBand *findToleranceBand(QStringView text)
{
    for (const ToleranceBand &band : ToleranceBandTable) {
        if (sameName(text, band.name))
            return &band;
    }
    return nullptr;
}

const ToleranceBand *toleranceBandFor(int tolerance)
{
    for (const ToleranceBand &band : ToleranceBandTable) {
        if (band.tolerance == tolerance)
            return &band;
    }
    return nullptr;
}
