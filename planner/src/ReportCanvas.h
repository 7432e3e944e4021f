// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <vector>

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;

namespace nvr::planner {

// A table of words for the report: a heading row, then its rows; the last `totalRows` rows are
// set in bold. A row may open with a colour's square (a chart's legend).
struct ReportTable {
    QStringList headings;
    std::vector<QStringList> rows;
    std::vector<bool> rightAligned; // by column; a missing entry is left-aligned
    int totalRows = 0;
    std::vector<QColor> swatches; // by row; none: no squares
};

// The widths of a table's columns in points, the first with room for its colour squares.
struct TableColumns {
    std::vector<double> widths;
    double swatch = 0.0;
};

// Paints the report's pages one after another onto a PDF writer or a printer, from the top of the
// first page down: headings, paragraphs, tables and pictures, each starting a new page where it
// does not fit. Lengths are in points (1/72 inch) whatever the device's resolution, so that a
// printer and a PDF file get the same pages. Only the page being painted is held.
class ReportCanvas {
public:
    explicit ReportCanvas(QPagedPaintDevice& device);
    ~ReportCanvas();
    ReportCanvas(const ReportCanvas&) = delete;
    ReportCanvas& operator=(const ReportCanvas&) = delete;

    // False when the device could not be painted on (a file that cannot be written).
    bool Active() const;
    // Ends the last page; returns false when the device failed.
    bool Finish();

    // Heading levels 1 (the title) to 3; on the next page unless `keep` points below it fit on
    // this one too, so that it does not stand alone at a page's foot.
    void Heading(const QString& text, int level, double keep = 30.0);
    // A paragraph, broken into lines at the page's width; on the next page unless `keep` points
    // below it fit on this one too (for what it introduces).
    void Paragraph(const QString& text, bool bold = false, double keep = 0.0);
    void Table(const ReportTable& table);
    // A long table a few rows at a time: rows [first, end) in the columns Columns gave; the heading
    // row before the first row and on every page the table goes on to.
    TableColumns Columns(const ReportTable& table);
    void TableRows(const ReportTable& table, const TableColumns& layout, std::size_t first,
                   std::size_t end);
    // A picture `height` points tall across the page's width, on a new page if it does not fit on
    // this one. `paint` gets the painter, the picture's rect in the device's units and the size of
    // a point in them.
    void Picture(double height,
                 const std::function<void(QPainter&, const QRectF&, double point)>& paint);
    void Space(double points);
    void NewPage();

    double Width() const;     // of the printable area, in points
    double Remaining() const; // below the current position on this page, in points
    double PageHeight() const;
    // The height in points that `text` takes in `width` points, its lines broken at words.
    double TextHeight(const QString& text, const QFont& font, double width);
    // The report's text font at this size: each letter its own glyph, as typed.
    static QFont Font(double points, bool bold = false);

private:
    // Starts a new page unless `height` points fit below the current position; false when the
    // page is empty already.
    void MakeRoom(double height);
    // Draws `text` in the rect given in points.
    void DrawText(const QRectF& points, const QString& text, const QFont& font,
                  Qt::Alignment alignment);
    QRectF Device(const QRectF& points) const;
    double RowHeight(const QStringList& cells, const QFont& font, const TableColumns& layout);
    void DrawRow(const ReportTable& table, const QStringList& cells, const QFont& font,
                 const TableColumns& layout, double height, const QColor* colour);

    QPagedPaintDevice& m_device;
    QPainter m_painter;
    double m_point = 1.0;  // a point in the device's units
    double m_y = 0.0;      // the position on the page, in points from its top
    double m_height = 0.0; // of the printable area, in points
    double m_width = 0.0;
    bool m_pageEmpty = true;
};

} // namespace nvr::planner
