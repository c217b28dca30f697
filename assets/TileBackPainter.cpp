// Tile back: ivory paper with a faint grain, a thin inset frame and a faint
// lattice on the face; a warm rim that darkens towards the widest outline so
// the bevel reads as depth. The mesh maps 0.3..0.7 of the picture onto a face
// and 0.2..0.8 onto face and bevel; the rest never shows and repeats the rim.
#include "TileBackPainter.h"

#include "Palette.h"
#include "ValueNoise.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFaceLow = 0.3 * TileBackPainter::kSize;   // 38.4 pixels
constexpr double kFaceHigh = 0.7 * TileBackPainter::kSize;  // 89.6 pixels
constexpr double kBevel = 0.1 * TileBackPainter::kSize;     // 12.8 pixels
constexpr double kFrameInset = 3.5;                         // frame line, pixels in from the face edge
constexpr double kFrameWidth = 1.6;
constexpr double kLatticeStep = 51.2 / 6;  // six diamonds across the face

const ValueNoise kGrain(0x7113bacu);

QRgb Mix(QRgb from, QRgb to, double amount)
{
    auto channel = [amount](int a, int b) { return int(std::lround(a + (b - a) * amount)); };
    return qRgb(channel(qRed(from), qRed(to)), channel(qGreen(from), qGreen(to)), channel(qBlue(from), qBlue(to)));
}

QRgb Brighten(QRgb colour, double offset)
{
    auto channel = [offset](int value) { return std::clamp(int(std::lround(value + offset)), 0, 255); };
    return qRgb(channel(qRed(colour)), channel(qGreen(colour)), channel(qBlue(colour)));
}

/// Coverage (0..1) of a line of `width` pixels centred at distance 0.
double LineCoverage(double distance, double width)
{
    return std::clamp(width / 2 + 0.5 - std::abs(distance), 0.0, 1.0);
}

}  // namespace

QRgb TileBackPainter::Rim(double distanceOutside)
{
    const double depth = std::min(distanceOutside / kBevel, 1.0);
    // A rounded profile: light where the bevel leaves the face, falling off
    // faster towards the outline, as a softly rounded edge would.
    return Mix(Palette::kTileRimInner, Palette::kTileRimOuter, std::pow(depth, 1.3));
}

QRgb TileBackPainter::Face(double x, double y)
{
    const double fromEdge = std::min({x - kFaceLow, kFaceHigh - x, y - kFaceLow, kFaceHigh - y});
    const double frame = LineCoverage(fromEdge - kFrameInset, kFrameWidth);

    // Diagonal lattice centred on the face: symmetric left to right, so the
    // mirrored face-down side looks the same.
    const double u = (x - 64) / kLatticeStep, v = (y - 64) / kLatticeStep;
    const double toDiagonal =
        std::min(std::abs(u + v - 2 * std::round((u + v) / 2)), std::abs(u - v - 2 * std::round((u - v) / 2)));
    const double lattice =
        fromEdge > kFrameInset + 2.5 ? LineCoverage(toDiagonal * kLatticeStep / 1.414, 1.0) * 0.55 : 0.0;
    const QRgb inked = Mix(Palette::kTilePaper, Palette::kTilePaperShade, std::max(frame, lattice));
    return Brighten(inked, 2.0 * kGrain.At(int(x), int(y)));
}

QImage TileBackPainter::Paint()
{
    QImage picture(kSize, kSize, QImage::Format_RGB888);
    for (int row = 0; row < kSize; ++row) {
        uchar* line = picture.scanLine(row);
        for (int column = 0; column < kSize; ++column) {
            const double x = column + 0.5, y = row + 0.5;
            const double dx = std::max({kFaceLow - x, x - kFaceHigh, 0.0});
            const double dy = std::max({kFaceLow - y, y - kFaceHigh, 0.0});
            const double outside = std::hypot(dx, dy);
            const QRgb colour = outside > 0 ? Rim(outside) : Face(x, y);
            line[3 * column] = qRed(colour);
            line[3 * column + 1] = qGreen(colour);
            line[3 * column + 2] = qBlue(colour);
        }
    }
    return picture;
}
