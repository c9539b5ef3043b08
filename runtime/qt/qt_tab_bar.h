// A sheet whose tab captions may each have a font of their own (a procedure
// sets a tab's font style to show the tab in front in bold).
//
// Invariants: while no caption has a font of its own the bar paints as a
// plain QTabBar; a caption with one is measured and drawn in it, so a bold
// caption is never cut. Tabs are measured as a plain QTabBar does, unless
// the captions would not all fit the sheet's width: then they share out
// the shortfall from their padding, none narrower than its text and
// kLeastMargin pixels, so a sheet laid out for narrower tabs than this
// style's shows every caption whole without scroll buttons.
#pragma once

#include <QTabBar>
#include <QTabWidget>

#include <optional>

namespace tevo {

class CaptionTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;
    // Tab `index` drawn in `font`; none: in the bar's own.
    void setCaptionFont(int index, const std::optional<QFont> &font);
    QFont captionFont(int index) const;

    // The least a tab is narrowed to: its caption and this margin.
    static constexpr int kLeastMargin = 8;

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent *e) override;

private:
    bool anyOwnFont() const;
    QSize ownSizeHint(int index) const;
    int leastWidth(int index) const;
};

class SheetWidget : public QTabWidget {
public:
    explicit SheetWidget(QWidget *parent = nullptr);
    CaptionTabBar *captions() const { return bar_; }

private:
    CaptionTabBar *bar_;
};

} // namespace tevo
