// SPDX-License-Identifier: MIT
// Cameras of today in the planner window, driven through mouse and keyboard on the offscreen
// platform: a camera's bit rate from its own figure or from the estimate, recording on motion,
// several cameras set in one step, faults in words beside their fields, presets saved and copied,
// and version-1 files as they always showed. The figures are worked out by hand from the rules of
// docs/bit-rate-model.md:
//   a stream records 450 KB an hour per kbit/s (1 MB = 1024 KB, 1 GB = 1024 x 1024 KB), audio adds
//   64 kbit/s, Mbit/s is kbit/s / 1000, and the peak is 1.5 times the average where none is given;
//   estimated average = 3400 x (pixels / 1920x1080)^0.8 x fps / 30 x codec (H.264 1, H.265 0.5)
//   x scene (medium 1) x quality (Highest 1);
//   on motion a camera records min(1, activity % / 100 + events x (pre + post) / 3600) of its
//   hours.

#include <functional>
#include <stdexcept>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "planner/CameraTableModel.h"
#include "planner/PlannerWindow.h"
#include "planner/RecorderEditor.h"
#include "tests/planner/DialogDriving.h"
#include "tests/planner/PlanFixtures.h"

namespace {

using nvr::planner::CameraTableModel;
using nvr::planner::PlannerWindow;
using namespace nvr::planner::test;

class CameraDetailsTest : public testing::Test {
public:
    QTemporaryDir settings;
    // The user's configuration folder, where presets are saved.
    QTemporaryDir config;
    QByteArray configBefore = qgetenv("XDG_CONFIG_HOME");
    PlannerWindow window;

    void SetUp() override {
        QCoreApplication::setOrganizationName(QStringLiteral("nvr-planner-tests"));
        ASSERT_TRUE(settings.isValid());
        ASSERT_TRUE(config.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
        window.resize(1400, 1000);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override {
        window.Document().UndoStack().setClean();
        qputenv("XDG_CONFIG_HOME", configBefore);
    }

    // A widget by the name a screen reader says for it: its accessible name, or a button's words.
    template <typename T> T& Named(const QString& name) {
        for (T* widget : window.findChildren<T*>()) {
            const auto* button = qobject_cast<const QAbstractButton*>(widget);
            if (widget->accessibleName() == name ||
                (widget->accessibleName().isEmpty() && button != nullptr &&
                 QString(button->text()).remove('&') == name)) {
                return *widget;
            }
        }
        throw std::runtime_error("no widget named " + name.toStdString());
    }
    QTableView& Table() { return window.Editor().Cameras(); }
    QString Cell(int row, int column) {
        return Table().model()->index(row, column).data().toString();
    }
    void ClickCell(int row, int column, Qt::KeyboardModifiers modifiers = {}) {
        const QModelIndex cell = Table().model()->index(row, column);
        Table().scrollTo(cell);
        QTest::mouseClick(Table().viewport(), Qt::LeftButton, modifiers,
                          Table().visualRect(cell).center());
    }
    void ClickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        ClickCell(row, CameraTableModel::Name, modifiers);
    }
    // Types `text` on the table's current cell, which its first key opens for editing, and
    // commits it with Return.
    void TypeInCell(const QString& text) {
        QTest::keyClicks(&Table(), text.left(1));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, &Table()) << "typing opened no editor";
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents(); // the view takes the value once Return is handled
    }
    std::string ModelOf(std::size_t camera) {
        return window.Document().Plan().recorders[0].cameras[camera].modelName;
    }
    // Clicks a list and steps with the arrow keys until it shows `text`, as a user picks an
    // entry without dropping the list down.
    void Choose(const QString& name, const QString& text) {
        QComboBox& list = Named<QComboBox>(name);
        ASSERT_TRUE(list.isVisible()) << name.toStdString() << " is hidden";
        list.setFocus();
        for (Qt::Key key : {Qt::Key_Home, Qt::Key_Down}) {
            if (key == Qt::Key_Home && list.currentIndex() != 0) {
                // Home on a closed list goes to its first entry.
                QTest::keyClick(&list, Qt::Key_Home);
            }
            for (int step = 0; step < list.count() && list.currentText() != text; ++step) {
                QTest::keyClick(&list, key);
            }
        }
        ASSERT_EQ(list.currentText(), text) << name.toStdString();
    }
    // Focuses a field by clicking it, then types over what it holds and leaves it with Tab.
    void TypeInto(const QString& name, const QString& text) {
        QWidget& field = Named<QWidget>(name);
        ASSERT_TRUE(field.isVisible()) << name.toStdString() << " is hidden";
        QTest::mouseClick(&field, Qt::LeftButton);
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(target, text);
        QTest::keyClick(target, Qt::Key_Tab);
    }
    QString FaultBeside(const QString& name) {
        QLabel& fault = Named<QLabel>(name + " fault");
        return fault.isVisible() ? fault.text() : QString();
    }
    // The texts the list of a cell's editor offers, opened with F2 as a user does.
    QStringList CellChoices(int row, int column) {
        const QModelIndex index = Table().model()->index(row, column);
        Table().setFocus();
        Table().setCurrentIndex(index);
        QTest::keyClick(Table().viewport(), Qt::Key_F2);
        auto* list = qobject_cast<QComboBox*>(Table().indexWidget(index));
        QStringList texts;
        if (list != nullptr) {
            for (int item = 0; item < list->count(); ++item) {
                texts << list->itemText(item);
            }
            QTest::keyClick(list, Qt::Key_Escape);
        }
        return texts;
    }
};

// The figures a row of the table shows.
struct RowFigures {
    QString mbPerHour;
    QString gbPerDay;
    QString averageMbits;
    QString peakMbits;
};

void ExpectRow(CameraDetailsTest& test, int row, const RowFigures& figures) {
    EXPECT_EQ(test.Cell(row, CameraTableModel::MBPerHour), figures.mbPerHour) << "row " << row;
    EXPECT_EQ(test.Cell(row, CameraTableModel::GBPerDay), figures.gbPerDay) << "row " << row;
    EXPECT_EQ(test.Cell(row, CameraTableModel::AverageMbits), figures.averageMbits)
        << "row " << row;
    EXPECT_EQ(test.Cell(row, CameraTableModel::Mbits), figures.peakMbits) << "row " << row;
}

// 4096 kbit/s given, with audio: 4160 x 450 = 1 872 000 KB an hour = 1828.125 MB, a day
// 44 928 000 KB = 42.85 GB; peak 4096 x 1.5 + 64 = 6208 kbit/s.
const RowFigures kGiven4096{"1828.13", "42.85", "4.160", "6.208"};

TEST_F(CameraDetailsTest, ACameraSwitchedToItsOwnRateShowsItsFigures) {
    ClickRow(0);
    Choose("Source of the bit rate", "given");
    TypeInto("Given bit rate in kbit/s", "4096");
    EXPECT_EQ(Cell(0, CameraTableModel::Source), "given");
    ExpectRow(*this, 0, kGiven4096);
    // Seven table cameras of 4246.875 MB an hour and this one.
    EXPECT_EQ(Named<QLabel>("Total MB per hour").text(), "31556.25 MB");
    // The channel count never changes a given rate: typed as 12, a count the list does not
    // offer, the recorder takes the window's second table, and this camera stays as it was.
    TypeInto("Channels", "12");
    EXPECT_EQ(window.Document().Plan().recorders[0].channels, 12);
    EXPECT_NE(Cell(1, CameraTableModel::MBPerHour), kFullHdHighestMBPerHour);
    ExpectRow(*this, 0, kGiven4096);
}

TEST_F(CameraDetailsTest, AGivenPeakBelowTheAverageIsNamedBesideItsField) {
    ClickRow(0);
    Choose("Source of the bit rate", "given");
    EXPECT_EQ(FaultBeside("Given bit rate in kbit/s"),
              "a given rate must be more than 0 and at most 10000000 kbit/s, not 0");
    TypeInto("Given bit rate in kbit/s", "4096");
    EXPECT_EQ(FaultBeside("Given bit rate in kbit/s"), "");
    TypeInto("Given peak bit rate in kbit/s", "3000");
    EXPECT_EQ(FaultBeside("Given peak bit rate in kbit/s"),
              "must be at least the bit rate (4096) and at most 10000000 kbit/s, not 3000");
    EXPECT_EQ(Cell(0, CameraTableModel::MBPerHour), "");
    TypeInto("Given peak bit rate in kbit/s", "8000");
    EXPECT_EQ(FaultBeside("Given peak bit rate in kbit/s"), "");
    // The peak given: 8000 + 64 kbit/s.
    ExpectRow(*this, 0, {kGiven4096.mbPerHour, kGiven4096.gbPerDay, "4.160", "8.064"});
}

// 3840x2160 is 4 times the pixels of 1920x1080: 3400 x 4^0.8 x 0.5 = 5153.436 kbit/s, 5217.436
// with audio: 2 347 846.3 KB an hour = 2292.82 MB, 53.74 GB a day; peak 7730.154 + 64.
TEST_F(CameraDetailsTest, AnEstimatedUltraHdH265CameraShowsTheModelsFigures) {
    ClickRow(0);
    Choose("Source of the bit rate", "estimated");
    TypeInto("Resolution, or type WIDTHxHEIGHT", "3840x2160");
    Choose("Codec", "h265");
    EXPECT_EQ(Cell(0, CameraTableModel::Resolution), "3840x2160");
    EXPECT_EQ(Cell(0, CameraTableModel::Codec), "h265");
    EXPECT_EQ(Cell(0, CameraTableModel::Source), "estimated");
    ExpectRow(*this, 0, {"2292.82", "53.74", "5.217", "7.794"});
}

TEST_F(CameraDetailsTest, FrameRatesOfferedFollowTheSource) {
    QStringList oneToSixty;
    for (int rate = 1; rate <= 60; ++rate) {
        oneToSixty << QString::number(rate);
    }
    // The window's list, all of which 1920x1080 offers.
    const QStringList window1080 = {"30", "25", "15", "12", "7", "6", "3", "2", "1"};
    EXPECT_EQ(CellChoices(0, CameraTableModel::FrameRate), window1080);
    ClickRow(0);
    Choose("Source of the bit rate", "estimated");
    EXPECT_EQ(CellChoices(0, CameraTableModel::FrameRate), oneToSixty);
    ClickRow(0);
    Choose("Source of the bit rate", "given");
    EXPECT_EQ(CellChoices(0, CameraTableModel::FrameRate), oneToSixty);
    ClickRow(0);
    Choose("Source of the bit rate", "table");
    EXPECT_EQ(CellChoices(0, CameraTableModel::FrameRate), window1080);
}

// The same through the table alone: the source picked in its cell, then the frame rate's cell
// offers 1 to 60 and takes 20; back on the table source, 20 is no rate the window offers at
// 1920x1080, which the frame rate's cell says, and the camera shows no figures until a rate the
// window offers is picked, which the cell's list now holds alone.
TEST_F(CameraDetailsTest, TheFrameRateCellFollowsTheSourcePickedInTheTable) {
    const auto pick = [this](int row, int column, const QString& text) {
        ClickCell(row, column);
        QTest::keyClick(&Table(), Qt::Key_F2);
        auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
        ASSERT_NE(list, nullptr) << "no list in column " << column;
        QTest::keyClick(list, Qt::Key_Home);
        for (int step = 0; step < list->count() && list->currentText() != text; ++step) {
            QTest::keyClick(list, Qt::Key_Down);
        }
        ASSERT_EQ(list->currentText().toStdString(), text.toStdString());
        QTest::keyClick(list, Qt::Key_Return);
        QApplication::processEvents(); // the view takes the value once Return is handled
    };
    QStringList oneToSixty;
    for (int rate = 1; rate <= 60; ++rate) {
        oneToSixty << QString::number(rate);
    }
    const QStringList window1080 = {"30", "25", "15", "12", "7", "6", "3", "2", "1"};
    pick(2, CameraTableModel::Source, "estimated");
    EXPECT_EQ(Cell(2, CameraTableModel::Source).toStdString(), "estimated");
    EXPECT_EQ(CellChoices(2, CameraTableModel::FrameRate), oneToSixty);
    pick(2, CameraTableModel::FrameRate, "20");
    EXPECT_EQ(Cell(2, CameraTableModel::FrameRate).toStdString(), "20");
    EXPECT_NE(Cell(2, CameraTableModel::MBPerHour).toStdString(), "");

    pick(2, CameraTableModel::Source, "table");
    EXPECT_EQ(CellChoices(2, CameraTableModel::FrameRate), window1080);
    EXPECT_EQ(Cell(2, CameraTableModel::FrameRate).toStdString(), "20");
    EXPECT_EQ(Table()
                  .model()
                  ->index(2, CameraTableModel::FrameRate)
                  .data(Qt::ToolTipRole)
                  .toString()
                  .toStdString(),
              "20 is not offered at 1920x1080 (offered: 30, 25, 15, 12, 7, 6, 3, 2, 1)");
    EXPECT_EQ(Cell(2, CameraTableModel::MBPerHour).toStdString(), "");
    pick(2, CameraTableModel::FrameRate, "30");
    EXPECT_EQ(Cell(2, CameraTableModel::MBPerHour), kFullHdHighestMBPerHour);
}

// A table camera's rate has no codec, and its codec cell shows none: F2 there opens no list that
// would set a codec nothing shows or weighs. An estimated camera's opens the codecs.
TEST_F(CameraDetailsTest, OnlyACameraWithACodecHasItsCodecCellEdited) {
    const int steps = window.Document().UndoStack().count();
    ClickCell(0, CameraTableModel::Codec);
    QTest::keyClick(&Table(), Qt::Key_F2);
    EXPECT_EQ(QApplication::focusWidget(), &Table());
    QTest::keyClicks(QApplication::focusWidget(), "h");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(window.Document().UndoStack().count(), steps);
    EXPECT_EQ(Cell(0, CameraTableModel::Codec).toStdString(), "");

    ClickRow(0);
    Choose("Source of the bit rate", "estimated");
    ClickCell(0, CameraTableModel::Codec);
    QTest::keyClick(&Table(), Qt::Key_F2);
    auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentText().toStdString(), "h264");
    QTest::keyClick(list, Qt::Key_Escape);
}

// A table camera of 9600 kbit/s with audio records 4 348 800 KB an hour, 99.54 GB in 24 hours.
struct MotionCase {
    const char* name;
    const char* activity;
    const char* events;
    QString gbPerDay;
};

class MotionShare : public CameraDetailsTest, public testing::WithParamInterface<MotionCase> {};

TEST_P(MotionShare, ScalesTheDayButNotTheHour) {
    ClickRow(0);
    Choose("Recording mode", "motion");
    TypeInto("Activity in percent of the time", GetParam().activity);
    TypeInto("Events an hour", GetParam().events);
    EXPECT_EQ(Cell(0, CameraTableModel::Mode), "motion");
    EXPECT_EQ(Cell(0, CameraTableModel::MBPerHour), kFullHdHighestMBPerHour);
    EXPECT_EQ(Cell(0, CameraTableModel::GBPerDay), GetParam().gbPerDay);
}

INSTANTIATE_TEST_SUITE_P(
    CameraDetailsTest, MotionShare,
    testing::Values(MotionCase{"NoActivityNoEvents", "0", "0", "0.00"},
                    // 0 % and 6 events of 5 + 10 s: 90 s of 3600, 0.6 hours a day.
                    MotionCase{"NoActivitySixEvents", "0", "6", "2.49"},
                    // 50 % + 6 x 15 / 3600 = 0.525 of 24 hours: 54 794 880 KB.
                    MotionCase{"HalfActivitySixEvents", "50", "6", "52.26"},
                    MotionCase{"FullActivity", "100", "0", kFullHdHighestGBPerDay},
                    // More than the whole hour is the whole hour.
                    MotionCase{"FullActivityAndEvents", "100", "60", kFullHdHighestGBPerDay}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CameraDetailsTest, SeveralSelectedCamerasAreSetInOneStep) {
    ClickRow(2);
    ClickRow(4, Qt::ShiftModifier);
    ClickRow(6, Qt::ControlModifier);
    Choose("Recording mode", "motion");
    Choose("Source of the bit rate", "given");
    TypeInto("Given bit rate in kbit/s", "4096");
    for (int row = 0; row < 8; ++row) {
        const bool set = (row >= 2 && row <= 4) || row == 6;
        EXPECT_EQ(Cell(row, CameraTableModel::Mode), set ? "motion" : "continuous") << row;
        EXPECT_EQ(Cell(row, CameraTableModel::Source), set ? "given" : "table") << row;
    }
    // Each edit is one step for all four cameras: the typed rate, then the source, then the mode.
    for (const char* source : {"given", "table", "table"}) {
        QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
        for (int row : {2, 3, 4, 6}) {
            EXPECT_EQ(Cell(row, CameraTableModel::Source), source) << row;
        }
    }
    for (int row : {2, 3, 4, 6}) {
        EXPECT_EQ(Cell(row, CameraTableModel::Mode), "continuous") << row;
        EXPECT_EQ(
            window.Document().Plan().recorders[0].cameras[static_cast<std::size_t>(row)].bitRate,
            0.0);
    }
    EXPECT_FALSE(window.isWindowModified());
}

// The product a camera is, typed once for two selected cameras: each shows it when it is the
// current one, the others stay without, and one Ctrl+Z takes it from both.
TEST_F(CameraDetailsTest, AModelNameIsTypedForTheSelectedCameras) {
    ClickRow(1);
    ClickRow(3, Qt::ControlModifier);
    TypeInto("Model name", "4 MP dome, H.265");
    const auto modelOf = [this](std::size_t camera) {
        return window.Document().Plan().recorders[0].cameras[camera].modelName;
    };
    for (std::size_t camera = 0; camera < 8; ++camera) {
        EXPECT_EQ(modelOf(camera), camera == 1 || camera == 3 ? "4 MP dome, H.265" : "") << camera;
    }
    ClickRow(0);
    EXPECT_EQ(Named<QLineEdit>("Model name").text(), "");
    ClickRow(1);
    EXPECT_EQ(Named<QLineEdit>("Model name").text(), "4 MP dome, H.265");
    EXPECT_EQ(Cell(1, CameraTableModel::ModelName), "4 MP dome, H.265");
    EXPECT_EQ(Cell(1, CameraTableModel::GBPerDay), "99.54"); // the figures do not change
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Named<QLineEdit>("Model name").text(), "");
    EXPECT_EQ(modelOf(3), "");
    EXPECT_FALSE(window.isWindowModified());
}

// The table's Model column: a name typed on a cell of one of two selected rows names both cameras
// in one step to undo, and the cell, its heading, the details beside the table and the words a
// screen reader hears all carry it.
TEST_F(CameraDetailsTest, AModelNameIsTypedInTheTableForTheSelectedCameras) {
    const int column = CameraTableModel::ModelName;
    EXPECT_EQ(Table().model()->headerData(column, Qt::Horizontal).toString(), "Model");
    ClickCell(1, column);
    ClickCell(3, column, Qt::ControlModifier);
    const int steps = window.Document().UndoStack().count();
    TypeInCell(" 4 MP dome ");
    for (std::size_t camera = 0; camera < 8; ++camera) {
        EXPECT_EQ(ModelOf(camera), camera == 1 || camera == 3 ? "4 MP dome" : "") << camera;
        EXPECT_EQ(Cell(static_cast<int>(camera), column).toStdString(), ModelOf(camera)) << camera;
    }
    EXPECT_EQ(window.Document().UndoStack().count(), steps + 1);
    // Camera 4 is current.
    EXPECT_EQ(Named<QLineEdit>("Model name").text().toStdString(), "4 MP dome");
    EXPECT_EQ(
        Table().model()->index(3, column).data(Qt::AccessibleTextRole).toString().toStdString(),
        "Model, camera 4: 4 MP dome");
    EXPECT_EQ(Cell(1, CameraTableModel::Name).toStdString(), "Camera 2"); // its name stays

    // One camera alone, with the name's editor opened by F2 and what it holds typed over.
    ClickCell(5, column);
    QTest::keyClick(&Table(), Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
    QTest::keyClicks(editor, "Bullet");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(ModelOf(5), "Bullet");
    EXPECT_EQ(ModelOf(3), "4 MP dome");

    // An editor left as it opened changes nothing.
    QTest::keyClick(&Table(), Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(window.Document().UndoStack().count(), steps + 2);

    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ModelOf(5), "");
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ModelOf(1), "");
    EXPECT_EQ(ModelOf(3), "");
    EXPECT_EQ(Cell(3, column).toStdString(), "");
    EXPECT_FALSE(window.isWindowModified());
}

// A model name too long for a plan, typed in its cell, is named in the cell's tooltip and beside
// the details' field.
TEST_F(CameraDetailsTest, AModelNameTooLongInItsCellIsNamed) {
    ClickCell(2, CameraTableModel::ModelName);
    TypeInCell(QString(81, 'x'));
    EXPECT_EQ(ModelOf(2), std::string(81, 'x'));
    EXPECT_TRUE(Table()
                    .model()
                    ->index(2, CameraTableModel::ModelName)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .contains("must be at most 80 characters, not 81"));
    EXPECT_EQ(Table().model()->index(2, CameraTableModel::Name).data(Qt::ToolTipRole), QVariant());
    EXPECT_TRUE(FaultBeside("Model name").contains("must be at most 80 characters, not 81"))
        << FaultBeside("Model name").toStdString();
}

// Edit > Bit-Rate Model, by its letters, and `use` on the dialog it opens.
void WithModelDialog(CameraDetailsTest& test, const std::function<void(QDialog&)>& use) {
    WithDialog(
        [&] {
            QTest::keyClick(&test.window, Qt::Key_E, Qt::AltModifier);
            auto* edit = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(edit, nullptr);
            QTest::keyClick(edit, Qt::Key_B);
        },
        use);
    // The window is active again once the dialog is gone, as a desktop makes it.
    test.window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&test.window));
}

QDoubleSpinBox* Factor(QDialog& dialog, const QString& key) {
    for (auto* number : dialog.findChildren<QDoubleSpinBox*>()) {
        if (number->accessibleName() == key) {
            return number;
        }
    }
    ADD_FAILURE() << "no factor " << key.toStdString();
    return nullptr;
}

// The model's factors, set from their dialog: an estimated camera's figures follow, a table
// camera's do not, and the results say the model was changed until the change is undone or the
// defaults are restored.
TEST_F(CameraDetailsTest, TheBitRateModelIsSetInItsDialog) {
    ClickRow(0);
    Choose("Source of the bit rate", "estimated");
    // 3400 kbit/s at 1920x1080, 30 fps, H.264, a medium scene and Highest, and 64 of audio:
    // 3464 x 450 = 1 558 800 KB an hour = 1522.27 MB, a day 37 411 200 KB = 35.68 GB.
    EXPECT_EQ(Cell(0, CameraTableModel::MBPerHour), "1522.27");
    EXPECT_EQ(Cell(0, CameraTableModel::GBPerDay), "35.68");
    auto& said = Named<QLabel>("Bit-rate model");
    EXPECT_FALSE(said.isVisible());
    WithModelDialog(*this, [](QDialog& dialog) {
        QDoubleSpinBox* reference = Factor(dialog, "reference-bit-rate");
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(reference->value(), 3400.0);
        EXPECT_EQ(reference->accessibleDescription(), "default 3400, 1 to 10000000");
        QDoubleSpinBox* h265 = Factor(dialog, "codec.h265");
        ASSERT_NE(h265, nullptr);
        EXPECT_EQ(h265->accessibleDescription(), "default 0.5, 0.01 to 100");
        reference->setFocus();
        QTest::keyClick(reference, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(reference, "1700");
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    // 1700 + 64 = 1764 kbit/s: 793 800 KB an hour = 775.20 MB, a day 19 051 200 KB = 18.17 GB.
    EXPECT_EQ(Cell(0, CameraTableModel::MBPerHour), "775.20");
    EXPECT_EQ(Cell(0, CameraTableModel::GBPerDay), "18.17");
    EXPECT_EQ(Cell(1, CameraTableModel::MBPerHour), kFullHdHighestMBPerHour);
    EXPECT_TRUE(said.isVisible());
    EXPECT_EQ(said.text(), "Bit-rate model: changed by the plan's model section; estimated "
                           "rates use its factors.");

    // One step to undo, and again to redo.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(0, CameraTableModel::MBPerHour), "1522.27");
    EXPECT_FALSE(said.isVisible());
    EXPECT_FALSE(window.Document().Plan().model.has_value());
    QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Cell(0, CameraTableModel::MBPerHour), "775.20");

    // The dialog shows the plan's factors; restored to the defaults, the plan has none of its own.
    WithModelDialog(*this, [](QDialog& dialog) {
        QDoubleSpinBox* reference = Factor(dialog, "reference-bit-rate");
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(reference->value(), 1700.0);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(QDialogButtonBox::RestoreDefaults), Qt::LeftButton);
        EXPECT_EQ(reference->value(), 3400.0);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    EXPECT_FALSE(window.Document().Plan().model.has_value());
    EXPECT_EQ(Cell(0, CameraTableModel::MBPerHour), "1522.27");
    EXPECT_FALSE(said.isVisible());
}

// A bad field shows its fault in words beside it; the plan keeps the camera's other settings.
struct BadField {
    const char* name;
    std::function<void(CameraDetailsTest&)> enter;
    const char* field;
    const char* fault;
};

class ABadField : public CameraDetailsTest, public testing::WithParamInterface<BadField> {};

TEST_P(ABadField, ShowsItsFaultInWordsBesideIt) {
    ClickRow(0);
    GetParam().enter(*this);
    EXPECT_EQ(FaultBeside(GetParam().field), GetParam().fault);
    EXPECT_EQ(Cell(0, CameraTableModel::GBPerDay), "");
    EXPECT_EQ(Named<QLabel>("Total GB per day").text(), "-");
}

INSTANTIATE_TEST_SUITE_P(
    CameraDetailsTest, ABadField,
    testing::Values(
        BadField{"AResolutionBeyondTheLimits",
                 [](CameraDetailsTest& self) {
                     self.Choose("Source of the bit rate", "estimated");
                     self.TypeInto("Resolution, or type WIDTHxHEIGHT", "9000x9000");
                 },
                 "Resolution, or type WIDTHxHEIGHT",
                 "must lie within 320x240 to 7680x4320, not 9000x9000"},
        BadField{"AResolutionTheTableDoesNotHave",
                 [](CameraDetailsTest& self) {
                     self.Choose("Source of the bit rate", "estimated");
                     self.TypeInto("Resolution, or type WIDTHxHEIGHT", "2560x1440");
                     self.Choose("Source of the bit rate", "table");
                 },
                 "Resolution, or type WIDTHxHEIGHT",
                 "must be one of 1920x1080, 1280x720, 640x352, 640x480, 704x480 for the table "
                 "source, not \"2560x1440\""},
        BadField{"OverlappingScheduleBlocks",
                 [](CameraDetailsTest& self) {
                     self.Choose("Recording mode", "schedule");
                     self.TypeInto("Weekly schedule", "mon-fri 08:00-18:00; fri 17:00-19:00");
                 },
                 "Weekly schedule", "block 1 and block 2 overlap on fri from 17:00 to 18:00"},
        BadField{"AModelNameTooLong",
                 [](CameraDetailsTest& self) { self.TypeInto("Model name", QString(81, 'x')); },
                 "Model name", "must be at most 80 characters, not 81"},
        BadField{"AnEmptySchedule",
                 [](CameraDetailsTest& self) { self.Choose("Recording mode", "schedule"); },
                 "Weekly schedule", "a camera recording by schedule needs at least one block"}),
    [](const auto& row) { return std::string(row.param.name); });

// A schedule typed so that it does not read is named, and the plan keeps the one it had.
TEST_F(CameraDetailsTest, AScheduleThatDoesNotReadIsNamedAndNotTaken) {
    ClickRow(0);
    Choose("Recording mode", "schedule");
    TypeInto("Weekly schedule", "mon-fri 08:00-18:00");
    EXPECT_EQ(FaultBeside("Weekly schedule"), "");
    // 10 hours on 5 days of 7: 9664 x 450 KB x 50 / 7 hours = 29.62 GB.
    EXPECT_EQ(Cell(0, CameraTableModel::GBPerDay), "29.62");
    TypeInto("Weekly schedule", "someday 08:00-18:00");
    EXPECT_EQ(FaultBeside("Weekly schedule"),
              "block 1: days must be mon ... sun, a range mon-fri or a list sat,sun, not "
              "\"someday\"");
    EXPECT_EQ(Cell(0, CameraTableModel::GBPerDay), "29.62");
}

TEST_F(CameraDetailsTest, ACameraSavedAsAPresetIsOfferedAndCopied) {
    ClickRow(0);
    Choose("Source of the bit rate", "estimated");
    TypeInto("Resolution, or type WIDTHxHEIGHT", "4MP");
    Choose("Codec", "h265");
    Choose("Frames per second", "20");
    WithDialog([&] { QTest::mouseClick(&Named<QPushButton>("Save as preset..."), Qt::LeftButton); },
               [](QDialog& dialog) {
                   QTest::keyClicks(QApplication::focusWidget(), "Lobby dome");
                   QTest::keyClick(&dialog, Qt::Key_Return);
               });
    EXPECT_EQ(Named<QLabel>("Preset saved").text(), "Saved as preset \"Lobby dome\".");
    const QByteArray file = ReadText(config.path() + "/nvr-calculator/camera-presets.json");
    EXPECT_TRUE(file.contains("\"Lobby dome\"")) << file.toStdString();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Read again from the file, the preset is offered to every camera, after the shipped ones.
    const QStringList offered = CellChoices(5, CameraTableModel::Preset);
    ASSERT_FALSE(offered.isEmpty());
    EXPECT_EQ(offered.back(), "Lobby dome");
    EXPECT_EQ(offered.count("Lobby dome"), 1);
    Table().setCurrentIndex(Table().model()->index(5, CameraTableModel::Preset));
    QTest::keyClick(Table().viewport(), Qt::Key_F2);
    QWidget* editor = Table().indexWidget(Table().currentIndex());
    ASSERT_NE(qobject_cast<QComboBox*>(editor), nullptr);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Cell(5, CameraTableModel::Preset), "Lobby dome");
    EXPECT_EQ(Cell(5, CameraTableModel::Source), "estimated");
    EXPECT_EQ(Cell(5, CameraTableModel::Resolution), "4MP");
    EXPECT_EQ(Cell(5, CameraTableModel::Codec), "h265");
    EXPECT_EQ(Cell(5, CameraTableModel::FrameRate), "20");
    // Its name stays its own.
    EXPECT_EQ(Cell(5, CameraTableModel::Name), "Camera 6");
    // The same name again replaces the preset instead of adding a second one.
    ClickRow(0);
    Choose("Frames per second", "10");
    WithDialog([&] { QTest::mouseClick(&Named<QPushButton>("Save as preset..."), Qt::LeftButton); },
               [](QDialog& dialog) {
                   QTest::keyClicks(QApplication::focusWidget(), "Lobby dome");
                   QTest::keyClick(&dialog, Qt::Key_Return);
               });
    EXPECT_EQ(CellChoices(5, CameraTableModel::Preset).count("Lobby dome"), 1);
}

// A version-1 file's cameras take the window's table, and show exactly the figures they did.
TEST_F(CameraDetailsTest, AVersionOneFilesCamerasShowTodaysFigures) {
    QTemporaryDir folder;
    const QString path = folder.path() + "/old.json";
    ASSERT_TRUE(WriteText(path, R"({"version": 1, "recorders": [{"name": "Old", "channels": 8,
        "cameras": [{"resolution": "1920x1080", "quality": "Highest", "frame-rate": 30},
                    {"resolution": "1920x1080", "quality": "Lowest", "frame-rate": 30},
                    {"resolution": "1280x720", "quality": "Low", "frame-rate": 30},
                    {"resolution": "1920x1080", "quality": "Highest", "frame-rate": 30,
                     "hours-per-day": 12}]}]})"));
    ASSERT_TRUE(window.OpenFile(path));
    ASSERT_EQ(Table().model()->rowCount(), 4);
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(Cell(row, CameraTableModel::Source), "table") << row;
        EXPECT_EQ(Cell(row, CameraTableModel::Codec), "") << row;
        EXPECT_EQ(Cell(row, CameraTableModel::Mode), "continuous") << row;
    }
    // 9600 + 64, 4000 + 64 and 4500 + 64 kbit/s; a table rate is its own peak.
    ExpectRow(*this, 0, {kFullHdHighestMBPerHour, kFullHdHighestGBPerDay, "9.664", "9.664"});
    ExpectRow(*this, 1, {kFullHdLowestMBPerHour, "41.86", "4.064", "4.064"});
    ExpectRow(*this, 2, {kHdMBPerHour, "47.01", "4.564", "4.564"});
    // 12 hours: half the day.
    ExpectRow(*this, 3, {kFullHdHighestMBPerHour, "49.77", "9.664", "9.664"});
}

} // namespace
