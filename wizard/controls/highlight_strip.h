#pragma once
// The highlight strips behind the first line of the Welcome and Finishing
// pages, and the sweep that paints a gradient across them.

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <vector>

namespace wizard {

// HLBack(i) with its label HLLabel(i) drawn into a surface image. The sweep
// reads and paints the surface; paintEvent only copies it to the screen.
class HighlightStrip : public QWidget {
    Q_OBJECT
  public:
    // Geometry in twips inside the page frame; the label stands at 0, 0 with
    // the given size in twips.
    HighlightStrip(QWidget* frame, const QString& objectName, float left, float top, float width,
                   float height, float labelWidth, float labelHeight, float twipp,
                   const QString& labelText, bool boldLabel);

    // The label's left, top, width and height in twips.
    float labelLeft() const { return 0.0f; }
    float labelTop() const { return 0.0f; }
    float labelWidth() const { return labelWidth_; }
    float labelHeight() const { return labelHeight_; }
    float twipp() const { return twipp_; }

    // A pixel by its position in twips from the strip's top left corner, as a
    // 24-bit colour (red + 256 green + 65536 blue); -1 outside the strip.
    int pixel(float x, float y) const;
    // Painting outside the strip does nothing. setPixel shows the pixel with
    // the next repaint; paintPixel leaves asking for the repaint to its
    // caller, so that a sweep's column asks once (markColumns) rather than
    // once per pixel.
    void setPixel(float x, float y, int colour);
    void paintPixel(float x, float y, int colour);
    // The pixel columns from x to x + width (twips) are due on the screen;
    // showDue() repaints, in one go, every column made due since it last
    // ran. A sweep gathers a frame's columns so, and draws the screen once a
    // frame rather than once a column.
    void markColumns(float x, float width);
    void showDue();

    // The same by pixel index, for a sweep that converts each position once:
    // toPixels is the conversion pixel() and paintPixel() make.
    int toPixels(float twips) const;
    int pixelAt(int px, int py) const;
    void paintPixelAt(int px, int py, int colour);
    // One column of a sweep, row by row: the pixel at px takes `colour`
    // unless it reads 0 (black), then the pixel at pxAhead takes `ahead`
    // unless it reads 0. The same as pixelAt and paintPixelAt for each, in
    // that order, without their cost per pixel.
    void sweepColumn(int px, int pxAhead, const std::vector<int>& rows, int colour, int ahead);

    // Back to the page's background with only the label's text on it. The
    // text is drawn smooth, over the surface; the surface holds what lies
    // under it, and the text's own pixels (those it covers fully) in the
    // button-text colour, which the sweep leaves alone.
    void clearSurface();
    const QImage& surface() const;
    // What the screen shows: the surface with the smooth text over it.
    QImage shown() const;
    bool surfaceMade() const { return !surface_.isNull(); }

    // Whether the strip can be seen: its page shown, the window neither
    // hidden nor minimised.
    bool isShownOnScreen() const;

    // What an unswept strip shows, for a window that draws one itself: the
    // palette it draws with under `palette` (the ground is that palette's
    // own only when it is `palette`), and its label's smooth text on a
    // transparent ground, `size` pixels at `ratio` device pixels a pixel.
    static QPalette PaletteUnder(const QPalette& palette, const QStyle& style);
    static QImage LabelText(QSize size, QSize labelSize, QFont font, bool bold, QColor ink,
                            const QString& text, qreal ratio);

  signals:
    // The strip was exposed again (its page shown, the window restored): the
    // Paint of HLBack(i). Not raised by the sweep's own repaints.
    void exposed();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void scheduleExposure();
    void deliverExposure();
    // The surface is made when it is first needed (the strip first shown),
    // so that a page not shown yet costs nothing at start-up.
    void makeSurface() const;
    QImage drawText(qreal ratio) const;
    QPalette stripPalette() const;
    void composeInto(QPainter& painter, const QRect& rect) const;

    mutable QImage surface_;
    mutable QImage mask_;   // the text at the strip's pixels, where the platform scales it
    mutable QImage shown_;  // the surface with the text over it, where not scaled
    mutable QImage text_;   // the label's smooth text on a transparent ground
    QString labelText_;
    bool bold_;
    float labelWidth_;
    float labelHeight_;
    float twipp_;
    bool exposePending_ = false;
    int dueLeft_ = 0;  // the pixel columns due on the screen; none when right < left
    int dueRight_ = -1;
};

// Timer1 and SweepHighlight. One column per timer step, so other handlers run
// between two columns and a pass takes about a second. The screen follows a
// frame at a time: the first tick that falls in a new frame (of
// kFrameMilliseconds, the display's pace) shows the columns painted since the
// last frame, its own included; the end of the sweep and a pause (a dialog
// open) show what is left.
class HighlightSweep : public QObject {
    Q_OBJECT
  public:
    // `twipp`: the window's twips per pixel, the unit of the pass's steps.
    HighlightSweep(std::array<HighlightStrip*, 2> strips, float twipp);
    // Strip i given once its page is built, which may be after the sweep's
    // start; null leaves it without one.
    void setStrip(std::size_t i, HighlightStrip* strip);

    // Timer1's interval: a one-shot arming; 0 disarms. A further arming
    // replaces the interval.
    void arm(int milliseconds);
    // HLTarget: the strip the next sweep paints, 0 or 1 (another paints none).
    // A sweep under way keeps its own.
    void setTarget(int strip) { hlTarget_ = strip; }
    int target() const { return hlTarget_; }
    int interval() const { return interval_; }
    bool sweeping() const { return sweeping_; }

    // The next step of the running sweep: the check of the column before
    // (a cleared strip restarts the pass), then one column. The column timer
    // calls it; tests call it themselves after setManualColumns(true). A
    // column stepped by hand is shown at once, unless `framed`: then the
    // steps are shown in frames as the timer's are, each step counted as one
    // tick of kColumnMilliseconds.
    void step();
    void setManualColumns(bool manual, bool framed = false);

    static constexpr int kColumnMilliseconds = 4;
    static constexpr int kFrameMilliseconds = 16;

  signals:
    void started(int strip);
    void finished();  // a sweep ended (complete, or its strip no longer shown)

  private:
    void onTimer1();
    void startPass();
    void paintColumn();
    void showFrame(HighlightStrip* strip);
    void showRest();
    void endSweep();

    std::array<QPointer<HighlightStrip>, 2> strips_;
    float twipp_;
    int hlTarget_ = 0;
    QTimer timer1_;
    QTimer columns_;
    int interval_ = 0;
    bool sweeping_ = false;
    bool manualColumns_ = false;
    bool framed_ = true;  // columns shown a frame at a time

    // The sweep's clock for its frames: the wall clock under the column
    // timer, the steps made by hand otherwise; the frame last shown.
    QElapsedTimer clock_;
    qint64 handSteps_ = 0;
    qint64 frameShown_ = -1;

    // The running sweep: its strip, W as read at its start (for the
    // colours), and the pass's columns in twips.
    int target_ = 0;
    float colourWidth_ = 0.0f;
    float passLeft_ = 0.0f;
    int x_ = 0;
    int xLast_ = 0;
    int xStep_ = 1;
    bool columnDone_ = false;  // a column was painted and awaits its check
    std::vector<int> rows_;    // the pass's rows, as pixel indices
};

}  // namespace wizard
