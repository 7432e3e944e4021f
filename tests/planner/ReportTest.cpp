// SPDX-License-Identifier: MIT
// The PDF report as a reader finds it, read back with pdftotext: the campus example's first page
// with the project, its network page and its bill of materials with figures worked out by hand;
// every camera named in full in the pie's legend and every recorder in full beside its bar; and a
// report cancelled in its progress dialog, which leaves no file behind and says so.

#include <ostream>

#include <QApplication>
#include <QDir>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "plan/ModelFactors.h"
#include "planner/PlanDocument.h"
#include "planner/PlannerWindow.h"
#include "tests/planner/DialogDriving.h"
#include "tests/planner/PlanFixtures.h"
#include "tests/planner/ReportReading.h"
#include "tests/planner/ShownWindow.h"

namespace {

using nvr::planner::PlanDocument;
using nvr::planner::PlannerWindow;
using namespace nvr::planner::test;

const QString kCampus = QStringLiteral(NVR_SOURCE_DIR "/docs/examples/campus.json");

class ReportTest : public ShownWindow {
protected:
    QTemporaryDir folder;

    void SetUp() override {
        ShownWindow::SetUp();
        ASSERT_TRUE(folder.isValid());
    }

    // The report of the plan in the window, as lines laid out as on its pages.
    QStringList ReportLines(const QString& name) {
        const QString pdf = folder.filePath(name);
        EXPECT_TRUE(window.ExportPdf(pdf));
        return PdfLines(pdf);
    }
};

// The campus: one recorder of 28 cameras (27 of main 6144 + audio 64 + second stream 768 kbit/s
// peak = 6.976 Mbit/s; the playing field 12288 + 64 + 768 = 13.12 Mbit/s), three switches, an
// uplink, four places watching, prices in EUR. Load = (recording + viewing) x 1.15; a link may
// carry 70 % of its capacity.
TEST_F(ReportTest, TheCampusReportHasTheProjectTheNetworkAndTheBillOfMaterials) {
    ASSERT_TRUE(window.OpenFile(kCampus));
    const QStringList lines = ReportLines(QStringLiteral("campus.pdf"));
    // Kept beside the test for a person to look at.
    QFile::remove(QStringLiteral(NVR_BINARY_DIR "/campus.pdf"));
    QFile::copy(folder.filePath("campus.pdf"), QStringLiteral(NVR_BINARY_DIR "/campus.pdf"));
    const QStringList wanted = {
        "Recording storage plan: campus",
        "Project: Riverside campus",
        "Customer: Riverside College",
        "Installer: Example Security Ltd",
        "Campus NVR",
        "Whole plan",
        "Network",
        "15 % protocol overhead on every link; a link may carry 70 % of its capacity. Rates in "
        "Mbit/s.",
        "Link Behind Cameras Recording Viewing Load Allowed Capacity",
        // Behind the uplink: South's cameras 21-28, 7 x 6.976 + 13.12 = 61.952; viewing: the
        // south lodge, 1 x 4 x the dearest main stream 12.352 = 49.408, and remote 8 = 57.408;
        // (61.952 + 57.408) x 1.15 = 137.264 against 1000 x 70 % = 700.
        "Fibre north-south (uplink) core 8 61.952 57.408 137.264 700.000 1000.000 ok",
        // Cameras 1-12: 12 x 6.976 = 83.712, no viewing; x 1.15 = 96.2688.
        "North A core 12 83.712 0.000 96.269 700.000 1000.000 ok",
        // Cameras 13-20: 8 x 6.976 = 55.808; the library desk 4 x 12.352 = 49.408; 105.216 x
        // 1.15 = 120.9984, over the 70 of a 100 Mbit/s link.
        "North B core 8 55.808 49.408 120.998 70.000 100.000 OVER",
        "South Fibre north-south 8 61.952 49.408 128.064 700.000 1000.000 ok",
        "North B is over its limit: 120.998 Mbit/s, more than the 70.000 Mbit/s allowed (70 % of "
        "100 Mbit/s)",
        // In: 27 x 6.976 + 13.12 = 201.472. Out: the control room 2 x 16 x 0.768 (second stream)
        // + 12 playback = 36.576, the library desk and the south lodge 49.408 each, remote 8:
        // 143.392. Disk: 201.472 x 10^6 / 8 / 1048576 = 24.0173 MB/s.
        "Campus NVR 201.472 143.392 24.017",
        "Power over Ethernet",
        // 802.3af and at ports give 15.4 and 30 W at the switch. North A: 12 class 3 cameras,
        // 12 x 15.4 = 184.8 of 190 W. North B: 8 cameras of 9.5 W, each an af device: 123.2 W,
        // over 120. South: 7 x 15.4 + one class 4 camera at 30 = 137.8 of 250, but that camera
        // needs at ports, which its af ports do not give.
        "North A 802.3at 12 184.80 190 ok",
        "North B 802.3af 8 123.20 120 OVER",
        "South 802.3af 8 137.80 250 OVER",
        "North B is over its budget: 123.20 W for 8 cameras, more than its 120 W budget",
        "Bill of materials",
        "Kind Item Quantity Unit price, EUR Price, EUR",
        // 30 days at 4672 kbit/s average for 27 cameras and 8768 for the playing field,
        // 134912 kbit/s x 450 KB x 24 h x 30 = 41686.5 GB; RAID 6 of 8 TB disks holds 7450.58 GB
        // per disk less two, less the reserve: 8 disks and the hot spare, 9 bays, more than the
        // recorder's 8, so two recorders.
        "recorder Campus NVR (its limits call for 2) 2 1450.00 2900.00",
        "disk 8 TB disks for Campus NVR, 1 hot spare among them 9 240.00 2160.00",
        "camera cameras for Campus NVR 28 185.00 5180.00",
        // North A has its own price; the others take the plan's switch price.
        "switch North A 1 420.00 420.00",
        "switch North B 1 310.00 310.00",
        "switch South 1 310.00 310.00",
        // 2900 + 2160 + 5180 + 420 + 310 + 310.
        "Total 11280.00 EUR",
    };
    EXPECT_EQ(FirstMissing(lines, wanted).toStdString(), "") << "the report reads:\n"
                                                             << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.join(' ').contains(
        "South: Campus NVR, Playing field: needs 802.3at (30.00 W at the switch for 25.50 W at "
        "the camera), more than the switch's 802.3af ports give"));
}

// Every recording camera in the pie's legend, in full, with its GB per day and share of the day:
// 27 cameras of 4672 kbit/s average (48.12 GB a day: 4672 x 450 x 24 / 1024^2) are 3.5 % each of
// the recorder's 134912 kbit/s; the playing field's 8768 are 90.31 GB, 6.5 %.
TEST_F(ReportTest, ThePieNamesEveryCameraOfTheCampusInFull) {
    ASSERT_TRUE(window.OpenFile(kCampus));
    const QStringList lines = ReportLines(QStringLiteral("campus.pdf"));
    QStringList legend = {"Camera GB per day Share of the day"};
    for (const char* name :
         {"North gate",   "North car park", "Library door",   "Library hall", "Canteen",
          "Kitchen yard", "Sports hall",    "Changing rooms", "North stairs", "Server room",
          "Reception",    "Staff room",     "Lab 1",          "Lab 2",        "Lab 3",
          "Workshop",     "Loading bay",    "Bike shed",      "East path",    "West path",
          "South gate",   "South car park", "Hall A",         "Hall B",       "South stairs",
          "Boiler house"}) {
        legend << QString::fromUtf8(name) + " 48.12 GB 3.5%";
    }
    legend << "Playing field 90.31 GB 6.5%"
           << "Bus stop 48.12 GB 3.5%";
    EXPECT_EQ(FirstMissing(lines, legend).toStdString(), "") << "the report reads:\n"
                                                             << lines.join('\n').toStdString();
}

// Names longer than a chart's room for them: the legend and the bars give them whole, broken into
// lines at spaces where they must be, never cut. Each camera of 1280x720 Highest at 30 fps with
// audio: 47.01 GB a day; four alike, 25.0 % each.
TEST_F(ReportTest, LongNamesAreGivenWholeInTheLegendAndBesideTheBars) {
    const QString recorder =
        QStringLiteral("Northern distribution centre, loading docks one to twelve and the yard");
    const QStringList cameras = {
        QStringLiteral("Loading bay one, dock leveller and the trailer door beside it"),
        QStringLiteral("Loading bay two, dock leveller and the trailer door beside it"),
        QStringLiteral("Warehouse racks, aisle seven, looking towards the fire exit"),
        QStringLiteral("Warehouse racks, aisle eight, looking towards the fire exit")};
    QByteArray plan = R"({"version": 1, "recorders": [{"name": ")" + recorder.toUtf8() +
                      R"(", "channels": 4, "retention-days": 7, "cameras": [)";
    for (const QString& camera : cameras) {
        plan += R"({"name": ")" + camera.toUtf8() +
                R"(", "resolution": "1280x720", "quality": "Highest", "frame-rate": 30},)";
    }
    plan.chop(1);
    plan += "]}]}";
    const QString file = folder.filePath("docks.json");
    ASSERT_TRUE(WriteText(file, plan));
    ASSERT_TRUE(window.OpenFile(file));
    const QString pdf = folder.filePath("docks.pdf");
    ASSERT_TRUE(window.ExportPdf(pdf));

    const QStringList lines = PdfLines(pdf);
    QStringList legend = {"Camera GB per day Share of the day"};
    for (const QString& camera : cameras) {
        legend << camera + " 47.01 GB 25.0%";
    }
    EXPECT_EQ(FirstMissing(lines, legend).toStdString(), "") << lines.join('\n').toStdString();
    const ProgramRun text = PdfText(pdf);
    ASSERT_EQ(text.status, 0) << text.err.toStdString();
    const QString words = Words(text.out);
    const qsizetype bars = words.indexOf("Days until full");
    ASSERT_GE(bars, 0) << words.toStdString();
    EXPECT_TRUE(words.mid(bars).contains(recorder)) << words.mid(bars).toStdString();
}

// A plan that says what its cameras are and calibrates the estimate: the report names each camera
// with the product it is, as the estimator's report does, and says that the model was changed.
TEST_F(ReportTest, NamesEachCamerasModelAndSaysTheModelWasChanged) {
    const QByteArray plan = R"({"version": 2, "model": {"reference-bit-rate": 4000},
        "recorders": [{"name": "Shop", "channels": 4, "cameras": [
            {"name": "Door", "model-name": "4 MP dome", "source": "given", "bit-rate": 4096},
            {"name": "Till", "source": "given", "bit-rate": 2048}]}]})";
    const QString file = folder.filePath("shop.json");
    ASSERT_TRUE(WriteText(file, plan));
    ASSERT_TRUE(window.OpenFile(file));
    const QString pdf = folder.filePath("shop.pdf");
    ASSERT_TRUE(window.ExportPdf(pdf));
    const QString words = Words(PdfText(pdf).out);
    EXPECT_TRUE(words.contains("Door (4 MP dome)")) << words.toStdString();
    EXPECT_FALSE(words.contains("Till (")) << words.toStdString();
    EXPECT_TRUE(words.contains(Words(nvr::plan::kModelChangedText))) << words.toStdString();
}

// What was in the folder before the report was asked for.
struct Before {
    const char* name;
    QByteArray oldReport; // empty: no report there
};

void PrintTo(const Before& before, std::ostream* out) {
    *out << before.name;
}

class CancelledReportTest : public ReportTest, public testing::WithParamInterface<Before> {};

TEST_P(CancelledReportTest, LeavesTheFolderAsItWasAndSaysSo) {
    nvr::plan::Plan plan;
    for (int i = 0; i < 60; ++i) {
        plan.recorders.push_back(PlanDocument::NewRecorder(8));
    }
    window.Document().Reset(plan, QString());
    // The window shows the new plan first, as it would before a user could ask for the report.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const QString pdf = folder.filePath("report.pdf");
    if (!GetParam().oldReport.isEmpty()) {
        ASSERT_TRUE(WriteText(pdf, GetParam().oldReport));
    }
    const QStringList before = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);

    const CancelWhenShown cancel;
    const bool exported = window.ExportPdf(pdf);
    EXPECT_TRUE(cancel.cancelled) << "no progress was shown to cancel";
    EXPECT_FALSE(exported);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), before);
    EXPECT_EQ(ReadText(pdf), GetParam().oldReport);
    EXPECT_EQ(window.statusBar()->currentMessage().toStdString(),
              "Report cancelled; no file was written.");
    EXPECT_FALSE(window.Document().IsModified());
}

INSTANTIATE_TEST_SUITE_P(Folders, CancelledReportTest,
                         testing::Values(Before{"Empty", {}},
                                         Before{"WithAnOldReport", "%PDF-1.4 the old report"}),
                         [](const testing::TestParamInfo<Before>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
