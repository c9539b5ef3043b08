// A stationary text that can be turned: a label whose text is drawn at an
// angle about the centre of its box.
//
// At angle 0 it is a plain QLabel and paints as one. Turned, the text is
// laid out in the box as the turned text sees it (width and height
// exchanged when it stands closer to upright than to level), with the
// label's alignment, so a left-justified text turned by 900 starts at the
// box's bottom and reads upwards.
#pragma once

#include <QLabel>

namespace tevo {

class TurnedLabel : public QLabel {
public:
    using QLabel::QLabel;
    // Tenths of a degree, anticlockwise.
    void setAngle(int tenths);
    int angle() const { return angle_; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    int angle_ = 0;
};

} // namespace tevo
