// SPDX-License-Identifier: MIT
// The planner's document on the plan library: the figures of a camera table, edits of one and of
// several cameras, undo, faults placed by field, and plan files opened and saved.

#include "planner/PlanDocument.h"

#include <functional>
#include <optional>
#include <ostream>
#include <sys/stat.h>
#include <thread>

#include <QDir>
#include <QItemSelectionModel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "plan/PlanJson.h"
#include "planner/CameraTableModel.h"
#include "planner/LoadPlan.h"
#include "tests/planner/PlanFixtures.h"

namespace {

using nvr::planner::CameraTableModel;
using nvr::planner::ErrorsOf;
using nvr::planner::PlanDocument;
using namespace nvr::planner::test;
namespace plan = nvr::plan;

QString Cell(const CameraTableModel& model, int row, int column) {
    return model.data(model.index(row, column), Qt::DisplayRole).toString();
}

class CameraTable : public testing::Test {
protected:
    PlanDocument document;
    CameraTableModel model{document};
    QItemSelectionModel selection{&model};

    void SetUp() override { model.SetSelection(&selection); }

    void Set(int row, int column, const QVariant& value, int role = Qt::EditRole) {
        ASSERT_TRUE(model.setData(model.index(row, column), value, role));
    }
    const plan::RecorderResult& Result() { return *document.Evaluation().recorders.at(0); }
};

TEST_F(CameraTable, ANewPlanIsTheCalculatorsStartUp) {
    ASSERT_EQ(model.rowCount(), 8);
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(Cell(model, row, CameraTableModel::MBPerHour), kFullHdHighestMBPerHour);
        EXPECT_EQ(Cell(model, row, CameraTableModel::GBPerDay), kFullHdHighestGBPerDay);
        // 9600 kbit/s and 64 kbit/s of audio.
        EXPECT_EQ(Cell(model, row, CameraTableModel::Mbits), "9.664");
    }
    // A 2 TB disk as bought holds 2 x 10^12 bytes; the reserve takes 0.2 % of it (4 x 10^9) and
    // 5 GB (5 368 709 120), leaving 1 990 631 290 880 bytes, 1 898 413 whole MB, over 8 x 4246.875
    // MB an hour: 55.88 hours, where the calculator's 2000 x 1024 MB give 60.28.
    EXPECT_EQ(Result().hoursText, "55.88 Hour");
    EXPECT_EQ(QString::fromStdString(Result().totals.mbPerHourText).trimmed(), "33975.00");
    EXPECT_FALSE(document.IsModified());
}

TEST_F(CameraTable, ANewResolutionOffersItsFrameRatesFromThirty) {
    Set(0, CameraTableModel::FrameRate, "15");
    Set(0, CameraTableModel::Resolution, "1280x720");
    EXPECT_EQ(Cell(model, 0, CameraTableModel::FrameRate), "30");
    EXPECT_EQ(Cell(model, 0, CameraTableModel::MBPerHour), kHdMBPerHour);
    const QStringList shortList = {"30", "25", "15", "12", "7", "6", "1"};
    EXPECT_EQ(model.data(model.index(0, CameraTableModel::FrameRate), CameraTableModel::ChoicesRole)
                  .toStringList(),
              shortList);
    const QStringList fullList = {"30", "25", "15", "12", "7", "6", "3", "2", "1"};
    EXPECT_EQ(model.data(model.index(1, CameraTableModel::FrameRate), CameraTableModel::ChoicesRole)
                  .toStringList(),
              fullList);
    // The other cameras stay as they were.
    EXPECT_EQ(Cell(model, 1, CameraTableModel::MBPerHour), kFullHdHighestMBPerHour);
}

TEST_F(CameraTable, AnEditOfASelectedRowSetsEverySelectedRowInOneStep) {
    for (int row : {1, 3, 6}) {
        selection.select(model.index(row, 0),
                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    const int steps = document.UndoStack().count();
    Set(3, CameraTableModel::Quality, "Lowest");
    EXPECT_EQ(document.UndoStack().count(), steps + 1);
    for (int row = 0; row < 8; ++row) {
        const bool selected = row == 1 || row == 3 || row == 6;
        EXPECT_EQ(Cell(model, row, CameraTableModel::MBPerHour),
                  selected ? kFullHdLowestMBPerHour : kFullHdHighestMBPerHour)
            << "camera " << row + 1;
    }
    document.UndoStack().undo();
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(Cell(model, row, CameraTableModel::MBPerHour), kFullHdHighestMBPerHour);
    }
    document.UndoStack().redo();
    EXPECT_EQ(Cell(model, 6, CameraTableModel::MBPerHour), kFullHdLowestMBPerHour);
}

TEST_F(CameraTable, ACameraSwitchedOffHasNoFiguresAndLeavesTheTotals) {
    Set(7, CameraTableModel::Recording, Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(Cell(model, 7, CameraTableModel::MBPerHour), "");
    EXPECT_EQ(Cell(model, 7, CameraTableModel::Mbits), "");
    // 7 x 4246.875 = 29728.125: an exact half, rounded up.
    EXPECT_EQ(QString::fromStdString(Result().totals.mbPerHourText).trimmed(), "29728.13");
    EXPECT_TRUE(document.IsModified());
    document.UndoStack().undo();
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(Cell(model, 7, CameraTableModel::MBPerHour), kFullHdHighestMBPerHour);
}

TEST_F(CameraTable, HoursPerDayScaleTheDailyVolumeOnly) {
    Set(2, CameraTableModel::HoursPerDay, "12");
    EXPECT_EQ(Cell(model, 2, CameraTableModel::MBPerHour), kFullHdHighestMBPerHour);
    // 4348800 KB x 12 / 1048576.
    EXPECT_EQ(Cell(model, 2, CameraTableModel::GBPerDay), "49.77");
    EXPECT_FALSE(
        model.setData(model.index(2, CameraTableModel::HoursPerDay), "twelve", Qt::EditRole));
}

// A plan the rules refuse shows no figures at all rather than zeros, and the fault names the
// field that causes it.
TEST_F(CameraTable, AnImpossibleArrayHasItsFaultAndNoFigures) {
    document.Edit("array", [](plan::Plan& plan) {
        plan.recorders[0].storage.disks = 2;
        plan.recorders[0].storage.layout = plan::ArrayLayout::Raid5;
    });
    EXPECT_FALSE(document.Evaluation().recorders[0].has_value());
    std::vector<const plan::PlanError*> faults = ErrorsOf(document.Evaluation(), 0, "layout");
    for (const plan::PlanError* fault : ErrorsOf(document.Evaluation(), 0, "disks")) {
        faults.push_back(fault);
    }
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0]->message.find("RAID 5 needs 3 or more disks"), std::string::npos)
        << faults[0]->message;
    EXPECT_EQ(Cell(model, 0, CameraTableModel::MBPerHour), "");
    EXPECT_TRUE(nvr::planner::HasErrors(document.Evaluation()));
    EXPECT_FALSE(nvr::planner::ReportOf(document.Plan(), document.Evaluation()).has_value());
}

TEST_F(CameraTable, MoreCamerasThanChannelsIsAFaultOfTheRecorder) {
    document.Edit("channels", [](plan::Plan& plan) { plan.recorders[0].channels = 4; });
    EXPECT_FALSE(document.Evaluation().recorders[0].has_value());
    EXPECT_FALSE(ErrorsOf(document.Evaluation(), 0).empty());
    document.UndoStack().undo();
    EXPECT_TRUE(document.Evaluation().recorders[0].has_value());
}

TEST(PlanDocumentFiles, ASavedPlanOpensAsItWas) {
    QTemporaryDir folder;
    PlanDocument saved;
    saved.Edit("name", [](plan::Plan& plan) {
        plan.recorders[0].name = "Shop";
        plan.recorders[0].cameras[2].quality = "Low";
        plan.recorders[0].retentionDays = 30;
    });
    EXPECT_TRUE(saved.IsModified());
    const QString path = folder.filePath("shop.json");
    ASSERT_TRUE(saved.SaveAs(path).Saved());
    EXPECT_FALSE(saved.IsModified());
    EXPECT_EQ(saved.FilePath(), path);

    PlanDocument opened;
    EXPECT_TRUE(opened.Open(path).isEmpty());
    EXPECT_EQ(opened.Plan(), saved.Plan());
    EXPECT_EQ(opened.FilePath(), path);
    EXPECT_FALSE(opened.IsModified());
    EXPECT_EQ(opened.UndoStack().count(), 0);
}

TEST(PlanDocumentFiles, AFailedSaveKeepsThePlanUnsaved) {
    QTemporaryDir folder;
    PlanDocument document;
    document.Edit("name", [](plan::Plan& plan) { plan.recorders[0].name = "Shop"; });
    const nvr::planner::SaveOutcome outcome =
        document.SaveAs(folder.filePath("no-such-folder/shop.json"));
    EXPECT_FALSE(outcome.Saved());
    EXPECT_TRUE(outcome.error.contains("shop.json")) << outcome.error.toStdString();
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(document.FilePath().isEmpty());
}

// Files that cannot be opened open nothing and say why, naming the field.
TEST(PlanDocumentFiles, AnUnreadableFileOpensNothingAndSaysWhy) {
    struct Case {
        const char* what;
        QByteArray contents;
        const char* named; // a text the faults must contain
    };
    const Case cases[] = {
        {"not JSON", "this is not a plan", ""},
        {"a newer version", R"({"version": 3, "recorders": []})", "version"},
        {"a wrong type", R"({"version": 1, "recorders": [{"channels": "eight"}]})", "channels"},
        {"no recorders", R"({"version": 1, "recorders": []})", "recorders"},
        {"an unknown key", R"({"version": 1, "recorders": [{"colour": "red"}]})", "colour"},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        const QString path = folder.filePath("bad.json");
        ASSERT_TRUE(WriteText(path, c.contents));
        PlanDocument document;
        document.Edit("name", [](plan::Plan& plan) { plan.recorders[0].name = "Kept"; });
        const plan::Plan before = document.Plan();
        const QStringList faults = document.Open(path);
        ASSERT_FALSE(faults.isEmpty()) << c.what;
        EXPECT_TRUE(faults.join('\n').contains(QString::fromLatin1(c.named)))
            << c.what << ": " << faults.join('\n').toStdString();
        EXPECT_EQ(document.Plan(), before) << c.what;
        EXPECT_TRUE(document.FilePath().isEmpty()) << c.what;
    }
    PlanDocument document;
    EXPECT_FALSE(document.Open(folder.filePath("missing.json")).isEmpty());
}

// A plan whose values break a rule opens as a plan being edited has them: its faults at their
// fields, the file its name.
TEST(PlanDocumentFiles, APlanWithFaultsOpensWithThem) {
    struct Case {
        const char* what;
        QByteArray contents;
        const char* field;
    };
    const Case cases[] = {
        {"a frame rate the resolution does not offer",
         R"({"version": 1, "recorders": [{"cameras": [{"resolution": "1280x720", "frame-rate": 3}]}]})",
         "frame-rate"},
        {"more cameras than channels",
         R"({"version": 1, "recorders": [{"channels": 4, "cameras": [{}, {}, {}, {}, {}]}]})",
         "cameras"},
        {"a disk size that is no size", R"({"version": 1, "recorders": [{"disk": "3 TBB"}]})",
         "disk"},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        const QString path = folder.filePath("faulty.json");
        ASSERT_TRUE(WriteText(path, c.contents));
        PlanDocument document;
        EXPECT_TRUE(document.Open(path).isEmpty()) << c.what;
        EXPECT_EQ(document.FilePath(), path) << c.what;
        EXPECT_FALSE(document.IsModified()) << c.what;
        EXPECT_EQ(ErrorsOf(document.Evaluation(), 0, c.field).size(), 1u) << c.what;
    }
}

// A plan file read beside the window is evaluated in parts, side by side: each recorder gets its
// own figures or its own faults, wherever its part falls. Recorders of the defaults (8 cameras of
// 1920x1080 Highest on one 2 TB disk: 55.88 hours, see ANewPlanIsTheCalculatorsStartUp) and
// recorders of a disk that is no size take turns, and one in three has 4 cameras (twice the
// hours: 1 898 413 MB over 4 x 4246.875 MB an hour, 111.75 hours).
TEST(PlanDocumentFiles, ALargePlanIsEvaluatedRecorderByRecorderInItsParts) {
    constexpr std::size_t kRecorders = 1000;
    plan::Plan written;
    for (std::size_t i = 0; i < kRecorders; ++i) {
        plan::Recorder recorder = PlanDocument::NewRecorder(8);
        if (i % 3 == 0) {
            recorder.cameras.resize(4);
        }
        if (i % 2 == 1) {
            recorder.storage.disk = "3 TBB";
        }
        written.recorders.push_back(recorder);
    }
    QTemporaryDir folder;
    const QString path = folder.filePath("chain.json");
    ASSERT_TRUE(WriteText(path, QByteArray::fromStdString(plan::WritePlanJson(written))));

    nvr::planner::LoadProgress progress;
    const std::optional<nvr::planner::LoadedPlan> loaded = nvr::planner::LoadPlan(path, progress);
    ASSERT_TRUE(loaded.has_value());
    ASSERT_TRUE(loaded->faults.isEmpty()) << loaded->faults.join('\n').toStdString();
    EXPECT_EQ(progress.recorders.load(), kRecorders);
    EXPECT_EQ(progress.evaluated.load(), kRecorders);
    const nvr::planner::PlanEvaluation& evaluation = loaded->evaluation;
    ASSERT_EQ(evaluation.recorders.size(), kRecorders);
    ASSERT_EQ(evaluation.recorderErrors.size(), kRecorders);
    EXPECT_TRUE(evaluation.planErrors.empty());
    for (std::size_t i = 0; i < kRecorders; ++i) {
        if (i % 2 == 1) {
            EXPECT_FALSE(evaluation.recorders[i].has_value()) << i;
            ASSERT_EQ(ErrorsOf(evaluation, i, "disk").size(), 1u) << i;
            EXPECT_EQ(ErrorsOf(evaluation, i, "disk")[0]->recorder, i) << i;
            continue;
        }
        ASSERT_TRUE(evaluation.recorders[i].has_value()) << i;
        EXPECT_TRUE(evaluation.recorderErrors[i].empty()) << i;
        EXPECT_EQ(evaluation.recorders[i]->position, i);
        EXPECT_EQ(evaluation.recorders[i]->hoursText, i % 3 == 0 ? "111.75 Hour" : "55.88 Hour")
            << i;
    }
}

// Cancel said while the recorders are being evaluated: the load ends with nothing, however many
// parts were under way.
TEST(PlanDocumentFiles, ALoadCancelledWhileEvaluatingEndsWithNothing) {
    plan::Plan written;
    written.recorders.assign(20000, PlanDocument::NewRecorder(8));
    QTemporaryDir folder;
    const QString path = folder.filePath("city.json");
    ASSERT_TRUE(WriteText(path, QByteArray::fromStdString(plan::WritePlanJson(written))));

    nvr::planner::LoadProgress progress;
    std::optional<nvr::planner::LoadedPlan> loaded;
    std::thread load([&] { loaded = nvr::planner::LoadPlan(path, progress); });
    while (progress.evaluated.load() == 0) {
        std::this_thread::yield();
    }
    progress.cancelled = true;
    load.join();
    EXPECT_FALSE(loaded.has_value());
    EXPECT_LT(progress.evaluated.load(), written.recorders.size());
}

// Only a regular file is read: a pipe without a writer would make the window wait for ever, a
// device such as /dev/zero never ends, a folder is no file. Each is refused at once, by name.
struct NotAFile {
    const char* name;
    std::function<QString(const QTemporaryDir& folder)> make; // the path to open
    const char* reason;
};

// Cases are named in test output by their names.
void PrintTo(const NotAFile& c, std::ostream* out) {
    *out << c.name;
}

class AnythingButAFile : public testing::TestWithParam<NotAFile> {};

TEST_P(AnythingButAFile, IsRefusedAtOnceAndSaysWhy) {
    QTemporaryDir folder;
    const QString path = GetParam().make(folder);
    ASSERT_FALSE(path.isEmpty());
    PlanDocument document;
    document.Edit("name", [](plan::Plan& plan) { plan.recorders[0].name = "Kept"; });
    const plan::Plan before = document.Plan();
    const QStringList faults = document.Open(path);
    ASSERT_EQ(faults.size(), 1);
    EXPECT_TRUE(faults[0].contains(path)) << faults[0].toStdString();
    EXPECT_TRUE(faults[0].contains(GetParam().reason)) << faults[0].toStdString();
    EXPECT_EQ(document.Plan(), before);
    EXPECT_TRUE(document.FilePath().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    PlanDocumentFiles, AnythingButAFile,
    testing::Values(NotAFile{"APipe",
                             [](const QTemporaryDir& folder) {
                                 const QString path = folder.filePath("pipe.json");
                                 return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0
                                            ? path
                                            : QString();
                             },
                             "not a regular file"},
                    NotAFile{"ADevice",
                             [](const QTemporaryDir&) { return QStringLiteral("/dev/zero"); },
                             "not a regular file"},
                    NotAFile{"AFolder", [](const QTemporaryDir& folder) { return folder.path(); },
                             "a folder, not a file"}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
