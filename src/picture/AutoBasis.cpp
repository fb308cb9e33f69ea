/*
 * Finds a lamp's table lines in the summed column brightness of a calibration scan and refines
 * each one on the picture. FindPeaks keeps up to PeakCandidates strong local maxima. Every pair of
 * table lines set against every ordered pair of peaks gives a mapping pixel = slope * nm + offset.
 * Score rates each mapping by how many lines land on peaks and by their squared misfit. The best
 * mapping is refitted by least squares through FitCalibration, and each predicted line is then
 * refined twice with LineCentre. The result is ok only when every line refines.
 */
#include "picture/AutoBasis.h"

#include <algorithm>
#include <cmath>

#include "picture/LineSearch.h"

namespace velora::picture {

namespace {

struct Peak {
    double Pixel;
    double Height;
};

std::vector<Peak> FindPeaks(const ScanColumns& scan) {
    const std::vector<double>& y = scan.Sum;
    std::vector<Peak> peaks;
    if (y.size() < 3)
        return peaks;
    // A scan that is flat, or whose extremes do not compare (NaN), gives no peaks.
    const auto [lo, hi] = std::minmax_element(y.begin(), y.end());
    if (!(*hi > *lo))
        return peaks;
    // Example: darkest 10 and brightest 80 give a threshold of 10 + 70 / 7 = 20.
    const double threshold = *lo + (*hi - *lo) * PeakFraction;
    for (std::size_t k = 1; k + 1 < y.size(); ++k) {
        // A flat top counts once, at its first column.
        if (y[k] >= threshold && y[k] > y[k - 1] && y[k] >= y[k + 1])
            peaks.push_back({scan.Pixel[k], y[k]});
    }
    // The stable sort keeps equal heights in column order, so among equals the leftmost is kept
    // first.
    std::stable_sort(peaks.begin(), peaks.end(),
                     [](const Peak& a, const Peak& b) { return a.Height > b.Height; });
    std::vector<Peak> kept;
    for (const Peak& p : peaks) {
        // Greedy from the strongest peak down: with 100 kept, a peak at 102.5 is dropped because
        // it lies under 3 pixels away, while one at 103 is kept.
        const bool near = std::any_of(kept.begin(), kept.end(), [&](const Peak& q) {
            return std::abs(q.Pixel - p.Pixel) < PeakSeparation;
        });
        if (!near)
            kept.push_back(p);
        if (static_cast<int>(kept.size()) == PeakCandidates)
            break;
    }
    return kept;
}

struct Hypothesis {
    double Slope = 0;  // pixels per nm
    double Offset = 0;
    int Matched = 0;
    double Misfit = 0;
};

// How many table lines the mapping pixel = slope * nm + offset puts on a peak.
Hypothesis Score(double slope, double offset, const std::vector<double>& nm,
                 const std::vector<Peak>& peaks, PixelRegion scanned) {
    Hypothesis h{slope, offset, 0, 0};
    for (double l : nm) {
        const double p = slope * l + offset;
        // If any predicted line's refine window would leave the scanned columns, the whole mapping
        // is rejected as a default Hypothesis with zero matches.
        if (p < scanned.X1 + RefineHalfWidth + 1 || p > scanned.X2 - RefineHalfWidth - 1)
            return Hypothesis{};
        // The start value lies above the tolerance, so with no peak in reach the line stays
        // unmatched.
        double best = MatchTolerance + 1;
        for (const Peak& q : peaks)
            best = std::min(best, std::abs(q.Pixel - p));
        if (best <= MatchTolerance) {
            ++h.Matched;
            h.Misfit += best * best;
        }
    }
    return h;
}

bool Better(const Hypothesis& a, const Hypothesis& b) {
    // More matched lines always win, and smaller misfit breaks a tie. A zero-match result
    // therefore never replaces the default best.
    return a.Matched > b.Matched || (a.Matched == b.Matched && a.Misfit < b.Misfit);
}

// The least-squares line pixel = slope * nm + offset through the peaks nearest the prediction.
Hypothesis Refit(const Hypothesis& h, const std::vector<double>& nm,
                 const std::vector<Peak>& peaks) {
    std::vector<CalibrationLine> pairs;
    for (double l : nm) {
        const double p = h.Slope * l + h.Offset;
        const Peak* nearest = nullptr;
        for (const Peak& q : peaks) {
            if (std::abs(q.Pixel - p) <= MatchTolerance &&
                (!nearest || std::abs(q.Pixel - p) < std::abs(nearest->Pixel - p)))
                nearest = &q;
        }
        if (nearest)
            pairs.push_back({l, nearest->Pixel, 0});  // fitted as pixel against nm
    }
    const CalibrationFitResult fit = FitCalibration(pairs);
    // When fewer than two distinct wavelengths found a peak, the fit fails and the unrefined
    // mapping is used.
    if (!fit.Ok)
        return h;
    Hypothesis refined = h;
    refined.Slope = fit.A;
    refined.Offset = fit.B;
    return refined;
}

}  // namespace

LineSearchResult FindLampLines(const PixelSource& pixels, PixelRegion scanned,
                               const ScanColumns& scan, int lamp, const LampRow& table) {
    LineSearchResult result;
    result.Message = LinesNotFoundText();
    const int n = AutomaticLineCount(lamp);
    if (n < 2)
        return result;
    std::vector<double> nm;
    for (int i = 1; i <= n; ++i)
        nm.push_back(table[static_cast<std::size_t>(i)]);
    const std::vector<Peak> peaks = FindPeaks(scan);

    // Every pair of peaks taken as every pair of table lines gives a mapping; the one that puts
    // the most table lines on peaks wins. A reversed picture (red on the left) is found too.
    Hypothesis best;
    for (std::size_t i = 0; i < nm.size(); ++i) {
        for (std::size_t j = i + 1; j < nm.size(); ++j) {
            if (std::abs(nm[j] - nm[i]) < 1.0)
                continue;  // too close to fix a scale
            for (const Peak& c : peaks) {
                for (const Peak& d : peaks) {
                    // Both orders of each peak pair are tried, which gives negative slopes for a
                    // mirrored picture.
                    if (&c == &d)
                        continue;
                    // Example: peaks at 200 and 500 px for lines at 400 and 600 nm give a slope of
                    // 1.5 px/nm and an offset of 200 − 1.5·400 = −400.
                    const double slope = (d.Pixel - c.Pixel) / (nm[j] - nm[i]);
                    if (std::abs(slope) < SmallestDispersion)
                        continue;
                    const Hypothesis h = Score(slope, c.Pixel - slope * nm[i], nm, peaks, scanned);
                    if (Better(h, best))
                        best = h;
                }
            }
        }
    }
    // Example: a lamp with 5 lines needs 3 matches, and one with 8 lines needs 6.
    const int needed = std::max(3, n - 2);
    if (best.Matched < needed)
        return result;
    const Hypothesis mapping = Refit(best, nm, peaks);

    for (double l : nm) {
        double centre = mapping.Slope * l + mapping.Offset;
        LineFound found;
        // Twice: the second window sits on the centre the first one found.
        for (int pass = 0; pass < 2; ++pass) {
            // The window x−3..x+3 lets LineCentre weigh columns x−2..x+2 around the rounded
            // prediction.
            const int x = static_cast<int>(RoundEven(centre));
            found = LineCentre(
                pixels, scanned,
                {x - RefineHalfWidth - 1, x + RefineHalfWidth + 1, scanned.Y1, scanned.Y2});
            // The first line that fails ends the search, carrying that line's message and memo
            // ranges.
            if (!found.Ok) {
                result.Message = found.Message;
                result.MemoLines = found.MemoLines;
                return result;
            }
            centre = found.Centre;
        }
        result.Lines.push_back({found.Centre, l, found.Amplitude});
    }
    // The message is cleared only here, so any earlier return carries either the not-found text or
    // the refinement's warning.
    result.Ok = true;
    result.Message.clear();
    return result;
}

}  // namespace velora::picture
