// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QTableWidget;
class QWidget;

namespace nvr::planner {

struct ChartFigures;

// A table of a picture's figures, which keyboard and screen readers reach: read-only, a row
// chosen at a time, Tab passing on to the next control, every name whole.
QTableWidget* MakeFiguresTable(const QString& accessibleName, QWidget* parent);
// Fills the table, figures aligned right; `colours`, where given, are swatches of the rows'
// names (the table is then the picture's legend).
void ShowFigures(QTableWidget& table, const ChartFigures& figures, const QList<QColor>& colours);

} // namespace nvr::planner
