#pragma once
// The frequency fits drawn in red over the spectrum: the fitted line shape, or a vertical line
// at the frequency where the shape would be narrower than 50 pixels (and during a run).

#include "graph/GraphRedraw.h"

namespace velora::sound {

class SoundView;

// An overlay for GraphView::AddOverlay that draws view's fit curves; view must outlive it.
graph::OverlayPainter FitCurveOverlay(const SoundView& view);

}  // namespace velora::sound
