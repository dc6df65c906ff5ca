#pragma once
// The wizard window's first frame, drawn by the window itself: the banner,
// the Welcome page in its frame, the rule and Back / Next / Cancel, as the
// controls draw them once they exist, pixel for pixel. Making, polishing and
// showing a dozen child widgets is most of what stands between a bare window
// and the wizard's first frame; the window builds them once that frame is
// out.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <thread>
#include <vector>

class QPainter;
class QWidget;

namespace wizard {

// The Welcome page's labels, most of the first frame's text, drawn ahead on
// a thread of their own while the window is made and shown. Each is drawn
// as its label draws it, over the window's face; the frame takes them where
// that face and the labels' colours are still the ones drawn with.
class FirstFrameLabels {
  public:
    // After the application's font and style are set; `twipp` the window's.
    explicit FirstFrameLabels(float twipp);
    ~FirstFrameLabels();
    FirstFrameLabels(const FirstFrameLabels&) = delete;
    FirstFrameLabels& operator=(const FirstFrameLabels&) = delete;

    // Once drawn: the greeting, then the note's heading and the note; none
    // where the face is not one colour.
    const std::vector<QImage>& images();
    QColor ground() const { return ground_; }
    QColor ink() const { return ink_; }

  private:
    QColor ground_;
    QColor ink_;
    std::vector<QImage> images_;
    std::thread thread_;
};

// `window` is the wizard window, without its controls yet; `banner` the side
// banner's picture as its label shows it. Next is drawn with the focus when
// the window is the active one, as it takes the focus then.
// `labels`, when given, are the page's labels drawn ahead.
void PaintFirstFrame(QPainter& painter, const QWidget& window, float twipp, const QPixmap& banner,
                     FirstFrameLabels* labels = nullptr);

}  // namespace wizard
