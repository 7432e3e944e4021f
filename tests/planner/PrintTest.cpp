// SPDX-License-Identifier: MIT
// Printing the report as a user does: Ctrl+P or File > Print, the print dialog, printing to a PDF
// file chosen in the dialog's own fields. The printed file is read back with pdftotext and holds
// the plan's figures worked out by hand, says word for word what the exported PDF report says,
// follows a paper turned in the dialog, and a cancelled dialog prints nothing.

#include <functional>
#include <ostream>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "planner/PlanDocument.h"
#include "planner/PlannerWindow.h"
#include "tests/planner/DialogDriving.h"
#include "tests/planner/PlanFixtures.h"
#include "tests/planner/ReportReading.h"

namespace {

using nvr::planner::PlannerWindow;
using namespace nvr::planner::test;

// Two recorders of cameras, each recording 24 hours a day, whose figures are worked out by hand
// below from the bit-rate tables: KB per hour = kbit/s x 450 (+ 28800 with audio), MB = KB / 1024,
// GB = KB / 1024 / 1024, Mbit/s = (kbit/s + 64 with audio) / 1000; hours until full = the usable
// MB / MB per hour. Figures are rounded to two places, a half up.
const QByteArray kHarbourPlan = R"({"version": 1, "recorders": [
  {"name": "Office", "channels": 8, "disk": "2 TB", "cameras": [
    {"name": "Door", "resolution": "1920x1080", "quality": "Highest", "frame-rate": 30},
    {"name": "Yard", "resolution": "1280x720", "quality": "Highest", "frame-rate": 30}]},
  {"name": "Depot", "channels": 4, "disk": "500", "cameras": [
    {"name": "Gate", "resolution": "640x352", "quality": "Lowest", "frame-rate": 15,
     "audio": false}]}]})";

// The report's lines for that plan, in order, as a reader sees them on the printed pages.
QStringList HarbourReport() {
    return {
        "Recording storage plan: harbour",
        "Date: " + QDate::currentDate().toString(Qt::ISODate),
        "Office",
        "8 channels, 2 cameras",
        // Door: 9600 kbit/s with audio, 4 348 800 KB per hour, 9.664 Mbit/s.
        "Door on 1920x1080 Highest 30 on 24 " + kFullHdHighestMBPerHour + " " +
            kFullHdHighestGBPerDay + " 9.664",
        // Yard: 4500 kbit/s with audio, 2 053 800 KB per hour: 47.0078 GB per day.
        "Yard on 1280x720 Highest 30 on 24 " + kHdMBPerHour + " 47.01 4.564",
        // 6 402 600 KB per hour: 6252.539 MB, 146.544 GB per day.
        "Total 6252.54 146.54 14.228",
        // 2 TB is 2 x 10^12 bytes, 1862.65 GB of 1024^3 bytes, 1.82 TiB; the reserve, 0.2 % and
        // 5 GB, is 9 368 709 120 bytes = 8.73 GB, leaving 1 898 413 whole MB: 303.62 hours,
        // 12.65 days.
        "Storage: 1 x 2 TB, single/JBOD",
        "Raw 1862.65 GB; usable 1862.65 GB = 2.00 TB = 1.82 TiB; reserve 8.73 GB; recordable "
        "1853.92 GB",
        "Until full: 303.62 Hour (12.65 Day)",
        "Depot",
        "4 channels, 1 camera",
        // Gate: 1024 kbit/s without audio, 460 800 KB per hour: 450 MB, 10.546875 GB per day.
        "Gate on 640x352 Lowest 15 off 24 450.00 10.55 1.024",
        "Total 450.00 10.55 1.024",
        // 500 GB is 5 x 10^11 bytes, 465.66 GB, 0.45 TiB; the reserve, 10^9 bytes and 5 GB, is
        // 5.93 GB, leaving 470 763 whole MB: 1046.14 hours, 43.59 days.
        "Storage: 1 x 500 GB, single/JBOD",
        "Raw 465.66 GB; usable 465.66 GB = 0.50 TB = 0.45 TiB; reserve 5.93 GB; recordable "
        "459.73 GB",
        "Until full: 1046.14 Hour (43.59 Day)",
        "Whole plan",
        // 6 863 400 KB per hour: 6702.539 MB, 157.091 GB per day; 2.5 x 10^12 bytes usable.
        "6702.54 MB per hour, 157.09 GB per day, 15.252 Mbit/s; usable 2328.31 GB, recordable "
        "2313.65 GB",
        "Units",
    };
}

const QString kPrintToFile = QStringLiteral("Print to File (PDF)");

void WithPrintDialog(const std::function<void()>& open,
                     const std::function<void(QPrintDialog&)>& use) {
    WithDialog(open, [&](QDialog& dialog) {
        auto* print = qobject_cast<QPrintDialog*>(&dialog);
        ASSERT_NE(print, nullptr) << "another window asks first: "
                                  << dialog.windowTitle().toStdString();
        use(*print);
    });
}

// In the dialog, as a user: the printer list set to printing to a file, the file's name typed in.
void ChooseFile(QPrintDialog& dialog, const QString& path) {
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_NE(printers, nullptr);
    printers->setFocus();
    while (printers->currentText() != kPrintToFile) {
        const QString before = printers->currentText();
        QTest::keyClick(printers, Qt::Key_Down);
        ASSERT_NE(printers->currentText(), before) << "printing to a file is not offered";
    }
    auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->isEnabled());
    QTest::mouseClick(file, Qt::LeftButton);
    QTest::keyClick(file, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(file, path);
    ASSERT_EQ(file->text(), path);
}

// One of the dialog's buttons by the words on it.
QAbstractButton* Button(QDialog& dialog, const QString& words) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && QString(button->text()).remove('&') == words) {
            return button;
        }
    }
    return nullptr;
}

class PrintTest : public testing::Test {
protected:
    PlannerWindow window;
    QTemporaryDir folder;
    QString planFile;

    void SetUp() override {
        QCoreApplication::setOrganizationName(QStringLiteral("nvr-planner-tests"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStringLiteral(NVR_TEST_SETTINGS_DIR));
        ASSERT_TRUE(folder.isValid());
        planFile = folder.filePath("harbour.json");
        ASSERT_TRUE(WriteText(planFile, kHarbourPlan));
        ASSERT_TRUE(window.OpenFile(planFile));
        window.resize(1200, 900);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &window; }))
            << "the window is not the active one";
    }
    void TearDown() override { window.Document().UndoStack().setClean(); }

    // Ctrl+P, pressed where the keyboard is in the window. After a dialog closed, the window
    // manager gives the window the keyboard again; the offscreen platform has none, so the test
    // does.
    void PressCtrlP() {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &window; }))
            << "the window is not the active one";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    }

    // Prints through Ctrl+P and the dialog, accepted with Enter in the file's field.
    void PrintWithCtrlP(const QString& path) {
        WithPrintDialog([this] { PressCtrlP(); },
                        [&](QPrintDialog& dialog) {
                            ChooseFile(dialog, path);
                            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                            EXPECT_FALSE(dialog.isVisible()) << "Enter did not print";
                        });
    }
};

TEST_F(PrintTest, CtrlPPrintsTheWholeReportToTheFileChosenInTheDialog) {
    const QString printed = folder.filePath("printed.pdf");
    PrintWithCtrlP(printed);
    ASSERT_TRUE(QFile::exists(printed));

    const QStringList lines = PdfLines(printed);
    EXPECT_EQ(FirstMissing(lines, HarbourReport()).toStdString(), "")
        << "the printed report reads:\n"
        << lines.join('\n').toStdString();
    const ProgramRun text = PdfText(printed);
    ASSERT_EQ(text.status, 0) << text.err.toStdString();
    const QString words = Words(text.out);
    for (const char* units :
         {"1 MB = 1024 KB, 1 GB = 1024 x 1024 KB", "a disk of N TB holds N x 10^12 bytes",
          "TiB = 1024^4 bytes", "1 Mbit = 1000 kbit", "Audio adds 64 kbit/s"}) {
        EXPECT_TRUE(words.contains(units)) << "missing from the report: " << units;
    }
    // The job carries the plan's name, as the printer's queue shows it.
    EXPECT_EQ(PdfInfo(printed, "Title").toStdString(), "harbour");
    // Printing is no edit.
    EXPECT_FALSE(window.Document().IsModified());
    EXPECT_EQ(window.Document().UndoStack().count(), 0);
}

// File > Print through the keyboard, the dialog's Print button clicked: the printed pages say word
// for word, page for page, what the exported PDF report says - both come from one report, and the
// printer is set up as the PDF file is.
TEST_F(PrintTest, FileMenuPrintSaysWhatTheExportedReportSays) {
    const QString printed = folder.filePath("printed.pdf");
    WithPrintDialog(
        [this] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr) << "Alt+F opened no menu";
            ASSERT_EQ(menu, window.menuBar()->actions().constFirst()->menu());
            QTest::keyClick(menu, Qt::Key_P);
        },
        [&](QPrintDialog& dialog) {
            ChooseFile(dialog, printed);
            QAbstractButton* print = Button(dialog, "Print");
            ASSERT_NE(print, nullptr);
            QTest::mouseClick(print, Qt::LeftButton);
        });
    ASSERT_TRUE(QFile::exists(printed));
    const QString exported = folder.filePath("exported.pdf");
    ASSERT_TRUE(window.ExportPdf(exported));

    const ProgramRun printedText = PdfText(printed);
    const ProgramRun exportedText = PdfText(exported);
    ASSERT_EQ(printedText.status, 0) << printedText.err.toStdString();
    ASSERT_EQ(exportedText.status, 0) << exportedText.err.toStdString();
    // The whole report, not an empty page that would equal another.
    EXPECT_EQ(FirstMissing(PdfLines(printed), HarbourReport()).toStdString(), "");
    EXPECT_EQ(printedText.out.toStdString(), exportedText.out.toStdString());
    EXPECT_EQ(PdfLines(printed).join('\n').toStdString(),
              PdfLines(exported).join('\n').toStdString());
    for (const char* entry : {"Title", "Pages", "Page size"}) {
        EXPECT_EQ(PdfInfo(printed, entry).toStdString(), PdfInfo(exported, entry).toStdString())
            << entry;
    }
    // And the pages look alike, pictures and all.
    const QList<QImage> printedPages = PdfPictures(printed, 30);
    const QList<QImage> exportedPages = PdfPictures(exported, 30);
    ASSERT_FALSE(printedPages.isEmpty());
    ASSERT_EQ(printedPages.size(), exportedPages.size());
    for (qsizetype page = 0; page < printedPages.size(); ++page) {
        EXPECT_TRUE(printedPages[page] == exportedPages[page]) << "page " << page + 1;
    }
}

// The dialog offers the report's margins, and a paper turned there in the printer's properties gets
// the whole report laid out across it.
TEST_F(PrintTest, APaperTurnedInTheDialogGetsTheWholeReportAcrossIt) {
    const QString printed = folder.filePath("printed.pdf");
    WithPrintDialog([this] { PressCtrlP(); },
                    [&](QPrintDialog& dialog) {
                        ChooseFile(dialog, printed);
                        QAbstractButton* properties = Button(dialog, "Properties");
                        ASSERT_NE(properties, nullptr);
                        WithDialog(
                            [&] { QTest::mouseClick(properties, Qt::LeftButton); },
                            [](QDialog& page) {
                                auto* unit = page.findChild<QComboBox*>("unitCombo");
                                ASSERT_NE(unit, nullptr);
                                EXPECT_EQ(unit->currentText().toStdString(), "Millimeters (mm)");
                                for (const char* side :
                                     {"topMargin", "leftMargin", "rightMargin", "bottomMargin"}) {
                                    auto* margin = page.findChild<QDoubleSpinBox*>(side);
                                    ASSERT_NE(margin, nullptr) << side;
                                    EXPECT_EQ(margin->value(), 15.0) << side;
                                }
                                QAbstractButton* across = Button(page, "Landscape");
                                ASSERT_NE(across, nullptr);
                                across->setFocus();
                                QTest::keyClick(across, Qt::Key_Space);
                                ASSERT_TRUE(across->isChecked());
                                QAbstractButton* ok = Button(page, "OK");
                                ASSERT_NE(ok, nullptr);
                                QTest::mouseClick(ok, Qt::LeftButton);
                            });
                        QAbstractButton* print = Button(dialog, "Print");
                        ASSERT_NE(print, nullptr);
                        QTest::mouseClick(print, Qt::LeftButton);
                    });
    ASSERT_TRUE(QFile::exists(printed));
    EXPECT_EQ(PdfInfo(printed, "Page size").toStdString(), "842 x 595 pts (A4)");
    const QList<QImage> pages = PdfPictures(printed, 20);
    ASSERT_FALSE(pages.isEmpty());
    for (const QImage& page : pages) {
        EXPECT_GT(page.width(), page.height());
    }
    EXPECT_EQ(FirstMissing(PdfLines(printed), HarbourReport()).toStdString(), "");
}

// Printing stopped with the Cancel button of its progress: the file printed to is removed, not
// left half written, and the window says so.
TEST_F(PrintTest, PrintingCancelledInItsProgressLeavesNoFileAndSaysSo) {
    nvr::plan::Plan plan;
    for (int i = 0; i < 60; ++i) {
        plan.recorders.push_back(nvr::planner::PlanDocument::NewRecorder(8));
    }
    window.Document().Reset(plan, QString());
    // The window shows the new plan first, as it would before a user could print it.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QString printed = folder.filePath("printed.pdf");
    const CancelWhenShown cancel;
    PrintWithCtrlP(printed);
    EXPECT_TRUE(cancel.cancelled) << "no progress was shown to cancel";
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).join(' ').toStdString(), "harbour.json");
    EXPECT_EQ(window.statusBar()->currentMessage().toStdString(), "Printing cancelled.");
}

// Qt's complaints about painting while it lives. Without a printer, a report printed despite a
// cancelled dialog leaves no file - the dialog hands the printer no file then - only Qt's word that
// the printer had nowhere to print.
class PaintingComplaints {
public:
    PaintingComplaints() { Previous() = qInstallMessageHandler(&Record); }
    ~PaintingComplaints() { qInstallMessageHandler(Previous()); }
    PaintingComplaints(const PaintingComplaints&) = delete;
    PaintingComplaints& operator=(const PaintingComplaints&) = delete;

    static QStringList& Heard() {
        static QStringList heard;
        return heard;
    }

private:
    static QtMessageHandler& Previous() {
        static QtMessageHandler previous = nullptr;
        return previous;
    }
    static void Record(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message.startsWith(QLatin1String("QPainter")) ||
            message.startsWith(QLatin1String("QPrinter"))) {
            Heard() << message;
        }
        if (Previous() != nullptr) {
            Previous()(type, context, message);
        }
    }
};

// The ways to leave the dialog without printing, each after a file was chosen in it.
struct Cancel {
    const char* how;
    std::function<void(QPrintDialog&)> leave;
};

void PrintTo(const Cancel& cancel, std::ostream* out) {
    *out << cancel.how;
}

class CancelledPrintTest : public PrintTest, public testing::WithParamInterface<Cancel> {};

TEST_P(CancelledPrintTest, PrintsNothingAndChangesNothing) {
    const nvr::plan::Plan before = window.Document().Plan();
    const QString title = window.windowTitle();
    const QString printed = folder.filePath("printed.pdf");
    {
        const PaintingComplaints complaints;
        PaintingComplaints::Heard().clear();
        WithPrintDialog([this] { PressCtrlP(); },
                        [&](QPrintDialog& dialog) {
                            ChooseFile(dialog, printed);
                            GetParam().leave(dialog);
                            EXPECT_FALSE(dialog.isVisible()) << "the dialog stays open";
                        });
        EXPECT_EQ(PaintingComplaints::Heard().join('\n').toStdString(), "")
            << "something was printed";
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).join(' ').toStdString(), "harbour.json");
    EXPECT_TRUE(window.Document().Plan() == before);
    EXPECT_FALSE(window.Document().IsModified());
    EXPECT_EQ(window.Document().UndoStack().count(), 0);
    EXPECT_EQ(window.windowTitle().toStdString(), title.toStdString());
    // The window is the user's again: the next Ctrl+P prints.
    PrintWithCtrlP(printed);
    EXPECT_EQ(FirstMissing(PdfLines(printed), HarbourReport()).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CancelledPrintTest,
    testing::Values(Cancel{"Escape",
                           [](QPrintDialog&) {
                               QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                           }},
                    Cancel{"CancelButton",
                           [](QPrintDialog& dialog) {
                               QAbstractButton* cancel = Button(dialog, "Cancel");
                               ASSERT_NE(cancel, nullptr);
                               QTest::mouseClick(cancel, Qt::LeftButton);
                           }}),
    [](const testing::TestParamInfo<Cancel>& row) { return std::string(row.param.how); });

} // namespace
