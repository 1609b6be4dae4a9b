// A label with a single-line border, its text close inside it.
#pragma once

#include <QLabel>

// The border is drawn by the label itself: a framed QLabel indents its text by half an "x" at
// its aligned edges (so top-aligned text moves down too) and keeps the frame's width in its
// contents margins, which leaves no room for a side margin of its own. Four rows of a hand
// fill the inside of their label exactly, so the text begins right below the top line.
class BoxLabel : public QLabel {
public:
    explicit BoxLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
