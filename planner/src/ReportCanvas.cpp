// SPDX-License-Identifier: MIT
#include "ReportCanvas.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPen>

namespace nvr::planner {

namespace {

// The canvas works in points, 72 to the inch; these sizes are in points and only become device
// units through Device() or m_point.
constexpr double kTextPoints = 8.0;
constexpr double kCellPadding = 2.0;
constexpr double kSwatch = 6.0;
constexpr double kParagraphGap = 2.0;

} // namespace

// m_point is device units per point, taken from the vertical logical DPI and used for both axes;
// at 1200 DPI it is 1200 / 72 ≈ 16.67. When the painter cannot begin, Active() reports false.
ReportCanvas::ReportCanvas(QPagedPaintDevice& device)
    : m_device(device), m_point(device.logicalDpiY() / 72.0) {
    m_painter.begin(&device);
    m_painter.setRenderHint(QPainter::Antialiasing);
    // Page size in points: a device 9917 units wide at 1200 DPI gives 9917 / 16.67 ≈ 595 points.
    m_width = device.width() / m_point;
    m_height = device.height() / m_point;
}

// Ending the painter here lets a job dropped halfway still close the device's output.
ReportCanvas::~ReportCanvas() {
    if (m_painter.isActive()) {
        m_painter.end();
    }
}

bool ReportCanvas::Active() const {
    return m_painter.isActive();
}

// False when the painter never began or ending it failed; afterwards the painter is inactive, so
// the destructor does nothing more.
bool ReportCanvas::Finish() {
    return m_painter.isActive() && m_painter.end();
}

QFont ReportCanvas::Font(double points, bool bold) {
    QFont font;
    font.setPointSizeF(points);
    font.setBold(bold);
    // Letters as typed, each its own glyph: a ligature ("ffi" in "Office") comes back from the PDF
    // as one sign, which searching and reading aloud do not take for its letters. Latin text needs
    // no shaping to be drawn right.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

double ReportCanvas::Width() const {
    return m_width;
}

double ReportCanvas::PageHeight() const {
    return m_height;
}

// Can go below zero when an item taller than a page was drawn on an empty page.
double ReportCanvas::Remaining() const {
    return m_height - m_y;
}

void ReportCanvas::NewPage() {
    m_device.newPage();
    m_y = 0.0;
    m_pageEmpty = true;
}

// An empty page never breaks, so an item taller than a page is drawn there and runs past its foot
// rather than starting blank page after blank page.
void ReportCanvas::MakeRoom(double height) {
    if (!m_pageEmpty && height > Remaining()) {
        NewPage();
    }
    m_pageEmpty = false;
}

void ReportCanvas::Space(double points) {
    m_y += points;
}

QRectF ReportCanvas::Device(const QRectF& points) const {
    return {points.x() * m_point, points.y() * m_point, points.width() * m_point,
            points.height() * m_point};
}

// Wraps at the width in device units inside a box too tall to cut anything off. Taking the larger
// of that and one line's height makes empty text measure one line, which RowHeight uses as a row's
// least height.
double ReportCanvas::TextHeight(const QString& text, const QFont& font, double width) {
    const QFontMetricsF metrics(font, &m_device);
    const QRectF used = metrics.boundingRect(QRectF(0, 0, width * m_point, 1e9),
                                             Qt::TextWordWrap | Qt::AlignLeft, text);
    return std::max(used.height(), metrics.height()) / m_point;
}

void ReportCanvas::DrawText(const QRectF& points, const QString& text, const QFont& font,
                            Qt::Alignment alignment) {
    m_painter.setFont(font);
    m_painter.setPen(Qt::black);
    // Word wrap is added so the drawn text breaks into the same lines TextHeight measured.
    m_painter.drawText(Device(points), static_cast<int>(alignment.toInt()) | Qt::TextWordWrap,
                       text);
}

// Levels 1 or less get 16 points, level 2 gets 12, and any other level gets 10. The space above is
// left out at the top of a page. `keep` asks for room for what follows as well, so a heading with
// keep 40 is moved to a new page rather than left alone at a page's foot.
void ReportCanvas::Heading(const QString& text, int level, double keep) {
    const double points = level <= 1 ? 16.0 : level == 2 ? 12.0 : 10.0;
    const QFont font = Font(points, true);
    if (!m_pageEmpty) {
        Space(points * 0.6);
    }
    const double height = TextHeight(text, font, m_width);
    MakeRoom(height + keep);
    DrawText(QRectF(0, m_y, m_width, height), text, font, Qt::AlignLeft | Qt::AlignTop);
    m_y += height + kParagraphGap;
}

void ReportCanvas::Paragraph(const QString& text, bool bold, double keep) {
    const QFont font = Font(kTextPoints, bold);
    const double height = TextHeight(text, font, m_width);
    MakeRoom(height + keep);
    DrawText(QRectF(0, m_y, m_width, height), text, font, Qt::AlignLeft | Qt::AlignTop);
    m_y += height + kParagraphGap;
}

// Saving and restoring the painter keeps the callback's pens, brushes and transforms from reaching
// later drawing. The callback gets its area in device units and the scale m_point.
void ReportCanvas::Picture(double height,
                           const std::function<void(QPainter&, const QRectF&, double)>& paint) {
    MakeRoom(height);
    m_painter.save();
    paint(m_painter, Device(QRectF(0, m_y, m_width, height)), m_point);
    m_painter.restore();
    m_y += height + kParagraphGap;
}

namespace {

// Rows may be ragged; the widest of the headings and every row sets the count, and cells a row
// lacks are left blank.
std::size_t ColumnsOf(const ReportTable& table) {
    std::size_t columns = static_cast<std::size_t>(table.headings.size());
    for (const QStringList& row : table.rows) {
        columns = std::max(columns, static_cast<std::size_t>(row.size()));
    }
    return columns;
}

// The last totalRows rows are totals: with 10 rows and totalRows 2, row 8 gives 8 + 2 >= 10 (a
// total) and row 7 gives 9 (not).
bool IsTotal(const ReportTable& table, std::size_t row) {
    return row + static_cast<std::size_t>(table.totalRows) >= table.rows.size();
}

} // namespace

TableColumns ReportCanvas::Columns(const ReportTable& table) {
    const std::size_t columns = ColumnsOf(table);
    TableColumns layout;
    if (columns == 0) {
        return layout;
    }
    // Room for a swatch is kept only when the table has swatches; it is added to the first column
    // after scaling, so it is never shrunk.
    layout.swatch = table.swatches.empty() ? 0.0 : kSwatch + kCellPadding;
    // Each column as wide as its widest words, the table as wide as the page: the room left over
    // shared out by width, or, where the words do not fit, each column narrowed by the same share
    // and its words broken into lines.
    const QFontMetricsF plain(Font(kTextPoints), &m_device);
    const QFontMetricsF bold(Font(kTextPoints, true), &m_device);
    std::vector<double>& widths = layout.widths;
    widths.assign(columns, 0.0);
    const auto widen = [&](const QStringList& cells, const QFontMetricsF& metrics) {
        for (qsizetype c = 0; c < cells.size(); ++c) {
            double& width = widths[static_cast<std::size_t>(c)];
            width = std::max(width, metrics.horizontalAdvance(cells[c]) / m_point);
        }
    };
    widen(table.headings, bold);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        widen(table.rows[r], IsTotal(table, r) ? bold : plain);
    }
    // Each column gets padding on both sides and one point for its borders.
    double natural = 0.0;
    for (double& width : widths) {
        width += 2 * kCellPadding + 1.0;
        natural += width;
    }
    // With no swatch, a natural width of 400 on a 595-point page gives a share of about 1.49, and
    // every column widens by that share. A natural width of 800 gives about 0.74, and words then
    // wrap in RowHeight.
    const double share = (m_width - layout.swatch) / natural;
    for (double& width : widths) {
        width *= share;
    }
    // Safe because the zero-column case returned above.
    widths.front() += layout.swatch;
    return layout;
}

double ReportCanvas::RowHeight(const QStringList& cells, const QFont& font,
                               const TableColumns& layout) {
    // An empty text gives the height of one line, so a row is never shorter than that.
    double height = TextHeight(QString(), font, m_width);
    for (qsizetype c = 0; c < cells.size() && static_cast<std::size_t>(c) < layout.widths.size();
         ++c) {
        // The first column's inner width also leaves out the swatch room; cells past the layout's
        // columns are not measured.
        const double inner = layout.widths[static_cast<std::size_t>(c)] - 2 * kCellPadding -
                             (c == 0 ? layout.swatch : 0.0);
        height = std::max(height, TextHeight(cells[c], font, inner));
    }
    return height + 2 * kCellPadding;
}

void ReportCanvas::DrawRow(const ReportTable& table, const QStringList& cells, const QFont& font,
                           const TableColumns& layout, double height, const QColor* colour) {
    // Every column's border is drawn, even where the row has fewer cells.
    const QPen border(Qt::gray, 0.5 * m_point);
    double x = 0.0;
    for (std::size_t c = 0; c < layout.widths.size(); ++c) {
        const double width = layout.widths[c];
        m_painter.setPen(border);
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(Device(QRectF(x, m_y, width, height)));
        double left = x + kCellPadding;
        if (c == 0) {
            if (colour != nullptr) {
                m_painter.setPen(Qt::NoPen);
                m_painter.setBrush(*colour);
                m_painter.drawRect(
                    Device(QRectF(left, m_y + kCellPadding + 1.0, kSwatch, kSwatch)));
            }
            left += layout.swatch;
        }
        if (c < static_cast<std::size_t>(cells.size())) {
            const bool right = c < table.rightAligned.size() && table.rightAligned[c];
            // The text box runs from after the swatch to the cell's right padding.
            DrawText(QRectF(left, m_y + kCellPadding, x + width - kCellPadding - left,
                            height - 2 * kCellPadding),
                     cells[static_cast<qsizetype>(c)], font,
                     (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        }
        x += width;
    }
    m_y += height;
}

void ReportCanvas::Table(const ReportTable& table) {
    // Lays out and paints the whole table in one call; ReportJob uses TableRows with a layout it
    // keeps, to paint a few rows per step.
    TableRows(table, Columns(table), 0, table.rows.size());
}

void ReportCanvas::TableRows(const ReportTable& table, const TableColumns& layout,
                             std::size_t first, std::size_t end) {
    if (layout.widths.empty()) {
        return;
    }
    const QFont plain = Font(kTextPoints);
    const QFont bold = Font(kTextPoints, true);
    const double headingHeight =
        table.headings.isEmpty() ? 0.0 : RowHeight(table.headings, bold, layout);
    const auto heading = [&] {
        if (!table.headings.isEmpty()) {
            DrawRow(table, table.headings, bold, layout, headingHeight, nullptr);
        }
    };
    end = std::min(end, table.rows.size());
    for (std::size_t r = first; r < end; ++r) {
        const QFont& font = IsTotal(table, r) ? bold : plain;
        const double height = RowHeight(table.rows[r], font, layout);
        // The table's first row keeps its heading on the same page. Later rows, including the
        // first row of a later step, only move to a new page when they do not fit, and the heading
        // is drawn again there.
        if (r == first && first == 0) {
            MakeRoom(headingHeight + height);
            heading();
        } else if (height > Remaining()) {
            NewPage();
            MakeRoom(headingHeight + height);
            heading();
        }
        DrawRow(table, table.rows[r], font, layout, height,
                r < table.swatches.size() ? &table.swatches[r] : nullptr);
    }
    // A table with no rows still shows its heading.
    if (table.rows.empty() && first == 0) {
        MakeRoom(headingHeight);
        heading();
    }
    // The gap after the table comes only once its last row is painted, so rows painted in later
    // steps follow on without space between them.
    if (end == table.rows.size()) {
        m_y += kParagraphGap * 2;
    }
}

} // namespace nvr::planner
