// SPDX-License-Identifier: MIT
// What leaves the planner: plan files that nvr-estimate reads to the same figures the window
// shows (and plan files written for nvr-estimate, opened in the window, likewise), CSV as
// nvr-estimate writes it, and the PDF report, read back as text with pdftotext and looked at as
// pictures with pdftoppm.

#include <QApplication>
#include <QDate>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "planner/CameraTableModel.h"
#include "planner/PlannerWindow.h"
#include "planner/RecorderEditor.h"
#include "tests/planner/PlanFixtures.h"
#include "tests/planner/ReportReading.h"
#include "tests/planner/ShownWindow.h"

namespace {

using nvr::planner::CameraTableModel;
using nvr::planner::PlannerWindow;
using namespace nvr::planner::test;
namespace plan = nvr::plan;

const QString kThreeRecorders =
    QStringLiteral(NVR_SOURCE_DIR "/docs/examples/three-recorders.json");

QString Shown(PlannerWindow& window, const QString& name) {
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->accessibleName() == name) {
            return label->text();
        }
    }
    return QStringLiteral("<no label %1>").arg(name);
}

QString Text(const QJsonValue& value, const char* key) {
    return value[QLatin1String("texts")][QLatin1String(key)].toString().trimmed();
}

class ExportTest : public ShownWindow {
protected:
    QTemporaryDir folder;

    void SetUp() override {
        ShownWindow::SetUp();
        ASSERT_TRUE(folder.isValid());
    }

    QJsonObject Estimate(const QString& planFile) {
        const ProgramRun run =
            RunProgram(QStringLiteral(NVR_ESTIMATE_PROGRAM),
                       {QStringLiteral("--format"), QStringLiteral("json"), planFile});
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        return QJsonDocument::fromJson(run.out).object();
    }

    // Every figure the window shows for each recorder, against nvr-estimate's for the same file.
    void ExpectSameFiguresAs(const QJsonObject& estimate) {
        const QJsonArray recorders = estimate[QLatin1String("recorders")].toArray();
        ASSERT_EQ(recorders.size(), window.Recorders().count());
        for (int r = 0; r < recorders.size(); ++r) {
            SCOPED_TRACE("recorder " + std::to_string(r + 1));
            QTest::mouseClick(
                window.Recorders().viewport(), Qt::LeftButton, {},
                window.Recorders().visualItemRect(window.Recorders().item(r)).center());
            const QJsonValue recorder = recorders[r];
            EXPECT_EQ(window.Recorders().item(r)->text(),
                      recorder[QLatin1String("name")].toString());
            const QJsonArray cameras = recorder[QLatin1String("cameras")].toArray();
            const QAbstractItemModel& table = *window.Editor().Cameras().model();
            ASSERT_EQ(table.rowCount(), cameras.size());
            for (int c = 0; c < cameras.size(); ++c) {
                const QJsonValue camera = cameras[c];
                auto cell = [&](int column) { return table.index(c, column).data().toString(); };
                EXPECT_EQ(cell(CameraTableModel::Name), camera[QLatin1String("name")].toString());
                EXPECT_EQ(cell(CameraTableModel::MBPerHour), Text(camera, "mb-per-hour"));
                EXPECT_EQ(cell(CameraTableModel::GBPerDay), Text(camera, "gb-per-day"));
                if (camera[QLatin1String("enabled")].toBool()) {
                    EXPECT_EQ(cell(CameraTableModel::Mbits),
                              QString::number(camera[QLatin1String("mbit-per-second")].toDouble(),
                                              'f', 3));
                }
            }
            const QJsonValue total = recorder[QLatin1String("total")];
            EXPECT_EQ(Shown(window, "Total MB per hour"), Text(total, "mb-per-hour") + " MB");
            EXPECT_EQ(Shown(window, "Total GB per day"), Text(total, "gb-per-day") + " GB");
            const QJsonValue full = recorder[QLatin1String("until-full")];
            EXPECT_EQ(Shown(window, "Hours until full"), Text(full, "hours"));
            EXPECT_EQ(Shown(window, "Days until full"), Text(full, "days"));
            const QJsonValue storage = recorder[QLatin1String("storage")];
            EXPECT_TRUE(Shown(window, "Usable capacity")
                            .startsWith(QString::number(
                                storage[QLatin1String("usable-gb")].toDouble(), 'f', 2)))
                << Shown(window, "Usable capacity").toStdString();
            const QJsonValue retention = recorder[QLatin1String("retention")];
            if (retention.isObject()) {
                EXPECT_EQ(Shown(window, "Retention target met").startsWith("met"),
                          retention[QLatin1String("met")].toBool());
                EXPECT_EQ(
                    Shown(window, "Capacity needed"),
                    QString::number(retention[QLatin1String("needed-gb")].toDouble(), 'f', 2) +
                        " GB");
                const QJsonValue smallest = retention[QLatin1String("smallest-disk")];
                if (smallest.isNull()) {
                    EXPECT_TRUE(Shown(window, "Smallest single disk").startsWith("none"));
                } else {
                    EXPECT_EQ(Shown(window, "Smallest single disk"), smallest.toString());
                }
                EXPECT_TRUE(Shown(window, "Disks needed")
                                .startsWith(QString::number(
                                    retention[QLatin1String("disks-needed")].toInt())))
                    << Shown(window, "Disks needed").toStdString();
            }
        }
    }
};

// A plan file written for nvr-estimate, opened in the window.
TEST_F(ExportTest, APlanFileForTheEstimateShowsItsFiguresInTheWindow) {
    ASSERT_TRUE(window.OpenFile(kThreeRecorders));
    ExpectSameFiguresAs(Estimate(kThreeRecorders));
}

// A plan made in the window, saved and read by nvr-estimate.
TEST_F(ExportTest, APlanSavedByTheWindowGivesTheEstimateTheSameFigures) {
    window.Document().Edit("plan", [](plan::Plan& plan) {
        plan::Recorder& first = plan.recorders[0];
        first.name = "Office";
        first.channels = 16;
        first.cameras.resize(10);
        first.cameras[1].resolution = "640x352";
        first.cameras[1].frameRate = 3;
        first.cameras[2].enabled = false;
        first.cameras[3].quality = "Standard";
        first.cameras[3].hoursPerDay = 7.5;
        first.cameras[4].audio = false;
        first.storage = {"6 TB", 6, plan::ArrayLayout::Raid6, 1, 0, {}, {}};
        first.retentionDays = 90;
        plan::Recorder second;
        second.name = "Depot";
        second.channels = 4;
        second.cameras.resize(3);
        second.cameras[0].resolution = "704x480";
        second.cameras[0].frameRate = 6;
        second.storage = {"1500", 4, plan::ArrayLayout::Raid10, 1, 0, {}, {}};
        second.retentionDays = 20;
        plan.recorders.push_back(second);
    });
    // And one edit by hand: the quality of the first camera.
    QTableView& table = window.Editor().Cameras();
    const QPoint cell =
        table.visualRect(table.model()->index(0, CameraTableModel::Quality)).center();
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, cell);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents(); // the view takes the value once Return is handled
    ASSERT_EQ(window.Document().Plan().recorders[0].cameras[0].quality, "High");

    const QString path = folder.filePath("saved.json");
    ASSERT_TRUE(window.SaveTo(path));
    ExpectSameFiguresAs(Estimate(path));

    // CSV from the window is what nvr-estimate writes for the saved file.
    const QString csv = folder.filePath("saved.csv");
    ASSERT_TRUE(window.ExportCsv(csv));
    const ProgramRun run = RunProgram(QStringLiteral(NVR_ESTIMATE_PROGRAM),
                                      {QStringLiteral("--format"), QStringLiteral("csv"), path});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(ReadText(csv), run.out);
}

// The share of the picture in strong colours: the charts; text and rules are grey.
double ColouredShare(const QImage& page) {
    qint64 coloured = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixelColor(x, y).hsvSaturation() > 100) {
                ++coloured;
            }
        }
    }
    return static_cast<double>(coloured) / (static_cast<double>(page.width()) * page.height());
}

TEST_F(ExportTest, ThePdfReportReadsAndLooksAsItShould) {
    ASSERT_TRUE(window.OpenFile(kThreeRecorders));
    const QString pdf = folder.filePath("report.pdf");
    ASSERT_TRUE(window.ExportPdf(pdf));
    QFile::remove(QStringLiteral(NVR_BINARY_DIR "/report.pdf"));
    QFile::copy(pdf, QStringLiteral(NVR_BINARY_DIR "/report.pdf"));

    const ProgramRun text = PdfText(pdf);
    ASSERT_EQ(text.status, 0) << text.err.toStdString();
    const QString words = Words(text.out);
    const QJsonObject estimate = Estimate(kThreeRecorders);
    QStringList expected = {
        "Recording storage plan: three-recorders",
        "Date: " + QDate::currentDate().toString(Qt::ISODate),
        "Units",
        "1 GB = 1024 x 1024 KB",
        "1 Mbit = 1000 kbit",
    };
    for (const QJsonValue recorder : estimate[QLatin1String("recorders")].toArray()) {
        expected << recorder[QLatin1String("name")].toString();
        expected << Text(recorder[QLatin1String("total")], "mb-per-hour");
        expected << Text(recorder[QLatin1String("until-full")], "hours");
        for (const QJsonValue camera : recorder[QLatin1String("cameras")].toArray()) {
            expected << camera[QLatin1String("name")].toString();
            expected << Text(camera, "gb-per-day");
        }
    }
    for (const QString& wanted : expected) {
        EXPECT_TRUE(words.contains(wanted)) << "missing from the report: " << wanted.toStdString();
    }

    const QList<QImage> pages = PdfPictures(pdf, 40);
    ASSERT_GE(pages.size(), 2);
    double mostColour = 0.0;
    for (qsizetype number = 0; number < pages.size(); ++number) {
        const QImage& page = pages[number];
        ASSERT_FALSE(page.isNull()) << "page " << number + 1;
        // A4 upright: 210 x 297.
        EXPECT_NEAR(static_cast<double>(page.height()) / page.width(), 297.0 / 210.0, 0.02);
        mostColour = std::max(mostColour, ColouredShare(page));
    }
    // A page with a chart is some hundredths colour; pages of text alone have none.
    EXPECT_GT(mostColour, 0.02);
    // Kept beside the test for a person to look at.
    pages.front().save(QStringLiteral(NVR_BINARY_DIR "/report-page-1.png"));
}

// Searching the report and reading it aloud find the words as typed: "Office" is O, f, f, i, c, e,
// not O, the ligature "ffi" and ce. The document says its title and the language of its words.
TEST_F(ExportTest, ThePdfReportsTextExtractsAsTypedWithItsTitleAndLanguage) {
    const QString plan = folder.filePath("offices.json");
    ASSERT_TRUE(WriteText(plan, R"({"version": 1, "recorders": [{"name": "Office",
        "channels": 4, "cameras": [{"name": "Traffic flow"}, {"name": "Fire lift"}]}]})"));
    ASSERT_TRUE(window.OpenFile(plan));
    const QString pdf = folder.filePath("offices.pdf");
    ASSERT_TRUE(window.ExportPdf(pdf));
    const ProgramRun text = PdfText(pdf);
    ASSERT_EQ(text.status, 0) << text.err.toStdString();
    const QString extracted = QString::fromUtf8(text.out);
    for (const char* typed : {"Office", "Traffic flow", "Fire lift"}) {
        EXPECT_TRUE(extracted.contains(QString::fromUtf8(typed))) << typed;
    }
    // The Latin ligatures ff, fi, fl, ffi, ffl, long st, st: U+FB00 to U+FB06.
    for (const QChar letter : extracted) {
        EXPECT_FALSE(letter.unicode() >= 0xFB00 && letter.unicode() <= 0xFB06)
            << "a ligature, U+" << std::hex << static_cast<unsigned>(letter.unicode());
    }
    // The title is the plan's name, in the document information and in the metadata.
    EXPECT_EQ(PdfInfo(pdf, "Title").toStdString(), "offices");
    const QString metadata = PdfMetadata(pdf);
    EXPECT_TRUE(metadata.contains(QRegularExpression(
        R"(<dc:language>\s*<rdf:Bag>\s*<rdf:li>en</rdf:li>\s*</rdf:Bag>\s*</dc:language>)")))
        << metadata.toStdString();
    EXPECT_TRUE(metadata.contains(R"(<rdf:li xml:lang="x-default">offices</rdf:li>)"))
        << metadata.toStdString();
    // Where screen readers and viewers look: the catalog's language, the same as the metadata's,
    // and a viewer's window named with the title rather than the file's name.
    const PdfCatalog catalog = CatalogOf(pdf);
    EXPECT_EQ(catalog.error.toStdString(), "");
    EXPECT_EQ(catalog.language.toStdString(), "en");
    EXPECT_TRUE(catalog.displaysTitle);
}

TEST_F(ExportTest, AReportThatCannotBeWrittenSaysSo) {
    EXPECT_FALSE(window.ExportPdf(folder.filePath("missing/report.pdf")));
    QApplication::processEvents();
    bool told = false;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible()) {
            told = box->text().contains("report.pdf");
            box->close();
        }
    }
    EXPECT_TRUE(told);
}

} // namespace
