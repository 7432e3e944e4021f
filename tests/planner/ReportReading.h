// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// Programs the planner's tests run - nvr-estimate, and poppler's tools that read a PDF report
// back as text and pictures - with what they printed.
namespace nvr::planner::test {

struct ProgramRun {
    int status = -1; // the exit code; -1 when the program crashed or did not finish
    QByteArray out;
    QByteArray err;
};

ProgramRun RunProgram(const QString& program, const QStringList& arguments);

// The text of a PDF file as pdftotext extracts it, in reading order, a form feed after each page.
ProgramRun PdfText(const QString& pdf);

// The lines of a PDF file's text as pdftotext sets them out to keep the page's layout - a table's
// row is a line - each with its words set apart by single spaces; empty lines left out.
QStringList PdfLines(const QString& pdf);

// Where the lines of `report` first differ from `wanted` read in order (other lines may come
// between them): the wanted line not found after the one before it; empty when all are there.
QString FirstMissing(const QStringList& report, const QStringList& wanted);

// One entry of the PDF file's document information, as pdfinfo shows it ("Title", "Pages").
QString PdfInfo(const QString& pdf, const QString& entry);

// The PDF file's XMP metadata, as pdfinfo -meta prints it.
QString PdfMetadata(const QString& pdf);

// What a PDF file's catalog says about the document to a reader, as qpdf reads it: the language
// of its words (empty where none is said), and whether a viewer shows its title rather than its
// file's name; an error where the file cannot be read.
struct PdfCatalog {
    QString language;
    bool displaysTitle = false;
    QString error;
};
PdfCatalog CatalogOf(const QString& pdf);

// The pages of a PDF file as pictures, as pdftoppm draws them at `dpi` dots per inch; none when
// it fails.
QList<QImage> PdfPictures(const QString& pdf, int dpi);

// The words of an extracted text set apart by single spaces: how the lines of the page broke
// does not matter, and ligatures ("ffi") come back as their letters.
QString Words(const QByteArray& text);

} // namespace nvr::planner::test
