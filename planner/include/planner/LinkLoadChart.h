// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include <QColor>
#include <QString>
#include <QWidget>

#include "plan/NetworkReport.h"

namespace nvr::planner {

// Each link's load as a bar against its capacity, its utilisation limit marked across the bar,
// and the figures in words above it; a load over the limit is drawn in the fault colour and says
// so. Painted from the palette: words at a contrast of 4.5:1 or more, bars and the mark 3:1.
class LinkLoadChart : public QWidget {
    Q_OBJECT

public:
    explicit LinkLoadChart(QWidget* parent = nullptr);

    void SetLinks(std::vector<plan::LinkLoad> links);
    // The words above the bar of each link, as drawn.
    QStringList Captions() const;

    // The colours drawn with, for the palette the chart has now.
    QColor TextColour() const;
    QColor LoadColour(bool over) const;
    QColor LimitColour() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int RowHeight() const;

    std::vector<plan::LinkLoad> m_links;
};

// "Hall: 712.500 Mbit/s of 1 Gbit/s, more than the 700.000 Mbit/s allowed": a link's caption.
QString LinkCaption(const plan::LinkLoad& link);

} // namespace nvr::planner
