#pragma once
// The wizard window's first frame, drawn by the window itself: the banner,
// the Welcome page in its frame, the rule and Back / Next / Cancel, as the
// controls draw them once they exist, pixel for pixel. Making, polishing and
// showing a dozen child widgets is most of what stands between a bare window
// and the wizard's first frame; the window builds them once that frame is
// out.

#include <QPixmap>

class QPainter;
class QWidget;

namespace wizard {

// `window` is the wizard window, without its controls yet; `banner` the side
// banner's picture as its label shows it. Next is drawn with the focus when
// the window is the active one, as it takes the focus then.
void PaintFirstFrame(QPainter& painter, const QWidget& window, float twipp, const QPixmap& banner);

}  // namespace wizard
