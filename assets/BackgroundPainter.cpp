// Felt: a fine fibre grain, a faint twill weave and soft cloudy mottling.
// The mottling is coarse enough that the rippling sheet visibly bends it; the
// weave and grain keep the surface from looking like flat paint.
#include "BackgroundPainter.h"

#include "Palette.h"
#include "ValueNoise.h"

#include <algorithm>
#include <cmath>

namespace {

const ValueNoise kFibres(0x5eed0001u);
const ValueNoise kMottle(0x5eed0002u);
const ValueNoise kMottleFine(0x5eed0003u);

// Centre of the part every board size shows (about 0.44 of the picture from
// the lower left), in upright pixel coordinates.
constexpr double kShownCentreX = 0.44 * BackgroundPainter::kSize;
constexpr double kShownCentreY = (1 - 0.44) * BackgroundPainter::kSize;

}  // namespace

double BackgroundPainter::Brightness(int column, int row)
{
    const double mottle =
        0.07 * kMottle.Smooth(column, row, 32, kSize / 32) + 0.035 * kMottleFine.Smooth(column, row, 12, 0x10000);
    const double twill = ((column + row) % 4 < 2) ? 0.018 : -0.018;
    const double fibre = 0.045 * kFibres.At(column, row);
    const double dx = (column + 0.5 - kShownCentreX) / kSize;
    const double dy = (row + 0.5 - kShownCentreY) / kSize;
    const double vignette = -0.35 * (dx * dx + dy * dy);
    return 1.0 + mottle + twill + fibre + vignette;
}

QImage BackgroundPainter::Paint()
{
    QImage picture(kSize, kSize, QImage::Format_RGB888);
    const QRgb felt = Palette::kFelt;
    for (int row = 0; row < kSize; ++row) {
        uchar* line = picture.scanLine(row);
        for (int column = 0; column < kSize; ++column) {
            const double brightness = Brightness(column, row);
            line[3 * column] = std::clamp(int(std::lround(qRed(felt) * brightness)), 0, 255);
            line[3 * column + 1] = std::clamp(int(std::lround(qGreen(felt) * brightness)), 0, 255);
            line[3 * column + 2] = std::clamp(int(std::lround(qBlue(felt) * brightness)), 0, 255);
        }
    }
    return picture;
}
