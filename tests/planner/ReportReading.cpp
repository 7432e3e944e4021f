// SPDX-License-Identifier: MIT
#include "tests/planner/ReportReading.h"

#include <exception>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

namespace nvr::planner::test {

// Waits at most 60 seconds. A program that cannot start or runs longer returns only the error
// text, with status left at -1 and no output. Qt's QProcess destructor then kills a process that
// is still running.
ProgramRun RunProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    ProgramRun run;
    if (!process.waitForFinished(60000)) {
        run.err = "did not finish: " + process.errorString().toUtf8();
        return run;
    }
    // An exit code means something only after a normal exit, so a crash gives -1, like the
    // default.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

ProgramRun PdfText(const QString& pdf) {
    // The output file "-" makes pdftotext write to standard output, which is returned in out.
    return RunProgram(QStringLiteral(NVR_PDFTOTEXT), {pdf, QStringLiteral("-")});
}

QStringList PdfLines(const QString& pdf) {
    const ProgramRun text = RunProgram(QStringLiteral(NVR_PDFTOTEXT),
                                       {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (text.status != 0) {
        // A failure becomes one line that holds the reason, so a FirstMissing check fails and the
        // printed report shows why.
        return {QStringLiteral("<pdftotext failed: %1>").arg(QString::fromUtf8(text.err))};
    }
    QStringList lines;
    for (const QByteArray& line : text.out.split('\n')) {
        // The -layout option pads columns with runs of spaces. Words collapses them, so "North A
        // core   12" becomes "North A core 12". Blank lines are dropped.
        if (const QString words = Words(line); !words.isEmpty()) {
            lines << words;
        }
    }
    return lines;
}

QString FirstMissing(const QStringList& report, const QStringList& wanted) {
    qsizetype at = 0;
    for (const QString& line : wanted) {
        // Each search starts one past the previous match, so wanted lines must match whole,
        // distinct report lines in order. For report {a, x, b}, wanted {a, b} gives empty, but
        // wanted {b, a} gives "a". An empty wanted list gives empty.
        at = report.indexOf(line, at);
        if (at < 0) {
            return line;
        }
        ++at;
    }
    return {};
}

QString PdfMetadata(const QString& pdf) {
    const ProgramRun info = RunProgram(QStringLiteral(NVR_PDFINFO), {QStringLiteral("-meta"), pdf});
    return info.status == 0
               ? QString::fromUtf8(info.out)
               : QStringLiteral("<pdfinfo failed: %1>").arg(QString::fromUtf8(info.err));
}

QString PdfInfo(const QString& pdf, const QString& entry) {
    const ProgramRun info = RunProgram(QStringLiteral(NVR_PDFINFO), {pdf});
    if (info.status != 0) {
        return QStringLiteral("<pdfinfo failed: %1>").arg(QString::fromUtf8(info.err));
    }
    // The colon keeps "Title" from matching a longer entry name. The first match wins, and
    // trimming drops the padding, so "Pages:          3" gives "3".
    const QString prefix = entry + QLatin1Char(':');
    for (const QString& line : QString::fromUtf8(info.out).split(QLatin1Char('\n'))) {
        if (line.startsWith(prefix)) {
            return line.mid(prefix.size()).trimmed();
        }
    }
    return QStringLiteral("<no %1>").arg(entry);
}

PdfCatalog CatalogOf(const QString& pdf) {
    PdfCatalog catalog;
    // qpdf reports an unreadable file by throwing. The message lands in error, with language empty
    // and displaysTitle false.
    try {
        QPDF file;
        file.processFile(QFile::encodeName(pdf).constData());
        QPDFObjectHandle root = file.getRoot();
        if (QPDFObjectHandle language = root.getKey("/Lang"); language.isString()) {
            catalog.language = QString::fromStdString(language.getUTF8Value());
        }
        if (QPDFObjectHandle viewer = root.getKey("/ViewerPreferences"); viewer.isDictionary()) {
            QPDFObjectHandle title = viewer.getKey("/DisplayDocTitle");
            // An entry that is missing or not a boolean counts as false.
            catalog.displaysTitle = title.isBool() && title.getBoolValue();
        }
    } catch (const std::exception& error) {
        catalog.error = QString::fromUtf8(error.what());
    }
    return catalog;
}

QList<QImage> PdfPictures(const QString& pdf, int dpi) {
    QTemporaryDir folder;
    const ProgramRun run =
        RunProgram(QStringLiteral(NVR_PDFTOPPM),
                   {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), pdf,
                    folder.filePath(QStringLiteral("page"))});
    QList<QImage> pages;
    // No folder or a failed run gives an empty list. QImage reads each file at once, so the
    // pictures outlive the folder, which is deleted on return.
    if (!folder.isValid() || run.status != 0) {
        return pages;
    }
    // pdftoppm numbers the pages with as many digits as the last one needs, so they sort by name.
    for (const QString& name :
         QDir(folder.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name)) {
        pages << QImage(folder.filePath(name));
    }
    return pages;
}

QString Words(const QByteArray& text) {
    // NFKC turns ligature characters into plain letters. simplified() trims and collapses
    // newlines, form feeds and space runs into single spaces.
    return QString::fromUtf8(text).normalized(QString::NormalizationForm_KC).simplified();
}

} // namespace nvr::planner::test
