// SPDX-License-Identifier: MIT
// The planner window driven as a user drives it, through mouse and keyboard on the offscreen
// platform: a camera edited in its table moves the totals, undo and redo move them back and
// forth, an impossible array is named beside its field, faults of files and saves are shown, and
// every field has a name a screen reader can say.

#include "planner/PlannerWindow.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <sys/resource.h>

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

#include "planner/CameraTableModel.h"
#include "planner/DaysChart.h"
#include "planner/DaysChartView.h"
#include "planner/DaysFiguresModel.h"
#include "planner/RecorderEditor.h"
#include "planner/StartPlanner.h"
#include "planner/VolumeChart.h"
#include "tests/planner/DialogDriving.h"
#include "tests/planner/PlanFixtures.h"
#include "tests/planner/ShownWindow.h"
#include "window/Announcer.h"

namespace {

using nvr::planner::CameraTableModel;
using nvr::planner::PlannerWindow;
using nvr::planner::StartPlanner;
using namespace nvr::planner::test;

// The name assistive technology is given for a widget: its accessible name, or a button's own
// words. (On Linux a list's accessible "Name" is its current text, so that is not asked.)
QString NameOf(QWidget* widget) {
    if (!widget->accessibleName().isEmpty()) {
        return widget->accessibleName();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return QString(button->text()).remove('&');
    }
    return {};
}

class PlannerWindowTest : public ShownWindow {
public:
    void TearDown() override {
        ShownWindow::TearDown();
        for (QWidget* box : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMessageBox*>(box) != nullptr) {
                box->close();
            }
        }
    }

    // A widget by the name a screen reader says for it.
    template <typename T> T& Named(const QString& name) {
        for (T* widget : window.findChildren<T*>()) {
            if (NameOf(widget) == name) {
                return *widget;
            }
        }
        // Caught by the test framework, which fails the test with this text.
        throw std::runtime_error("no widget named " + name.toStdString());
    }
    QString Shown(const QString& name) { return Named<QLabel>(name).text(); }

    QTableView& Table() { return window.Editor().Cameras(); }
    QPoint CellCentre(int row, int column) {
        return Table().visualRect(Table().model()->index(row, column)).center();
    }
    // Opens the editor of a cell with a double click, as a user does.
    QWidget* EditCell(int row, int column) {
        Table().scrollTo(Table().model()->index(row, column));
        QTest::mouseClick(Table().viewport(), Qt::LeftButton, {}, CellCentre(row, column));
        QTest::mouseDClick(Table().viewport(), Qt::LeftButton, {}, CellCentre(row, column));
        return QApplication::focusWidget();
    }
    void Press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(target, key, modifiers);
    }
    // Return in a cell's editor: the view takes the value when the key has been handled.
    void Commit(QWidget* editor) {
        Press(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Focuses a field by clicking it, then types over what it holds. The window is made active
    // first, as the user's click would: a click in a window another one has just taken the
    // activation from (a second window opened and closed, on a slow machine) focuses nothing.
    void TypeInto(QWidget& field, const QString& text) {
        field.window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(field.window()));
        QTest::mouseClick(&field, Qt::LeftButton);
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "the click focused nothing";
        Press(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(target, text);
        Press(target, Qt::Key_Tab);
    }
    // File > Open Recent, and the texts it offers as it is about to show.
    QMenu* RecentMenu() {
        for (QAction* menu : window.menuBar()->actions()) {
            for (QAction* action : menu->menu()->actions()) {
                if (action->menu() != nullptr && action->text() == "Open &Recent") {
                    return action->menu();
                }
            }
        }
        return nullptr;
    }
    static QStringList Offered(QMenu& recent) {
        emit recent.aboutToShow();
        QStringList offered;
        for (QAction* action : recent.actions()) {
            offered << action->text();
        }
        return offered;
    }
    QMessageBox* ProblemShown() {
        QApplication::processEvents();
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget);
                box != nullptr && box->isVisible()) {
                return box;
            }
        }
        return nullptr;
    }
};

// A file far larger than memory (here a sparse one of 8 TB, which takes no disk) is refused with
// the system's reason; the window and its plan stay as they were.
TEST_F(PlannerWindowTest, AFileLargerThanMemoryIsRefusedWithTheReason) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer ends the program on an allocation it cannot make, "
                    "where the C++ library throws";
#endif
    QTemporaryDir folder;
    const QString path = folder.filePath("huge.json");
    {
        QFile huge(path);
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        if (!huge.resize(qint64{8} << 40)) {
            GTEST_SKIP() << "this file system holds no 8 TB file";
        }
    }
    const nvr::plan::Plan before = window.Document().Plan();
    EXPECT_FALSE(window.OpenFile(path));
    QMessageBox* problem = ProblemShown();
    ASSERT_NE(problem, nullptr);
    EXPECT_TRUE(problem->text().contains("huge.json")) << problem->text().toStdString();
    EXPECT_TRUE(problem->text().contains(QString::fromLocal8Bit(std::strerror(ENOMEM))))
        << problem->text().toStdString();
    problem->close();
    EXPECT_EQ(window.Document().Plan(), before);
}

TEST_F(PlannerWindowTest, EditingACameraMovesTheTotalsAndUndoMovesThemBack) {
    ASSERT_EQ(Shown("Total MB per hour"), "33975.00 MB");
    ASSERT_FALSE(window.isWindowModified());

    QWidget* editor = EditCell(0, CameraTableModel::Quality);
    ASSERT_NE(qobject_cast<QComboBox*>(editor), nullptr);
    Press(editor, Qt::Key_End); // "Lowest"
    Commit(editor);
    // 7 x 4246.875 + 1785.9375 MB.
    EXPECT_EQ(Shown("Total MB per hour"), "31514.06 MB");
    EXPECT_EQ(Table().model()->index(0, CameraTableModel::MBPerHour).data().toString(),
              kFullHdLowestMBPerHour);
    EXPECT_TRUE(window.isWindowModified());
    EXPECT_TRUE(window.windowTitle().startsWith("Untitled[*]"));

    Press(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Shown("Total MB per hour"), "33975.00 MB");
    EXPECT_FALSE(window.isWindowModified());
    Press(&window, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Shown("Total MB per hour"), "31514.06 MB");
}

// The notification a screen reader says: the words of the last one, once the turn of the event
// loop that asked for it is over.
QString LastSaid(PlannerWindow& window) {
    QApplication::processEvents();
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (const auto* announcer = dynamic_cast<const nvr::window::Announcer*>(widget)) {
            return announcer->Message();
        }
    }
    return QStringLiteral("(no announcer)");
}

// A recorder with room for more cameras: 4 channels, 1 camera.
constexpr const char* kRoomForCameras =
    R"({"version": 1, "recorders": [{"name": "North", "channels": 4, "cameras": [{}]}]})";

TEST_F(PlannerWindowTest, ACameraAddedIsShownSelectedAndSaid) {
    QTemporaryDir folder;
    const QString path = folder.filePath("room.json");
    ASSERT_TRUE(WriteText(path, kRoomForCameras));
    ASSERT_TRUE(window.OpenFile(path));
    window.resize(1092, 560);
    QApplication::processEvents();
    QTest::mouseClick(&Named<QPushButton>("Add camera"), Qt::LeftButton);
    EXPECT_TRUE(LastSaid(window).startsWith("Camera 2 added and selected. Total GB per day:"))
        << LastSaid(window).toStdString();
    QTest::mouseClick(&Named<QPushButton>("Add camera"), Qt::LeftButton);
    ASSERT_EQ(Table().model()->rowCount(), 3);
    EXPECT_EQ(Table().currentIndex().row(), 2);
    const QModelIndexList selected = Table().selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().row(), 2);
    EXPECT_TRUE(Table().viewport()->rect().intersects(
        Table().visualRect(Table().model()->index(2, CameraTableModel::Name))));
    EXPECT_TRUE(LastSaid(window).startsWith("Camera 3 added and selected. Total GB per day:"))
        << LastSaid(window).toStdString();
}

TEST_F(PlannerWindowTest, CamerasSelectedAndRemovedAreSaid) {
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, {}, CellCentre(0, 0));
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(2, 0));
    EXPECT_EQ(LastSaid(window).toStdString(), "3 cameras selected.");
    QTest::mouseClick(&Named<QPushButton>("Remove cameras"), Qt::LeftButton);
    EXPECT_TRUE(LastSaid(window).startsWith("3 cameras removed. Total GB per day:"))
        << LastSaid(window).toStdString();
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, {}, CellCentre(0, 0));
    QTest::mouseClick(&Named<QPushButton>("Remove cameras"), Qt::LeftButton);
    EXPECT_TRUE(LastSaid(window).startsWith("1 camera removed. Total GB per day:"))
        << LastSaid(window).toStdString();
    Press(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(LastSaid(window).startsWith("Undone: Remove 1 camera."))
        << LastSaid(window).toStdString();
}

class ASwitchCell : public PlannerWindowTest, public testing::WithParamInterface<int> {};

// Space on a Recording or Audio cell switches it and says the cell's new value, as the screen
// reader names the cell, before the figures that change with it.
TEST_P(ASwitchCell, SaysItsNewValueWhenSpaceSwitchesIt) {
    const int column = GetParam();
    const QString heading = Table().model()->headerData(column, Qt::Horizontal).toString();
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, {}, CellCentre(1, 0));
    for (int step = 0; step < column; ++step) {
        Press(&Table(), Qt::Key_Right);
    }
    ASSERT_EQ(Table().currentIndex().column(), column);
    Press(&Table(), Qt::Key_Space);
    EXPECT_EQ(Table().model()->index(1, column).data().toString(), "off");
    EXPECT_TRUE(LastSaid(window).startsWith(heading + ", camera 2: off. Total GB per day:"))
        << LastSaid(window).toStdString();
    Press(&Table(), Qt::Key_Space);
    EXPECT_TRUE(LastSaid(window).startsWith(heading + ", camera 2: on. Total GB per day:"))
        << LastSaid(window).toStdString();
}

INSTANTIATE_TEST_SUITE_P(PlannerWindowTest, ASwitchCell,
                         testing::Values(CameraTableModel::Recording, CameraTableModel::Audio),
                         [](const testing::TestParamInfo<int>& row) {
                             return row.param == CameraTableModel::Recording ? "Recording"
                                                                             : "Audio";
                         });

TEST_F(PlannerWindowTest, EscapeInTheNameTakesBackWhatWasTyped) {
    auto& name = Named<QLineEdit>("Recorder name");
    const QString before = name.text();
    const int steps = window.Document().UndoStack().count();
    QTest::mouseClick(&name, Qt::LeftButton);
    Press(&name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&name, "Shed");
    ASSERT_EQ(name.text(), "Shed");
    Press(&name, Qt::Key_Escape);
    EXPECT_EQ(name.text().toStdString(), before.toStdString());
    Press(&name, Qt::Key_Tab);
    EXPECT_EQ(window.Document().UndoStack().count(), steps);
    EXPECT_FALSE(window.isWindowModified());
}

class ACellsList : public PlannerWindowTest, public testing::WithParamInterface<int> {};

// The list that edits a cell shows its whole entry beside its arrow, however narrow the column.
TEST_P(ACellsList, ShowsItsWholeEntry) {
    auto* list = qobject_cast<QComboBox*>(EditCell(0, GetParam()));
    ASSERT_NE(list, nullptr);
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.currentText = list->currentText();
    const QRect text = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, list);
    EXPECT_GE(text.width(), list->fontMetrics().horizontalAdvance(list->currentText()))
        << list->currentText().toStdString();
    Press(list, Qt::Key_Escape);
}

INSTANTIATE_TEST_SUITE_P(PlannerWindowTest, ACellsList,
                         testing::Values(CameraTableModel::Resolution, CameraTableModel::Quality,
                                         CameraTableModel::FrameRate),
                         [](const testing::TestParamInfo<int>& row) {
                             return std::to_string(row.param);
                         });

class AFieldOnThePage : public PlannerWindowTest, public testing::WithParamInterface<const char*> {
public:
    // One notch of the mouse wheel, down, over the middle of `field`, as the window system sends
    // it.
    void TurnWheelOver(QWidget& field) {
        const QPointF centre = QRectF(field.rect()).center();
        QWheelEvent wheel(field.mapTo(&window, centre), field.mapToGlobal(centre), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // To the window as the window system's own: the window hands it to the widget under the
        // pointer, and Qt on to its parents while none takes it.
        // (Handed to the application as QTest hands keys: sendEvent would mark it as the
        // program's own, which Qt gives to the one widget only.)
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QApplication::instance()->notify(window.windowHandle(), &wheel);
        QApplication::processEvents();
    }
};

// Over a list or number without the focus, the wheel scrolls the page and leaves the plan alone;
// once the field has the focus, the wheel turns it.
TEST_P(AFieldOnThePage, TurnsWithTheWheelOnlyWithTheFocus) {
    window.resize(1092, 560);
    QApplication::processEvents();
    QScrollArea& page = Named<QScrollArea>("Chosen recorder");
    auto& field = Named<QWidget>(QString::fromUtf8(GetParam()));
    page.ensureWidgetVisible(&field);
    page.verticalScrollBar()->setValue(page.verticalScrollBar()->minimum() +
                                       (page.verticalScrollBar()->maximum() / 2));
    page.ensureWidgetVisible(&field);
    QApplication::processEvents();
    Named<QLineEdit>("Recorder name").setFocus();
    const int scrolled = page.verticalScrollBar()->value();
    const int steps = window.Document().UndoStack().count();

    TurnWheelOver(field);
    EXPECT_EQ(window.Document().UndoStack().count(), steps);
    EXPECT_FALSE(field.hasFocus());
    if (scrolled < page.verticalScrollBar()->maximum()) {
        EXPECT_GT(page.verticalScrollBar()->value(), scrolled);
    }

    page.ensureWidgetVisible(&field);
    field.setFocus(Qt::TabFocusReason);
    TurnWheelOver(field);
    EXPECT_EQ(window.Document().UndoStack().count(), steps + 1);
}

INSTANTIATE_TEST_SUITE_P(PlannerWindowTest, AFieldOnThePage,
                         testing::Values("Channels", "Disk layout", "Number of disks",
                                         "Disk size: a label or a number of GB"),
                         [](const testing::TestParamInfo<const char*>& row) {
                             std::string name;
                             for (const char* c = row.param; *c != '\0' && *c != ':'; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c)) != 0) {
                                     name += *c;
                                 }
                             }
                             return name;
                         });

// A spin box puts each step into the plan at once; Ctrl+Z and Ctrl+Y pressed in it, where the
// user just made the step, undo and redo the plan, as anywhere else in the window.
TEST_F(PlannerWindowTest, UndoKeysInASpinBoxUndoThePlan) {
    for (const QString& name :
         {QStringLiteral("Number of disks"), QStringLiteral("Keep recordings for")}) {
        SCOPED_TRACE(name.toStdString());
        if (name == "Keep recordings for") {
            QTest::mouseClick(&Named<QCheckBox>("Keep recordings for"), Qt::LeftButton);
        }
        auto& field = Named<QAbstractSpinBox>(name);
        field.setFocus();
        const std::string before = field.text().toStdString();
        const int steps = window.Document().UndoStack().index();
        Press(&field, Qt::Key_Up);
        const std::string after = field.text().toStdString();
        ASSERT_NE(after, before);
        Press(&field, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(field.text().toStdString(), before);
        EXPECT_EQ(window.Document().UndoStack().index(), steps);
        Press(&field, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(field.text().toStdString(), after);
    }
}

// An entry stepped to with the arrows in a cell's list counts on Return; Escape takes it back.
TEST_F(PlannerWindowTest, EscapeInACellsListKeepsTheCameraAsItWas) {
    QWidget* editor = EditCell(0, CameraTableModel::Quality);
    ASSERT_NE(qobject_cast<QComboBox*>(editor), nullptr);
    Press(editor, Qt::Key_End); // "Lowest"
    Press(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(window.Document().Plan().recorders[0].cameras[0].quality, "Highest");
    EXPECT_EQ(Shown("Total MB per hour"), "33975.00 MB");
    EXPECT_FALSE(window.isWindowModified());
}

// Tab and Shift+Tab leave the table for the controls before and after it; arrows move within it.
TEST_F(PlannerWindowTest, TabLeavesTheCameraTable) {
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, {}, CellCentre(0, 0));
    ASSERT_EQ(QApplication::focusWidget(), &Table());
    Press(&Table(), Qt::Key_Right);
    EXPECT_EQ(Table().currentIndex().column(), 1);
    Press(&Table(), Qt::Key_Tab);
    // A new plan's recorder has 8 cameras on 8 channels, so "Add camera" is off and skipped.
    EXPECT_EQ(NameOf(QApplication::focusWidget()), "Remove cameras");
    Press(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), &Table());
    Press(&Table(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_NE(QApplication::focusWidget(), &Table());
}

TEST_F(PlannerWindowTest, SeveralSelectedCamerasAreSetAtOnce) {
    const int column = CameraTableModel::Resolution;
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, {}, CellCentre(2, column));
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(4, column));
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, Qt::ControlModifier,
                      CellCentre(6, column));
    Press(Table().viewport(), Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(qobject_cast<QComboBox*>(editor), nullptr);
    Press(editor, Qt::Key_Down); // "1280x720"
    Commit(editor);
    for (int row = 0; row < 8; ++row) {
        const bool set = row >= 2 && row <= 4 ? true : row == 6;
        EXPECT_EQ(Table().model()->index(row, CameraTableModel::MBPerHour).data().toString(),
                  set ? kHdMBPerHour : kFullHdHighestMBPerHour)
            << "camera " << row + 1;
    }
}

TEST_F(PlannerWindowTest, AnImpossibleArrayIsNamedBesideItsField) {
    TypeInto(Named<QSpinBox>("Number of disks"), "2");
    QComboBox& layout = Named<QComboBox>("Disk layout");
    QTest::mouseClick(&layout, Qt::LeftButton);
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    layout.setFocus();
    while (layout.currentText() != "RAID 5") {
        const QString before = layout.currentText();
        Press(&layout, Qt::Key_Down);
        ASSERT_NE(layout.currentText(), before) << "RAID 5 is not offered";
    }
    QLabel& fault = Named<QLabel>("Disk layout fault");
    EXPECT_TRUE(fault.isVisible());
    EXPECT_TRUE(fault.text().contains("RAID 5 needs 3 or more disks"))
        << fault.text().toStdString();
    // Beside the field: to its right, on the same line.
    const QRect field(layout.mapTo(&window, QPoint(0, 0)), layout.size());
    const QRect words(fault.mapTo(&window, QPoint(0, 0)), fault.size());
    EXPECT_GE(words.left(), field.right());
    EXPECT_LT(words.top(), field.bottom());
    EXPECT_GT(words.bottom(), field.top());
    // No figure is shown as if it were one.
    EXPECT_EQ(Shown("Usable capacity"), "-");
    EXPECT_EQ(Shown("Days until full"), "-");
    EXPECT_TRUE(Named<QLabel>("Why there are no results").isVisible());
    EXPECT_EQ(Table().model()->index(0, CameraTableModel::MBPerHour).data().toString(), "");

    TypeInto(Named<QSpinBox>("Number of disks"), "3");
    EXPECT_FALSE(fault.isVisible());
    // Three 2 TB disks in RAID 5 keep two disks' worth of data, 4 x 10^12 bytes: 3725.29 GB of
    // 1024^3 bytes.
    EXPECT_TRUE(Shown("Usable capacity").startsWith("3725.29 GB"))
        << Shown("Usable capacity").toStdString();
}

// The days chart's table as a user reads it, a line for each row.
QStringList RowsOf(const QTableView& table) {
    QStringList lines;
    const QAbstractItemModel& model = *table.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column) {
            cells << model.index(row, column).data().toString();
        }
        lines << cells.join(" | ");
    }
    return lines;
}

// The colour painted in the days chart in the middle of bar `which` (0 days held, 1 target, 2 with
// margin) of the `group`th recorder in view, `height` of the way up its plot.
QColor DaysChartPixel(nvr::planner::DaysChartView& view, std::size_t group, int which,
                      double height) {
    const QImage image = view.grab().toImage();
    const QRectF plot =
        nvr::planner::LayOutDaysChart(
            QFontMetricsF(view.font(), &view), view.ChartArea(),
            view.window()->findChild<nvr::planner::VolumeChart*>()->DaysFigures().Highest())
            .plot;
    const double width = plot.width() / static_cast<double>(view.Shown());
    const double x = plot.left() + width * static_cast<double>(group) + width * 0.1 +
                     width * 0.8 / 3.0 * (which + 0.5);
    const double scale = image.devicePixelRatio();
    return image.pixelColor(static_cast<int>(x * scale),
                            static_cast<int>((plot.bottom() - height * plot.height()) * scale));
}

// The days chart and its table follow an edit of one recorder in its bar and row, and a recorder
// losing or regaining its figures in the bars and rows there are.
TEST_F(PlannerWindowTest, TheDaysChartAndItsTableFollowEachRecordersFigures) {
    nvr::plan::Plan plan;
    for (int i = 0; i < 3; ++i) {
        plan.recorders.push_back(nvr::planner::PlanDocument::NewRecorder(8));
    }
    plan.recorders[1].name = "B";
    plan.recorders[1].retentionDays = 7;
    plan.recorders[1].retentionMarginPercent = 10;
    window.Document().Reset(plan, {});
    QScrollArea& page = Named<QScrollArea>("Chosen recorder");
    page.verticalScrollBar()->setValue(page.verticalScrollBar()->maximum());
    auto* chart = window.findChild<nvr::planner::VolumeChart*>();
    ASSERT_NE(chart, nullptr);
    auto& view =
        Named<nvr::planner::DaysChartView>("Days the storage holds against the retention target");
    auto& table = Named<QTableView>("Days the storage holds against the retention target, figures");
    // Each row of the table, then each bar's days held, target and target with margin to two
    // decimals as the chart paints them.
    const auto shown = [&] {
        QStringList lines = RowsOf(table);
        for (const nvr::planner::DaysBar& bar : chart->DaysFigures().Bars()) {
            lines << QStringLiteral("%1 / %2 / %3")
                         .arg(bar.days, 0, 'f', 2)
                         .arg(bar.target.value_or(0.0), 0, 'f', 2)
                         .arg(bar.withMargin.value_or(0.0), 0, 'f', 2);
        }
        return lines.join("\n").toStdString();
    };
    // 55.88 hours on a 2 TB disk are 2.33 days; 111.90 hours on 4000 GB 4.66. B's 7 days with a
    // margin of 10 % are 7 x 1.1 = 7.7 days.
    const std::string before = "Recorder 1 | 2.33 days | none set | none set\n"
                               "B | 2.33 days | 7 days | 7.7 days\n"
                               "Recorder 3 | 2.33 days | none set | none set\n"
                               "2.33 / 0.00 / 0.00\n2.33 / 7.00 / 7.70\n2.33 / 0.00 / 0.00";
    EXPECT_EQ(shown(), before);

    QListWidget& list = window.Recorders();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(1)).center());
    QComboBox& disk = Named<QComboBox>("Disk size: a label or a number of GB");
    // Each edit of B changes B's row, and no other; the table is not filled anew.
    QSignalSpy changed(table.model(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(table.model(), &QAbstractItemModel::modelReset);
    TypeInto(disk, "4000");
    EXPECT_EQ(shown(), "Recorder 1 | 2.33 days | none set | none set\n"
                       "B | 4.66 days | 7 days | 7.7 days\n"
                       "Recorder 3 | 2.33 days | none set | none set\n"
                       "2.33 / 0.00 / 0.00\n4.66 / 7.00 / 7.70\n2.33 / 0.00 / 0.00");
    // A target of 10 days with the margin of 10 % asks for 11.
    TypeInto(Named<QDoubleSpinBox>("Keep recordings for"), "10");
    EXPECT_EQ(shown(), "Recorder 1 | 2.33 days | none set | none set\n"
                       "B | 4.66 days | 10 days | 11 days\n"
                       "Recorder 3 | 2.33 days | none set | none set\n"
                       "2.33 / 0.00 / 0.00\n4.66 / 10.00 / 11.00\n2.33 / 0.00 / 0.00");
    EXPECT_EQ(reset.count(), 0);
    ASSERT_FALSE(changed.isEmpty());
    for (const QList<QVariant>& signal : changed) {
        EXPECT_EQ(signal.at(0).toModelIndex().row(), 1);
        EXPECT_EQ(signal.at(1).toModelIndex().row(), 1);
    }
    // Painted: the scale goes to 11 x 1.1 = 12.1 days. B's target of 10 days reaches 0.83 of the
    // plot's height and its 11 with the margin 0.91; the first recorder has no target bar.
    const nvr::planner::DaysChartColours colours = nvr::planner::DaysChartColoursOf(view.palette());
    EXPECT_EQ(DaysChartPixel(view, 1, 1, 0.80), colours.target);
    EXPECT_NE(DaysChartPixel(view, 1, 1, 0.87), colours.target);
    EXPECT_EQ(DaysChartPixel(view, 1, 2, 0.87), colours.margin);
    EXPECT_NE(DaysChartPixel(view, 1, 2, 0.94), colours.margin);
    EXPECT_NE(DaysChartPixel(view, 0, 1, 0.05), colours.target);
    EXPECT_NE(DaysChartPixel(view, 2, 2, 0.05), colours.margin);

    TypeInto(Named<QDoubleSpinBox>("Keep recordings for"), "7");
    TypeInto(disk, "lots");
    EXPECT_EQ(shown(), "Recorder 1 | 2.33 days | none set | none set\n"
                       "Recorder 3 | 2.33 days | none set | none set\n"
                       "2.33 / 0.00 / 0.00\n2.33 / 0.00 / 0.00");
    TypeInto(disk, "2 TB");
    EXPECT_EQ(shown(), before);
}

// A plan of more recorders than the chart has room for: it shows those that fit, and its scroll
// bar, clicked beside its handle, brings the later ones into view, on the same scale.
TEST_F(PlannerWindowTest, TheDaysChartScrollsToRecordersBeyondItsRoom) {
    nvr::plan::Plan plan;
    for (int i = 0; i < 200; ++i) {
        plan.recorders.push_back(nvr::planner::PlanDocument::NewRecorder(8));
    }
    // Only the 150th keeps a target: 7 days, with a margin of 10 % 7.7; the scale goes to
    // 7.7 x 1.1 = 8.47 days, the target reaching 0.83 of the plot's height.
    plan.recorders[149].retentionDays = 7;
    plan.recorders[149].retentionMarginPercent = 10;
    window.Document().Reset(plan, {});
    QScrollArea& page = Named<QScrollArea>("Chosen recorder");
    page.verticalScrollBar()->setValue(page.verticalScrollBar()->maximum());
    auto& view =
        Named<nvr::planner::DaysChartView>("Days the storage holds against the retention target");
    QApplication::processEvents();
    QScrollBar& scroll = view.ScrollBar();
    ASSERT_TRUE(scroll.isVisible());
    EXPECT_EQ(view.First(), 0u);
    ASSERT_GT(view.Shown(), 1u);
    ASSERT_LT(view.Shown(), 200u);
    const nvr::planner::DaysChartColours colours = nvr::planner::DaysChartColoursOf(view.palette());
    for (std::size_t group = 0; group < view.Shown(); ++group) {
        EXPECT_NE(DaysChartPixel(view, group, 1, 0.05), colours.target) << group;
    }
    for (int click = 0; click < 200 && view.First() + view.Shown() <= 149; ++click) {
        QTest::mouseClick(&scroll, Qt::LeftButton, {},
                          QPoint(scroll.width() - scroll.height() - 2, scroll.height() / 2));
    }
    ASSERT_GT(view.First() + view.Shown(), 149u);
    ASSERT_LE(view.First(), 149u);
    const std::size_t group = 149 - view.First();
    EXPECT_EQ(DaysChartPixel(view, group, 1, 0.80), colours.target);
    EXPECT_NE(DaysChartPixel(view, group, 1, 0.87), colours.target);
    EXPECT_EQ(DaysChartPixel(view, group, 2, 0.87), colours.margin);
}

// A plan file read beside the window: its progress shows, with a button to cancel the read; what
// the user does in the window meanwhile goes nowhere (it would change the plan the file's
// replaces); and a read cancelled leaves the plan, its file and its recorders as they were. The
// file's 100,000 recorders take far longer to read than the clicks, which come as soon as the
// progress shows.
TEST_F(PlannerWindowTest, CancellingAnOpenKeepsThePlanAsItWas) {
    nvr::plan::Plan before;
    for (int i = 0; i < 2; ++i) {
        before.recorders.push_back(nvr::planner::PlanDocument::NewRecorder(8));
    }
    before.recorders[1].name = "Kept";
    window.Document().Reset(before, {});
    QByteArray recorders;
    for (int i = 0; i < 100000; ++i) {
        recorders += QStringLiteral(R"(%1{"name": "R%2", "channels": 8, "disk": "2 TB", )"
                                    R"("cameras": [{"name": "Door"}]})")
                         .arg(i == 0 ? "" : ",")
                         .arg(i)
                         .toUtf8();
    }
    QTemporaryDir folder;
    const QString path = folder.filePath("large.json");
    ASSERT_TRUE(WriteText(path, R"({"version": 2, "recorders": [)" + recorders + "]}"));

    window.SetProgressAfter(std::chrono::milliseconds(0));
    QString said;
    std::size_t whileRead = 0;
    QTimer cancel;
    cancel.setInterval(1);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        auto* progress = window.findChild<QProgressDialog*>();
        if (progress == nullptr || !progress->isVisible() || !said.isEmpty()) {
            return;
        }
        said = progress->labelText();
        QTest::mouseClick(&Named<QPushButton>("Add recorder"), Qt::LeftButton);
        whileRead = window.Document().Plan().recorders.size();
        auto* button = progress->findChild<QPushButton*>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), "Cancel");
        QTest::mouseClick(button, Qt::LeftButton);
    });
    cancel.start();
    EXPECT_FALSE(window.OpenFile(path));
    cancel.stop();
    EXPECT_EQ(said, "Opening large.json...");
    EXPECT_EQ(whileRead, 2u);
    EXPECT_TRUE(window.statusBar()->currentMessage().endsWith(
        "was not opened: cancelled. The plan is as it was."))
        << window.statusBar()->currentMessage().toStdString();
    EXPECT_EQ(window.Document().Plan(), before);
    EXPECT_EQ(window.Document().UndoStack().count(), 0);
    EXPECT_TRUE(window.Document().FilePath().isEmpty());
    EXPECT_EQ(window.windowTitle(), "Untitled[*] - NVR Storage Planner");
    ASSERT_EQ(window.Recorders().count(), 2);
    EXPECT_EQ(window.Recorders().item(1)->text(), "Kept");

    // The next file opens whole, its recorders listed.
    const QString small = folder.filePath("small.json");
    ASSERT_TRUE(WriteText(small, R"({"version": 2, "recorders": [{"name": "A"}, {"name": "B"},
        {"name": "C"}]})"));
    ASSERT_TRUE(window.OpenFile(small));
    EXPECT_EQ(window.Document().Plan().recorders.size(), 3u);
    ASSERT_EQ(window.Recorders().count(), 3);
    EXPECT_EQ(window.Recorders().item(2)->text(), "C");
}

// The recorder list's delegate, counting how often the list asks an entry's size: each ask lays
// out the entry's text, which for every entry of a large plan stalls the window.
class SizeAsksCounted : public QStyledItemDelegate {
public:
    explicit SizeAsksCounted(QAbstractItemView& view)
        : m_view(view), m_before(view.itemDelegate()) {
        view.setItemDelegate(this);
    }
    ~SizeAsksCounted() override { m_view.setItemDelegate(m_before); }
    SizeAsksCounted(const SizeAsksCounted&) = delete;
    SizeAsksCounted& operator=(const SizeAsksCounted&) = delete;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        ++asks;
        return QStyledItemDelegate::sizeHint(option, index);
    }

    mutable int asks = 0;

private:
    QAbstractItemView& m_view;
    QAbstractItemDelegate* m_before;
};

// A plan of many recorders opens listing them all, the first chosen, while the list lays out no
// more entries than it could show: its entries are all of one line's height. (Each entry laid
// out at the open was most of the window's longest stall at 10,000 recorders.)
TEST_F(PlannerWindowTest, ALargePlanOpensListedWithoutLayingOutEachEntry) {
    constexpr int kRecorders = 3000;
    QByteArray recorders;
    for (int i = 0; i < kRecorders; ++i) {
        recorders += QStringLiteral(R"(%1{"name": "Shop %2", "channels": 4})")
                         .arg(i == 0 ? "" : ",")
                         .arg(i + 1)
                         .toUtf8();
    }
    QTemporaryDir folder;
    const QString path = folder.filePath("chain.json");
    ASSERT_TRUE(WriteText(path, R"({"version": 2, "recorders": [)" + recorders + "]}"));
    QListWidget& list = window.Recorders();
    const SizeAsksCounted counted(list);

    ASSERT_TRUE(window.OpenFile(path));
    window.repaint();
    QApplication::processEvents();

    ASSERT_EQ(list.count(), kRecorders);
    EXPECT_EQ(list.currentItem()->text(), "Shop 1");
    EXPECT_EQ(list.item(kRecorders - 1)->text(), "Shop 3000");
    // The list is under 900 pixels high, so it shows under 100 entries of one line.
    EXPECT_GT(counted.asks, 0);
    EXPECT_LT(counted.asks, 100);
    // The end of the list scrolls into view, each entry its own line.
    list.scrollToBottom();
    QApplication::processEvents();
    const QRect last = list.visualItemRect(list.item(kRecorders - 1));
    const QRect before = list.visualItemRect(list.item(kRecorders - 2));
    EXPECT_TRUE(list.viewport()->rect().contains(last)) << last.y();
    EXPECT_EQ(before.bottom() + 1, last.top());
}

// A window closed with edits unsaved (the program ending, a test's window going) goes without
// touching what it has already let go: its undo history, going last, says the plan is clean
// again, and the window no longer listens.
TEST(PlannerWindowEnd, AWindowWithUnsavedEditsGoesCleanly) {
    auto window = std::make_unique<PlannerWindow>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto* name = window->findChild<QLineEdit*>();
    ASSERT_NE(name, nullptr);
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClicks(name, "Shop");
    QTest::keyClick(name, Qt::Key_Tab);
    ASSERT_TRUE(window->Document().IsModified());
    bool titled = false;
    QObject::connect(&window->Document(), &nvr::planner::PlanDocument::ModifiedChanged,
                     [&titled](bool) { titled = true; });
    window.reset();
    EXPECT_TRUE(titled) << "the history said so as it went";
}

// A plan of very many faults is told of by its first ten and how many more, in a box the screen
// holds.
TEST_F(PlannerWindowTest, AMessageOfManyFaultsShowsTheFirstAndHowManyMore) {
    nvr::plan::Plan plan;
    for (int i = 0; i < 300; ++i) {
        plan.recorders.push_back(nvr::planner::PlanDocument::NewRecorder(8));
        plan.recorders.back().storage.disk = "lots";
    }
    window.Document().Reset(plan, {});
    QTemporaryDir folder;
    EXPECT_FALSE(window.ExportCsv(folder.filePath("plan.csv")));
    QMessageBox* box = ProblemShown();
    ASSERT_NE(box, nullptr);
    const QStringList lines = box->text().split('\n');
    ASSERT_EQ(lines.size(), 11) << box->text().toStdString();
    EXPECT_TRUE(lines[0].startsWith("recorder 1:")) << lines[0].toStdString();
    EXPECT_TRUE(lines[9].startsWith("recorder 10:")) << lines[9].toStdString();
    EXPECT_EQ(lines[10], "... and 290 more faults.");
    EXPECT_LE(box->sizeHint().height(), window.screen()->availableGeometry().height());
}

TEST_F(PlannerWindowTest, ASizeThatIsNoSizeIsNamedBesideTheDiskField) {
    QComboBox& disk = Named<QComboBox>("Disk size: a label or a number of GB");
    TypeInto(disk, "lots");
    QLabel& fault = Named<QLabel>("Disk size fault");
    EXPECT_TRUE(fault.isVisible());
    EXPECT_FALSE(fault.text().isEmpty());
    EXPECT_EQ(Shown("Hours until full"), "-");
    TypeInto(disk, "4000");
    EXPECT_FALSE(fault.isVisible());
    // 4000 GB are 4 x 10^12 bytes; less 0.2 % (8 x 10^9) and 5 GB (5 368 709 120) they leave
    // 3 986 631 290 880 bytes, 3 801 948 whole MB, over 33975 MB an hour: 111.90 hours.
    EXPECT_EQ(Shown("Hours until full"), "111.90 Hour");
}

TEST_F(PlannerWindowTest, ARetentionTargetSaysWhetherItIsMet) {
    QTest::mouseClick(&Named<QCheckBox>("Keep recordings for"), Qt::LeftButton);
    TypeInto(Named<QDoubleSpinBox>("Keep recordings for"), "2");
    // 2 TB last 2.51 days at 8 x 99.54 GB a day.
    EXPECT_TRUE(Shown("Retention target met").startsWith("met"))
        << Shown("Retention target met").toStdString();
    TypeInto(Named<QDoubleSpinBox>("Keep recordings for"), "3");
    EXPECT_TRUE(Shown("Retention target met").startsWith("NOT met"));
    // 3 x 8 x 4348800 x 24 KB = 2388.65 GB (2 564 826 931 200 bytes) needed: one 3 TB disk,
    // two of 2 TB (4 x 10^12 bytes less 8 x 10^9 and 5 GB leave 3 986 631 290 880), not one
    // (2 x 10^12 less 4 x 10^9 and 5 GB leave 1 990 631 290 880).
    EXPECT_EQ(Shown("Smallest single disk"), "3 TB");
    EXPECT_EQ(Shown("Disks needed"), "2 x 2 TB, single/JBOD: 2 bays");
}

TEST_F(PlannerWindowTest, AFailedSaveSaysSoAndKeepsThePlanUnsaved) {
    QTest::mouseClick(&Named<QPushButton>("Add recorder"), Qt::LeftButton);
    ASSERT_EQ(window.Recorders().count(), 2);
    QTemporaryDir folder;
    EXPECT_FALSE(window.SaveTo(folder.filePath("missing/plan.json")));
    QMessageBox* problem = ProblemShown();
    ASSERT_NE(problem, nullptr);
    EXPECT_TRUE(problem->text().contains("plan.json")) << problem->text().toStdString();
    EXPECT_TRUE(window.isWindowModified());
    problem->close();

    const QString path = folder.filePath("site.json");
    EXPECT_TRUE(window.SaveTo(path));
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_TRUE(window.windowTitle().startsWith("site.json")) << window.windowTitle().toStdString();
}

TEST_F(PlannerWindowTest, SavedPlansAreOfferedAgainNewestFirst) {
    QTemporaryDir folder;
    const QString first = folder.filePath("first.json");
    const QString second = folder.filePath("second.json");
    ASSERT_TRUE(window.SaveTo(first));
    ASSERT_TRUE(window.SaveTo(second));
    ASSERT_TRUE(window.SaveTo(first));
    QMenu* recent = RecentMenu();
    ASSERT_NE(recent, nullptr);
    const QStringList offered = Offered(*recent);
    ASSERT_GE(offered.size(), 2);
    EXPECT_EQ(offered[0], "&1 first.json");
    EXPECT_EQ(offered[1], "&2 second.json");
    // Chosen, the second opens.
    recent->actions()[1]->trigger();
    EXPECT_TRUE(window.windowTitle().startsWith("second.json"))
        << window.windowTitle().toStdString();
}

// A translator of one text, as a translation file would hold it.
class OneTextTranslated : public QTranslator {
public:
    OneTextTranslated(const char* source, QString translation)
        : m_source(source), m_translation(std::move(translation)) {}
    QString translate(const char*, const char* source, const char*, int) const override {
        return m_source == source ? m_translation : QString();
    }
    bool isEmpty() const override { return false; }

private:
    QByteArray m_source;
    QString m_translation;
};

// Texts are translated as they are shown, after the program installed its translations: the file
// dialog's filter too.
TEST_F(PlannerWindowTest, TheFileDialogsFilterIsTranslated) {
    OneTextTranslated german("Plan files (*.json);;All files (*)",
                             QStringLiteral("Planungen (*.json);;Alle Dateien (*)"));
    QCoreApplication::installTranslator(&german);
    QStringList filters;
    QTimer::singleShot(0, &window, [&filters] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            filters = dialog->nameFilters();
            dialog->reject();
        }
    });
    Press(&window, Qt::Key_O, Qt::ControlModifier);
    QCoreApplication::removeTranslator(&german);
    EXPECT_EQ(filters.join('|').toStdString(), "Planungen (*.json)|Alle Dateien (*)");
}

// A recent file deleted since says why it does not open, and is offered no more.
TEST_F(PlannerWindowTest, ARecentFileGoneIsOfferedNoMore) {
    QTemporaryDir folder;
    // Named after the folder, so that no file of another run can stand for it in the list.
    const QString goneName = QFileInfo(folder.path()).fileName() + ".json";
    const QString kept = folder.filePath("kept.json");
    const QString gone = folder.filePath(goneName);
    ASSERT_TRUE(window.SaveTo(kept));
    ASSERT_TRUE(window.SaveTo(gone));
    ASSERT_TRUE(QFile::remove(gone));
    QMenu* recent = RecentMenu();
    ASSERT_NE(recent, nullptr);
    ASSERT_EQ(Offered(*recent).value(0), "&1 " + goneName);
    recent->actions()[0]->trigger();
    QMessageBox* problem = ProblemShown();
    ASSERT_NE(problem, nullptr);
    EXPECT_TRUE(problem->text().contains(goneName)) << problem->text().toStdString();
    problem->close();
    EXPECT_FALSE(Offered(*recent).join(' ').contains(goneName));
    EXPECT_EQ(Offered(*recent).value(0), "&1 kept.json");
}

TEST_F(PlannerWindowTest, AFileDroppedOnTheWindowOpensOrSaysWhyNot) {
    QTemporaryDir folder;
    const QString bad = folder.filePath("bad.json");
    ASSERT_TRUE(WriteText(bad, R"({"version": 1, "recorders": [{"disks": "many"}]})"));
    const QString good = folder.filePath("two.json");
    ASSERT_TRUE(WriteText(
        good, R"({"version": 1, "recorders": [{"name": "North"}, {"name": "South", "channels": 4,
        "cameras": [{"resolution": "640x480", "frame-rate": 12}]}]})"));

    auto drop = [&](const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at = window.rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&window, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(&window, &event);
    };
    drop(bad);
    QMessageBox* problem = ProblemShown();
    ASSERT_NE(problem, nullptr);
    EXPECT_TRUE(problem->text().contains("disks")) << problem->text().toStdString();
    problem->close();
    EXPECT_EQ(window.Recorders().count(), 1);

    drop(good);
    ASSERT_EQ(window.Recorders().count(), 2);
    EXPECT_EQ(window.Recorders().item(1)->text(), "South");
    EXPECT_TRUE(window.windowTitle().startsWith("two.json"));
    QTest::mouseClick(window.Recorders().viewport(), Qt::LeftButton, {},
                      window.Recorders().visualItemRect(window.Recorders().item(1)).center());
    EXPECT_EQ(Table().model()->rowCount(), 1);
    EXPECT_EQ(Named<QLineEdit>("Recorder name").text(), "South");
}

// The list names each recorder after a change: the one renamed, and unnamed ones after a recorder
// removed or put back by their new positions; the editor shows the recorder at the chosen place.
TEST_F(PlannerWindowTest, TheRecorderListFollowsRecordersRenamedRemovedAndPutBack) {
    const auto button = [this](const QString& text) -> QPushButton& {
        for (QPushButton* found : window.findChildren<QPushButton*>()) {
            if (found->text() == text) {
                return *found;
            }
        }
        throw std::runtime_error("no button " + text.toStdString());
    };
    QListWidget& list = window.Recorders();
    const auto texts = [&list] {
        QStringList shown;
        for (int row = 0; row < list.count(); ++row) {
            shown << list.item(row)->text();
        }
        return shown.join(", ").toStdString();
    };
    QTest::mouseClick(&button("Add recor&der"), Qt::LeftButton);
    QTest::mouseClick(&button("Add recor&der"), Qt::LeftButton);
    EXPECT_EQ(texts(), "Recorder 1, Recorder 2, Recorder 3");
    EXPECT_EQ(list.currentRow(), 2);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(1)).center());
    TypeInto(Named<QLineEdit>("Recorder name"), "Middle");
    EXPECT_EQ(texts(), "Recorder 1, Middle, Recorder 3");

    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(1)).center());
    QTest::mouseClick(&button("Remo&ve recorder"), Qt::LeftButton);
    EXPECT_EQ(texts(), "Recorder 1, Recorder 2");
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(Named<QLineEdit>("Recorder name").text(), "");
    EXPECT_EQ(Named<QLineEdit>("Recorder name").placeholderText(), "Recorder 2");

    Press(&list, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(texts(), "Recorder 1, Middle, Recorder 3");
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(Named<QLineEdit>("Recorder name").text(), "Middle");
}

TEST_F(PlannerWindowTest, EveryFieldHasANameAScreenReaderSays) {
    QStringList unnamed;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisible()) {
            continue;
        }
        // The line inside a spin box or an editable list is read out as that field.
        QWidget* parent = widget->parentWidget();
        if (qobject_cast<QAbstractSpinBox*>(parent) != nullptr ||
            qobject_cast<QComboBox*>(parent) != nullptr) {
            continue;
        }
        if (NameOf(widget).trimmed().isEmpty()) {
            unnamed << QString::fromLatin1(widget->metaObject()->className()) + " " +
                           widget->objectName() + " in " +
                           QString::fromLatin1(widget->parentWidget()->metaObject()->className());
        }
    }
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(", ").toStdString();
}

// The retention target's number has no label of its own: the words before it, the check box's,
// are its visible label, and a screen reader names it by them (so does speech input).
TEST_F(PlannerWindowTest, TheRetentionNumberIsNamedByTheWordsBeforeIt) {
    const QString shown = Named<QCheckBox>("Keep recordings for").text().remove('&');
    EXPECT_EQ(Named<QDoubleSpinBox>(shown).accessibleName().toStdString(), shown.toStdString());
}

TEST_F(PlannerWindowTest, MenusHaveMnemonicsAndTheStandardShortcuts) {
    QStringList titles;
    QList<QKeySequence> shortcuts;
    for (QAction* menu : window.menuBar()->actions()) {
        titles << menu->text();
        EXPECT_TRUE(menu->text().contains('&')) << menu->text().toStdString();
        for (QAction* action : menu->menu()->actions()) {
            if (!action->isSeparator() && action->menu() == nullptr) {
                EXPECT_TRUE(action->text().contains('&')) << action->text().toStdString();
            }
            shortcuts << action->shortcuts();
        }
    }
    for (const QKeySequence& wanted :
         {QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::CTRL | Qt::Key_O),
          QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::CTRL | Qt::Key_Z),
          QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::Key_P)}) {
        EXPECT_TRUE(shortcuts.contains(wanted)) << wanted.toString().toStdString();
    }
}

// Alt with a letter reaches one place only: the menus, group boxes, labels and buttons of the
// window each underline a letter of their own.
TEST_F(PlannerWindowTest, EachMnemonicLetterLeadsToOnePlace) {
    QMap<QChar, QStringList> users;
    auto note = [&](const QString& text) {
        const qsizetype at = text.indexOf('&');
        if (at >= 0 && at + 1 < text.size()) {
            users[text[at + 1].toLower()] << text;
        }
    };
    for (QAction* menu : window.menuBar()->actions()) {
        note(menu->text());
    }
    for (QLabel* label : window.findChildren<QLabel*>()) {
        note(label->text());
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        note(button->text());
    }
    for (QGroupBox* box : window.findChildren<QGroupBox*>()) {
        note(box->title());
    }
    for (auto it = users.cbegin(); it != users.cend(); ++it) {
        EXPECT_EQ(it.value().size(), 1) << it.value().join(", ").toStdString();
    }
}

// 1366 x 768 at 125 % leaves 1092 x 614 device-independent pixels, less a panel or title bar.
TEST_F(PlannerWindowTest, FitsASmallScreenAndScrollsWhatDoesNotFit) {
    const QSize screen(1092, 560);
    const QSize least = window.minimumSizeHint();
    EXPECT_LE(least.width(), screen.width());
    EXPECT_LE(least.height(), screen.height());
    window.resize(screen);
    QApplication::processEvents();
    EXPECT_LE(window.width(), screen.width());
    EXPECT_LE(window.height(), screen.height());
    QScrollArea& page = Named<QScrollArea>("Chosen recorder");
    EXPECT_TRUE(page.verticalScrollBar()->isVisible());
    // Scrolled to the end, the last result is on the page, not cut off.
    page.verticalScrollBar()->setValue(page.verticalScrollBar()->maximum());
    EXPECT_GE(page.widget()->height(), page.widget()->minimumSizeHint().height());
}

// The pictures cost most of the start-up, so they are built just after their place is first
// painted: scrolled into view, both are there with the names a screen reader says.
TEST_F(PlannerWindowTest, ThePicturesAreThereOnceScrolledIntoView) {
    QScrollArea& page = Named<QScrollArea>("Chosen recorder");
    page.verticalScrollBar()->setValue(page.verticalScrollBar()->maximum());
    auto* chart = window.findChild<nvr::planner::VolumeChart*>();
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return chart->HasViews(); }));
    QStringList names;
    for (QChartView* view : window.findChildren<QChartView*>()) {
        if (view->isVisible() && view->chart() != nullptr) {
            names << view->accessibleName();
        }
    }
    for (auto* view : window.findChildren<nvr::planner::DaysChartView*>()) {
        if (view->isVisible()) {
            names << view->accessibleName();
        }
    }
    names.sort();
    EXPECT_EQ(names, QStringList({"Days the storage holds against the retention target",
                                  "Share of each camera in the daily volume"}));
}

// A text a user or a file wrote, shown in a label as written: the label takes it as plain text,
// or it holds nothing Qt would take for markup.
bool ShowsAsWritten(const QLabel& label) {
    return label.textFormat() == Qt::PlainText ||
           (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(label.text()));
}

// The words a chart view draws, each text item of its scene as plain text.
QStringList ChartWords(QChartView& view) {
    QStringList words;
    for (QGraphicsItem* item : view.scene()->items()) {
        if (auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item)) {
            words << text->toPlainText();
        }
    }
    return words;
}

// A save as the user makes it, with Ctrl+S, answering each question it asks with `answer` (the
// button's words); false when no question was asked. `question` gets the questions' texts, one
// after the other.
bool SaveAnswering(PlannerWindow& window, const QString& answer, QString* question = nullptr) {
    // Back to the window, as after any question before: its shortcuts work in it once active.
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    QStringList asked;
    bool answering = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (answering || box == nullptr || !box->isVisible()) {
            return;
        }
        answering = true;
        // Keys and clicks go where the user's would: to the question once it is active.
        if (QTest::qWaitFor([box] { return QApplication::activeWindow() == box; })) {
            asked << box->text();
            QAbstractButton* chosen = nullptr;
            for (QAbstractButton* button : box->buttons()) {
                if (QString(button->text()).remove('&') == answer) {
                    chosen = button;
                }
            }
            if (chosen != nullptr) {
                QTest::mouseClick(chosen, Qt::LeftButton);
            } else {
                ADD_FAILURE() << "no button " << answer.toStdString() << " in "
                              << box->text().toStdString();
            }
        } else {
            ADD_FAILURE() << "the question never became the active window";
        }
        // A question a failed check left open is cancelled, so the save always returns.
        if (box->isVisible()) {
            box->reject();
        }
        answering = false;
    });
    poll.start();
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    poll.stop();
    if (question != nullptr) {
        *question = asked.join('\n');
    }
    return !asked.isEmpty();
}

// Chooses `entry` in a list with the arrow keys, as a user does with the focus in it.
void ChooseWithKeys(QComboBox& list, const QString& entry) {
    list.setFocus();
    const int at = list.findText(entry);
    ASSERT_GE(at, 0) << entry.toStdString() << " is not offered";
    while (list.currentIndex() != at) {
        const int before = list.currentIndex();
        QTest::keyClick(&list, before < at ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_NE(list.currentIndex(), before) << "the arrows do not move in the list";
    }
}

// Whether the words are beside the field: to its right, on the same line.
bool Beside(QWidget& window, QWidget& field, QWidget& words) {
    const QRect a(field.mapTo(&window, QPoint(0, 0)), field.size());
    const QRect b(words.mapTo(&window, QPoint(0, 0)), words.size());
    return b.left() >= a.right() && b.top() < a.bottom() && b.bottom() > a.top();
}

// The days chart, once scrolled into view and drawn.
// The bars the days chart paints.
const std::vector<nvr::planner::DaysBar>& DaysBars(PlannerWindow& window) {
    return window.findChild<nvr::planner::VolumeChart*>()->DaysFigures().Bars();
}

// Four 8 TB disks in RAID 5 and a hot spare, with the reserve the disk makers' rule keeps by
// default, for the eight cameras of a new plan (4 348 800 KB an hour each: 33975 MB an hour,
// 834 969 600 KB = 796.29 GB a day), worked out from bytes:
//  - raw: 4 x 8 x 10^12 = 32 x 10^12 bytes = 29802.32 GB of 1024^3 bytes = 32.00 TB;
//  - usable: RAID 5 keeps 3 disks' worth, 24 x 10^12 bytes = 22351.74 GB = 24.00 TB, and
//    21.83 TiB of 1024^4 bytes;
//  - reserve: 0.2 % of usable (48 x 10^9 bytes) + 5 GB (5 368 709 120 bytes) = 53 368 709 120
//    bytes = 49.70 GB;
//  - recordable: 23 946 631 290 880 bytes = 22302.04 GB, 22 837 287 whole MB;
//  - until full: 22 837 287 MB / 33975 MB an hour = 672.18 hours = 28.01 days.
// The hot spare takes a fifth bay and holds nothing: every figure is the four disks' alone.
TEST_F(PlannerWindowTest, ARaid5OfFourDisksWithAHotSpareShowsWhatItHolds) {
    TypeInto(Named<QComboBox>("Disk size: a label or a number of GB"), "8 TB");
    TypeInto(Named<QSpinBox>("Number of disks"), "4");
    ChooseWithKeys(Named<QComboBox>("Disk layout"), "RAID 5");
    const QStringList figures = {"Raw capacity",        "Usable capacity",  "Reserve",
                                 "Recordable capacity", "Hours until full", "Days until full"};
    QStringList withoutSpare;
    for (const QString& figure : figures) {
        withoutSpare << Shown(figure);
    }
    TypeInto(Named<QSpinBox>("Hot spares"), "1");

    EXPECT_EQ(Shown("Disk array"), "4 x 8 TB, RAID 5, and 1 hot spare: 5 bays");
    EXPECT_EQ(Shown("Raw capacity"), "29802.32 GB = 32.00 TB");
    EXPECT_EQ(Shown("Usable capacity"), "22351.74 GB = 24.00 TB = 21.83 TiB");
    EXPECT_EQ(Shown("Reserve"), "49.70 GB (0.2 % of usable + 5 GB)");
    EXPECT_EQ(Shown("Recordable capacity"), "22302.04 GB");
    EXPECT_EQ(Shown("Hours until full"), "672.18 Hour");
    EXPECT_EQ(Shown("Days until full"), "28.01 Day");
    QStringList withSpare;
    for (const QString& figure : figures) {
        withSpare << Shown(figure);
    }
    EXPECT_EQ(withSpare, withoutSpare);
    // The units are named where the figures are.
    EXPECT_TRUE(Shown("Units").contains("TiB = 1024^4 bytes")) << Shown("Units").toStdString();
    // An array of several disks grows by disks, not by a larger single disk.
    EXPECT_FALSE(Named<QLabel>("Smallest single disk").isVisible());
}

// The same array against a retention target of 25 days, in which the cameras record
// 20 874 240 000 KB = 19907.23 GB.
//  - A 10 % margin asks for 27.5 days: 2 087 424 000 KB = 1990.72 GB more, 22 961 664 000 KB =
//    21897.95 GB in all, 23 512 743 936 000 bytes, which the 23 946 631 290 880 recordable bytes
//    hold.
//  - A 15 % margin asks for 28.75 days: 3 131 136 000 KB = 2986.08 GB more, 24 005 376 000 KB =
//    22893.31 GB, 24 581 505 024 000 bytes: not held. A fifth disk in the group keeps four disks'
//    worth, 32 x 10^12 bytes less 64 x 10^9 and 5 GB, 31 930 631 290 880 bytes, which hold it.
TEST_F(PlannerWindowTest, ASafetyMarginIsAddedToTheRetentionTarget) {
    TypeInto(Named<QComboBox>("Disk size: a label or a number of GB"), "8 TB");
    TypeInto(Named<QSpinBox>("Number of disks"), "4");
    ChooseWithKeys(Named<QComboBox>("Disk layout"), "RAID 5");
    TypeInto(Named<QSpinBox>("Hot spares"), "1");
    QTest::mouseClick(&Named<QCheckBox>("Keep recordings for"), Qt::LeftButton);
    TypeInto(Named<QDoubleSpinBox>("Keep recordings for"), "25");
    TypeInto(Named<QDoubleSpinBox>("Safety margin on the target, in percent"), "10");
    EXPECT_EQ(Shown("Retention target met"),
              "met: 28.01 days held, target 25 days + 10 % margin = 27.5 days");
    EXPECT_EQ(Shown("Capacity needed"), "19907.23 GB + 1990.72 GB margin = 21897.95 GB");
    EXPECT_EQ(Shown("Disks needed"), "4 x 8 TB, RAID 5, and 1 hot spare: 5 bays");

    TypeInto(Named<QDoubleSpinBox>("Safety margin on the target, in percent"), "15");
    EXPECT_EQ(Shown("Retention target met"),
              "NOT met: 28.01 days held, target 25 days + 15 % margin = 28.75 days");
    EXPECT_EQ(Shown("Capacity needed"), "19907.23 GB + 2986.08 GB margin = 22893.31 GB");
    EXPECT_EQ(Shown("Disks needed"), "5 x 8 TB, RAID 5, and 1 hot spare: 6 bays");

    // The days chart draws the target and the target with its margin beside the days held.
    ASSERT_EQ(DaysBars(window).size(), 1u);
    EXPECT_EQ(DaysBars(window).front().target, 25.0);
    EXPECT_DOUBLE_EQ(DaysBars(window).front().withMargin.value_or(0.0), 28.75);
    // And its figures in words below it.
    auto& figures = Named<QTableView>("Days the storage holds against the retention target, "
                                      "figures");
    const QAbstractItemModel& model = *figures.model();
    ASSERT_EQ(model.rowCount(), 1);
    QStringList row;
    for (int column = 0; column < model.columnCount(); ++column) {
        row << model.headerData(column, Qt::Horizontal).toString() + ": " +
                   model.index(0, column).data().toString();
    }
    EXPECT_EQ(row.join(", ").toStdString(),
              "Recorder: Recorder 1, Days until full: 28.01 days, Retention target: 25 days, "
              "Target with margin: 28.75 days");
}

// A limit the recorder states and its cameras or disks break: the words beside the limit's field,
// and how many recorders of the kind the cameras need. The figures stay: a broken limit is no
// fault of the input. The eight cameras of a new plan send 8 x 9.664 = 77.312 Mbit/s, a table
// rate being its own peak.
struct BrokenLimit {
    const char* name;
    std::function<void(PlannerWindowTest&)> before; // sets what the limit is broken by
    const char* field;
    const char* typed;
    const char* faultLabel;
    const char* words;
    const char* recordersNeeded;
};

// Cases are named in test output by their names.
void PrintTo(const BrokenLimit& c, std::ostream* out) {
    *out << c.name;
}

class ABrokenLimit : public PlannerWindowTest, public testing::WithParamInterface<BrokenLimit> {};

TEST_P(ABrokenLimit, IsSaidBesideItsFieldWithTheRecordersNeeded) {
    const BrokenLimit& c = GetParam();
    if (c.before) {
        c.before(*this);
    }
    QWidget* field = nullptr;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->accessibleName() == c.field) {
            field = widget;
        }
    }
    ASSERT_NE(field, nullptr) << c.field;
    QLabel& fault = Named<QLabel>(c.faultLabel);
    EXPECT_FALSE(fault.isVisible());
    EXPECT_EQ(Shown("Recorders needed"), "1, within its limits");
    TypeInto(*field, c.typed);

    EXPECT_TRUE(fault.isVisible());
    EXPECT_EQ(fault.text().toStdString(), c.words);
    EXPECT_TRUE(Beside(window, *field, fault));
    EXPECT_TRUE(Shown("Limits").contains(QStringLiteral("BROKEN: ") + c.words))
        << Shown("Limits").toStdString();
    EXPECT_EQ(Shown("Recorders needed"), c.recordersNeeded);
    // One 2 TB disk's worth: 2 x 10^12 bytes less 4 x 10^9 and 5 GB, 1 898 413 whole MB, over
    // 33975 MB an hour.
    EXPECT_EQ(Shown("Days until full"), "2.33 Day");
    EXPECT_FALSE(Named<QLabel>("Why there are no results").isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    PlannerWindowTest, ABrokenLimit,
    testing::Values(
        // 8 cameras on 6: two recorders.
        BrokenLimit{"MoreCamerasThanItTakes",
                    [](PlannerWindowTest& self) {
                        self.TypeInto(self.Named<QSpinBox>("Most cameras the recorder takes"), "8");
                    },
                    "Most cameras the recorder takes", "6", "Camera limit fault",
                    "8 cameras switched on, more than the 6 it takes",
                    "2 of this kind, for its cameras"},
        // 77.312 Mbit/s over 40: two recorders.
        BrokenLimit{"MoreBitRateThanItTakes",
                    [](PlannerWindowTest& self) {
                        self.TypeInto(
                            self.Named<QDoubleSpinBox>("Incoming bit rate, most, in Mbit/s"), "80");
                    },
                    "Incoming bit rate, most, in Mbit/s", "40", "Bit rate limit fault",
                    "77.312 Mbit/s coming in at peak, more than its 40.000 Mbit/s",
                    "2 of this kind, for its bit rate"},
        // Three disks mirrored in two bays: two recorders; and three 2 TB disks in RAID 1 keep
        // one's worth, so the days are those of one disk.
        BrokenLimit{"MoreDisksThanBays",
                    [](PlannerWindowTest& self) {
                        self.TypeInto(self.Named<QSpinBox>("Number of disks"), "3");
                        ChooseWithKeys(self.Named<QComboBox>("Disk layout"), "RAID 1");
                        self.TypeInto(self.Named<QSpinBox>("Drive bays of the recorder"), "3");
                    },
                    "Drive bays of the recorder", "2", "Bay limit fault",
                    "3 disks, more than its 2 bays", "2 of this kind, for its bays"},
        // More recorders take no larger disk.
        BrokenLimit{"ALargerDiskThanItTakes",
                    [](PlannerWindowTest& self) {
                        self.TypeInto(self.Named<QComboBox>("Largest disk the recorder takes"),
                                      "2 TB");
                    },
                    "Largest disk the recorder takes", "1 TB", "Largest disk limit fault",
                    "disks of 2 TB, larger than its largest, 1 TB",
                    "1, with disks no larger than its largest"}),
    [](const auto& row) { return std::string(row.param.name); });

// A field the plan cannot take: its fault in words beside it, and no figures until it is put
// right. Typed where the field takes it; opened from a file where the field cannot hold it.
struct BadStorageField {
    const char* name;
    std::function<void(PlannerWindowTest&)> enter;
    const char* faultLabel;
    const char* words;
};

// Cases are named in test output by their names.
void PrintTo(const BadStorageField& c, std::ostream* out) {
    *out << c.name;
}

class ABadStorageField : public PlannerWindowTest,
                         public testing::WithParamInterface<BadStorageField> {
public:
    // Opens a plan of one recorder with `members` added to its object.
    void OpenRecorder(const QString& members) {
        const QString path = folder.filePath("plan.json");
        ASSERT_TRUE(WriteText(
            path, QStringLiteral(R"({"version": 2, "recorders": [{%1}]})").arg(members).toUtf8()));
        ASSERT_TRUE(window.OpenFile(path));
    }
    QTemporaryDir folder;
};

TEST_P(ABadStorageField, IsNamedBesideItAndLeavesNoFigures) {
    GetParam().enter(*this);
    QLabel& fault = Named<QLabel>(GetParam().faultLabel);
    EXPECT_TRUE(fault.isVisible());
    EXPECT_EQ(fault.text().toStdString(), GetParam().words);
    EXPECT_TRUE(Named<QLabel>("Why there are no results").isVisible());
    EXPECT_EQ(Shown("Usable capacity"), "-");
    EXPECT_EQ(Shown("Days until full"), "-");
}

INSTANTIATE_TEST_SUITE_P(
    PlannerWindowTest, ABadStorageField,
    testing::Values(
        BadStorageField{"MoreHotSparesThanBays",
                        [](PlannerWindowTest& self) {
                            self.TypeInto(self.Named<QSpinBox>("Drive bays of the recorder"), "2");
                            self.TypeInto(self.Named<QSpinBox>("Hot spares"), "3");
                        },
                        "Hot spares fault", "3 hot spares are more than the 2 bays"},
        BadStorageField{"AGroupSmallerThanItsLayoutNeeds",
                        [](PlannerWindowTest& self) {
                            self.TypeInto(self.Named<QSpinBox>("Number of disks"), "3");
                            ChooseWithKeys(self.Named<QComboBox>("Disk layout"), "RAID 6");
                        },
                        "Disk layout fault", "RAID 6 needs 4 or more disks, not 3"},
        BadStorageField{"ADiskOf101TB",
                        [](PlannerWindowTest& self) {
                            self.TypeInto(
                                self.Named<QComboBox>("Disk size: a label or a number of GB"),
                                "101 TB");
                        },
                        "Disk size fault", "must be at most 100 TB, not 101 TB"},
        BadStorageField{"AReserveOverAHundredPercent",
                        [](PlannerWindowTest& self) {
                            static_cast<ABadStorageField&>(self).OpenRecorder(
                                R"("reserve-percent": 150)");
                        },
                        "Reserve percent fault", "must be 0 to 100 %, not 150"},
        BadStorageField{"AMarginOverAHundredPercent",
                        [](PlannerWindowTest& self) {
                            static_cast<ABadStorageField&>(self).OpenRecorder(
                                R"("retention-margin-percent": 250)");
                        },
                        "Retention margin fault", "must be 0 to 100 %, not 250"},
        BadStorageField{"ACameraLimitOfNone",
                        [](PlannerWindowTest& self) {
                            static_cast<ABadStorageField&>(self).OpenRecorder(
                                R"("limits": {"cameras": 0})");
                        },
                        "Camera limit fault", "must be 1 to 4096, not 0"}),
    [](const auto& row) { return std::string(row.param.name); });

// A recorder whose cameras are all gone records nothing: its disks never fill, which it says
// instead of a time of 0 hours, and a retention target has nothing to keep.
TEST_F(PlannerWindowTest, ARecorderWithNothingRecordingSaysItNeverFills) {
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, {}, CellCentre(0, 0));
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(7, 0));
    QTest::mouseClick(&Named<QPushButton>("Remove cameras"), Qt::LeftButton);
    ASSERT_EQ(Table().model()->rowCount(), 0);
    QTest::mouseClick(&Named<QCheckBox>("Keep recordings for"), Qt::LeftButton);
    TypeInto(Named<QDoubleSpinBox>("Keep recordings for"), "30");

    EXPECT_EQ(Shown("Hours until full"), "never: no camera is recording");
    EXPECT_EQ(Shown("Days until full"), "never");
    EXPECT_EQ(Shown("Retention target met"),
              "nothing to keep: no camera is recording; target 30 days");
    EXPECT_TRUE(window.Editor().Verdict().contains("Days until full: never."))
        << window.Editor().Verdict().toStdString();
}

// A version-1 plan file opens with a notice, seen and said, that its figures change by the
// capacity rule. Saving it back asks once before it becomes version 2: Cancel leaves the file as
// it was, Save writes version 2, and later saves ask no more.
TEST_F(PlannerWindowTest, AVersion1FileIsNoticedAndAskedAboutOnceBeforeItBecomesVersion2) {
    QTemporaryDir folder;
    const QString path = folder.filePath("old.json");
    const QByteArray old = R"({"version": 1, "recorders": [{"name": "Shop", "disk": "2 TB"}]})";
    ASSERT_TRUE(WriteText(path, old));
    ASSERT_TRUE(window.OpenFile(path));
    QApplication::processEvents();
    QLabel& notice = Named<QLabel>("File notice");
    EXPECT_TRUE(notice.isVisible());
    EXPECT_TRUE(notice.text().contains("version-1 plan file")) << notice.text().toStdString();
    EXPECT_TRUE(notice.text().contains("capacity rule disk-makers")) << notice.text().toStdString();
    EXPECT_TRUE(window.statusBar()->currentMessage().contains(notice.text()))
        << window.statusBar()->currentMessage().toStdString();
    // The announcer has no meta-object of its own, which findChild would go by.
    const nvr::window::Announcer* announcer = nullptr;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (const auto* found = dynamic_cast<const nvr::window::Announcer*>(widget)) {
            announcer = found;
        }
    }
    ASSERT_NE(announcer, nullptr);
    EXPECT_TRUE(announcer->Message().contains(notice.text())) << announcer->Message().toStdString();

    TypeInto(Named<QLineEdit>("Recorder name"), "Shop North");
    QString question;
    EXPECT_TRUE(SaveAnswering(window, "Cancel", &question));
    EXPECT_TRUE(question.contains("becomes a version-2 file")) << question.toStdString();
    EXPECT_EQ(ReadText(path), old);
    EXPECT_TRUE(window.isWindowModified());

    EXPECT_TRUE(SaveAnswering(window, "Save"));
    EXPECT_TRUE(ReadText(path).contains(R"("version": 2)")) << ReadText(path).toStdString();
    EXPECT_TRUE(ReadText(path).contains("Shop North"));
    EXPECT_FALSE(notice.isVisible());

    // Back in the window after the question, as a user is.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    TypeInto(Named<QLineEdit>("Recorder name"), "Shop South");
    EXPECT_FALSE(SaveAnswering(window, "Save"));
    EXPECT_TRUE(ReadText(path).contains("Shop South"));
    EXPECT_FALSE(window.isWindowModified());
}

// A plan already of version 2 is said to be nothing else.
TEST_F(PlannerWindowTest, AVersion2FileOpensWithoutANotice) {
    QTemporaryDir folder;
    const QString path = folder.filePath("new.json");
    ASSERT_TRUE(WriteText(path, R"({"version": 2, "recorders": [{"name": "Shop"}]})"));
    ASSERT_TRUE(window.OpenFile(path));
    EXPECT_FALSE(Named<QLabel>("File notice").isVisible());
    EXPECT_FALSE(window.statusBar()->currentMessage().contains("version"))
        << window.statusBar()->currentMessage().toStdString();
    TypeInto(Named<QLineEdit>("Recorder name"), "Shop North");
    EXPECT_FALSE(SaveAnswering(window, "Save"));
    EXPECT_TRUE(ReadText(path).contains("Shop North"));
}

// Save As with a name typed without ".json" where "<name>.json" exists: the dialog asks before
// replacing it, and answered No, the file stays as it was.
TEST_F(PlannerWindowTest, SaveAsANameWithoutItsSuffixAsksBeforeReplacingTheFile) {
    QTemporaryDir folder;
    const QString existing = folder.filePath("site.json");
    ASSERT_TRUE(WriteText(existing, "someone's plan"));
    bool asked = false;
    WithDialog(
        [&] {
            // File > Save As, by their letters.
            QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
            auto* file = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(file, nullptr);
            QTest::keyClick(file, Qt::Key_A);
        },
        [&](QDialog& dialog) {
            ASSERT_NE(qobject_cast<QFileDialog*>(&dialog), nullptr);
            auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(name, folder.filePath("site"));
            WithDialog([&] { QTest::keyClick(name, Qt::Key_Return); },
                       [&](QDialog& question) {
                           auto* box = qobject_cast<QMessageBox*>(&question);
                           ASSERT_NE(box, nullptr);
                           asked = true;
                           EXPECT_TRUE(box->text().contains("site.json"))
                               << box->text().toStdString();
                           QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
                       });
        });
    EXPECT_TRUE(asked);
    EXPECT_EQ(ReadText(existing), QByteArray("someone's plan"));
    EXPECT_TRUE(window.Document().FilePath().isEmpty());
}

// A file dialog opened from the keyboard, and what it offers first.
struct FileDialogStart {
    const char* name;
    // The keys that open it: a shortcut, or the File menu's letter then the command's.
    QKeySequence keys;
    Qt::Key menuLetter;
    // The file it offers, in the plan's folder; empty where it offers none.
    const char* offered;
};

void PrintTo(const FileDialogStart& start, std::ostream* out) {
    *out << start.name;
}

class AFileDialog : public PlannerWindowTest,
                    public testing::WithParamInterface<FileDialogStart> {};

// A plan opened from a folder: every file dialog starts in that folder, not in the folder the
// program was started from, and offers the plan's own name where it writes a file.
TEST_P(AFileDialog, StartsInThePlansFolder) {
    QTemporaryDir folder;
    const QString path = folder.filePath("site.json");
    ASSERT_TRUE(WriteText(path, R"({"version": 1, "recorders": [{"name": "North"}]})"));
    ASSERT_TRUE(window.OpenFile(path));
    ASSERT_NE(QDir::currentPath(), QDir(folder.path()).absolutePath());
    bool seen = false;
    WithDialog(
        [&] {
            if (!GetParam().keys.isEmpty()) {
                QTest::keySequence(&window, GetParam().keys);
                return;
            }
            QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
            auto* file = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(file, nullptr);
            QTest::keyClick(file, GetParam().menuLetter);
        },
        [&](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            ASSERT_NE(files, nullptr);
            seen = true;
            EXPECT_EQ(files->directory().absolutePath().toStdString(),
                      QDir(folder.path()).absolutePath().toStdString());
            const QString offered = QString::fromUtf8(GetParam().offered);
            if (!offered.isEmpty()) {
                ASSERT_EQ(files->selectedFiles().size(), 1);
                EXPECT_EQ(files->selectedFiles().front().toStdString(),
                          folder.filePath(offered).toStdString());
            }
        });
    EXPECT_TRUE(seen);
}

INSTANTIATE_TEST_SUITE_P(
    PlannerWindowTest, AFileDialog,
    testing::Values(
        FileDialogStart{"OpenByCtrlO", QKeySequence(Qt::CTRL | Qt::Key_O), Qt::Key_unknown, ""},
        FileDialogStart{"SaveAsByCtrlShiftS", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                        Qt::Key_unknown, "site.json"},
        FileDialogStart{"ExportPdfByItsLetter", QKeySequence(), Qt::Key_D, "site.pdf"},
        FileDialogStart{"ExportCsvByItsLetter", QKeySequence(), Qt::Key_C, "site.csv"}),
    [](const testing::TestParamInfo<FileDialogStart>& row) { return row.param.name; });

// The file was written by someone else after this window opened it: a save asks first; Cancel
// leaves their file, Save replaces it.
struct ChangedOnDisk {
    const char* name;
    std::function<void(const QString& path)> change;
};

// Cases are named in test output by their names.
void PrintTo(const ChangedOnDisk& c, std::ostream* out) {
    *out << c.name;
}

class AFileChangedOnDisk : public PlannerWindowTest,
                           public testing::WithParamInterface<ChangedOnDisk> {};

TEST_P(AFileChangedOnDisk, IsReplacedOnlyWhenTheUserSaysSo) {
    QTemporaryDir folder;
    const QString path = folder.filePath("shared.json");
    ASSERT_TRUE(WriteText(path, R"({"version": 2, "recorders": [{"name": "First"}]})"));
    ASSERT_TRUE(window.OpenFile(path));
    GetParam().change(path);
    const QByteArray theirs = ReadText(path);
    TypeInto(Named<QLineEdit>("Recorder name"), "Mine");

    QString question;
    EXPECT_TRUE(SaveAnswering(window, "Cancel", &question));
    EXPECT_TRUE(question.contains(path)) << question.toStdString();
    EXPECT_EQ(ReadText(path), theirs);
    EXPECT_TRUE(window.isWindowModified());

    EXPECT_TRUE(SaveAnswering(window, "Save"));
    EXPECT_TRUE(ReadText(path).contains("Mine"));
    EXPECT_FALSE(window.isWindowModified());
}

INSTANTIATE_TEST_SUITE_P(
    PlannerWindowTest, AFileChangedOnDisk,
    testing::Values(
        ChangedOnDisk{"ByAnotherProgram",
                      [](const QString& path) {
                          ASSERT_TRUE(WriteText(
                              path,
                              R"({"version": 1, "recorders": [{"name": "Theirs, longer"}]})"));
                      }},
        ChangedOnDisk{"ByAnotherWindow",
                      [](const QString& path) {
                          PlannerWindow other;
                          ASSERT_TRUE(other.OpenFile(path));
                          other.Document().Edit("name", [](nvr::plan::Plan& plan) {
                              plan.recorders[0].name = "Theirs";
                          });
                          ASSERT_TRUE(other.SaveTo(path));
                      }}),
    [](const auto& row) { return std::string(row.param.name); });

// A disk that fills up part of the way (here: no file may grow past 512 bytes): the save or
// export says the system's reason, the file there stays whole, the plan stays unsaved, and the
// status bar never says it was written.
struct FailedWrite {
    const char* name;
    std::function<bool(PlannerWindow&, const QString& path)> write;
};

// Cases are named in test output by their names.
void PrintTo(const FailedWrite& c, std::ostream* out) {
    *out << c.name;
}

class AWriteTheDiskRefuses : public PlannerWindowTest,
                             public testing::WithParamInterface<FailedWrite> {};

TEST_P(AWriteTheDiskRefuses, SaysWhyAndKeepsTheFileAndThePlanUnsaved) {
    QTemporaryDir folder;
    const QString path = folder.filePath("written");
    const QByteArray old = "old, whole";
    ASSERT_TRUE(WriteText(path, old));
    TypeInto(Named<QLineEdit>("Recorder name"), "Shop");
    ASSERT_TRUE(window.isWindowModified());
    window.statusBar()->clearMessage();

    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 512;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = GetParam().write(window, path);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    QMessageBox* problem = ProblemShown();
    ASSERT_NE(problem, nullptr);
    EXPECT_TRUE(problem->text().contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << problem->text().toStdString();
    EXPECT_EQ(ReadText(path), old);
    EXPECT_TRUE(window.isWindowModified());
    EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty())
        << window.statusBar()->currentMessage().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    PlannerWindowTest, AWriteTheDiskRefuses,
    testing::Values(
        FailedWrite{"SavingThePlan",
                    [](PlannerWindow& window, const QString& path) { return window.SaveTo(path); }},
        FailedWrite{"ExportingCsv", [](PlannerWindow& window,
                                       const QString& path) { return window.ExportCsv(path); }},
        FailedWrite{"ExportingPdf", [](PlannerWindow& window,
                                       const QString& path) { return window.ExportPdf(path); }}),
    [](const auto& row) { return std::string(row.param.name); });

// A plan saved with a fault opens again, its fault beside its field; the save asked first.
struct FaultySave {
    const char* name;
    std::function<void(PlannerWindowTest&)> edit;
    const char* faultLabel;
    const char* fault;
};

// Cases are named in test output by their names.
void PrintTo(const FaultySave& c, std::ostream* out) {
    *out << c.name;
}

class AFaultyPlan : public PlannerWindowTest, public testing::WithParamInterface<FaultySave> {};

TEST_P(AFaultyPlan, IsSavedWhenTheUserSaysSoAndOpensAgainWithItsFault) {
    QTemporaryDir folder;
    const QString path = folder.filePath("shop.json");
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(NVR_SOURCE_DIR "/docs/examples/one-recorder.json"), path));
    ASSERT_TRUE(window.OpenFile(path));
    ASSERT_EQ(ProblemShown(), nullptr);
    GetParam().edit(*this);
    ASSERT_TRUE(Named<QLabel>(GetParam().faultLabel).isVisible());

    QString question;
    EXPECT_TRUE(SaveAnswering(window, "Save", &question));
    EXPECT_TRUE(question.contains(GetParam().fault)) << question.toStdString();
    EXPECT_FALSE(window.isWindowModified());

    PlannerWindow reopened;
    reopened.resize(1200, 900);
    reopened.show();
    ASSERT_TRUE(reopened.OpenFile(path));
    QApplication::processEvents();
    for (auto* box : reopened.findChildren<QMessageBox*>()) {
        EXPECT_FALSE(box->isVisible()) << box->text().toStdString();
    }
    QLabel* fault = reopened.findChild<QLabel*>(GetParam().faultLabel);
    ASSERT_NE(fault, nullptr);
    EXPECT_TRUE(fault->isVisible());
    EXPECT_TRUE(fault->text().contains(GetParam().fault)) << fault->text().toStdString();
    EXPECT_EQ(reopened.Document().Plan(), window.Document().Plan());
    reopened.Document().UndoStack().setClean();
}

INSTANTIATE_TEST_SUITE_P(
    PlannerWindowTest, AFaultyPlan,
    testing::Values(FaultySave{"FiveCamerasOnFourChannels",
                               [](PlannerWindowTest& self) {
                                   QComboBox& channels = self.Named<QComboBox>("Channels");
                                   channels.setFocus();
                                   while (channels.currentText() != "4") {
                                       const QString before = channels.currentText();
                                       self.Press(&channels, Qt::Key_Up);
                                       ASSERT_NE(channels.currentText(), before)
                                           << "4 is not offered";
                                   }
                               },
                               "Cameras fault", "5 cameras are more than 4 channels"},
                    FaultySave{"ADiskSizeThatIsNoSize",
                               [](PlannerWindowTest& self) {
                                   self.TypeInto(self.Named<QComboBox>(
                                                     "Disk size: a label or a number of GB"),
                                                 "3 TBB");
                               },
                               "Disk size fault", "3 TBB"}),
    [](const auto& row) { return std::string(row.param.name); });

// What users and files write shows as written, never as markup: a tag is not obeyed, and a
// picture it names is not fetched (a device such as /dev/zero would be read for ever).
class UserText : public PlannerWindowTest, public testing::WithParamInterface<const char*> {};

TEST_P(UserText, ShowsAsWrittenInChartsFaultsAndMessages) {
    const QString text = QString::fromUtf8(GetParam());
    TypeInto(Named<QLineEdit>("Recorder name"), text);
    QWidget* editor = EditCell(0, CameraTableModel::Name);
    ASSERT_NE(editor, nullptr);
    Press(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
    Press(editor, Qt::Key_Tab);
    ASSERT_EQ(window.Document().Plan().recorders[0].cameras[0].name, text.toStdString());
    QScrollArea& page = Named<QScrollArea>("Chosen recorder");
    page.verticalScrollBar()->setValue(page.verticalScrollBar()->maximum());
    auto* chart = window.findChild<nvr::planner::VolumeChart*>();
    ASSERT_NE(chart, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return chart->HasViews(); }));
    QApplication::processEvents();

    // The share chart's title and legend, the retention chart's recorder axis; a label too long
    // for its place is cut short with "...", of what was written.
    const auto showsText = [&](const QString& word) {
        if (word.contains(text)) {
            return true;
        }
        const QString start = QString(word).remove(QStringLiteral("..."));
        return word.endsWith(QStringLiteral("...")) && start.size() > 8 && text.startsWith(start);
    };
    for (QChartView* view : window.findChildren<QChartView*>()) {
        const QStringList words = ChartWords(*view);
        EXPECT_TRUE(std::any_of(words.begin(), words.end(), showsText))
            << view->accessibleName().toStdString() << ": " << words.join(" | ").toStdString();
    }
    // The days chart's tooltip over the recorder's bars, which is rich text, names it escaped.
    auto& days =
        Named<nvr::planner::DaysChartView>("Days the storage holds against the retention target");
    const QRectF plot =
        nvr::planner::LayOutDaysChart(QFontMetricsF(days.font(), &days), days.ChartArea(),
                                      chart->DaysFigures().Highest())
            .plot;
    const QPoint bars = plot.center().toPoint();
    QHelpEvent hover(QEvent::ToolTip, bars, days.mapToGlobal(bars));
    QApplication::sendEvent(&days, &hover);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().startsWith(text.toHtmlEscaped() + "<br>"))
        << QToolTip::text().toStdString();
    QToolTip::hideText();

    // A disk size typed, quoted in its fault.
    TypeInto(Named<QComboBox>("Disk size: a label or a number of GB"), text);
    QLabel& fault = Named<QLabel>("Disk size fault");
    ASSERT_TRUE(fault.isVisible());
    EXPECT_TRUE(fault.text().contains(text)) << fault.text().toStdString();
    EXPECT_TRUE(ShowsAsWritten(fault));

    // A file's name in the message that it cannot be opened.
    QTemporaryDir folder;
    const QString path = folder.filePath(QString(text).replace('/', '_') + ".json");
    ASSERT_TRUE(WriteText(path, "no plan"));
    EXPECT_FALSE(window.OpenFile(path));
    QMessageBox* problem = ProblemShown();
    ASSERT_NE(problem, nullptr);
    auto* words = problem->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(words, nullptr);
    EXPECT_TRUE(words->text().contains(QFileInfo(path).fileName()));
    EXPECT_TRUE(ShowsAsWritten(*words));
}

INSTANTIATE_TEST_SUITE_P(PlannerWindowTest, UserText,
                         testing::Values("<b>x</b>", "<img src='/nonexistent/picture.png'>",
                                         "<img src='/dev/zero'>"),
                         [](const auto& row) {
                             switch (row.index) {
                             case 0:
                                 return std::string("ABoldTag");
                             case 1:
                                 return std::string("APictureOfAMissingFile");
                             default:
                                 return std::string("APictureOfAnEndlessDevice");
                             }
                         });

// Typing a number into a spin box is one step to undo, however many digits it takes; typing that
// ends where it began is none.
TEST_F(PlannerWindowTest, TypingANumberIsOneStepToUndo) {
    auto& disks = Named<QSpinBox>("Number of disks");
    const int steps = window.Document().UndoStack().count();
    TypeInto(disks, "248");
    EXPECT_EQ(window.Document().Plan().recorders[0].storage.disks, 248);
    EXPECT_EQ(window.Document().UndoStack().count(), steps + 1);
    Press(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window.Document().Plan().recorders[0].storage.disks, 1);
    EXPECT_EQ(disks.text().toStdString(), "1");
    EXPECT_FALSE(window.isWindowModified());

    QTest::mouseClick(&disks, Qt::LeftButton);
    QWidget* field = QApplication::focusWidget();
    Press(field, Qt::Key_End);
    QTest::keyClicks(field, "2"); // 12
    Press(field, Qt::Key_Backspace);
    EXPECT_EQ(window.Document().Plan().recorders[0].storage.disks, 1);
    EXPECT_EQ(window.Document().UndoStack().index(), steps);
    EXPECT_FALSE(window.isWindowModified());
}

// Retention targets at the edges of what a plan takes: more than 0 days, at most 36500. A plan
// that opens shows its own target in the field, and one arrow press moves it by one day, not to
// an edge of the field's own.
struct HeldTarget {
    const char* name;
    double days;
    const char* shown;
    double afterDown;
};

// Named by its row, not dumped byte by byte.
void PrintTo(const HeldTarget& c, std::ostream* out) {
    *out << c.name;
}

class RetentionFieldTest : public PlannerWindowTest,
                           public testing::WithParamInterface<HeldTarget> {};

TEST_P(RetentionFieldTest, HoldsWhatThePlanTakesAndStepsByADay) {
    const HeldTarget& c = GetParam();
    nvr::plan::Plan plan = window.Document().Plan();
    plan.recorders[0].retentionDays = c.days;
    window.Document().Reset(plan, QString());
    auto& field = Named<QDoubleSpinBox>("Keep recordings for");
    EXPECT_EQ(field.text().toStdString(), c.shown);
    field.setFocus();
    Press(&field, Qt::Key_Down);
    ASSERT_TRUE(window.Document().Plan().recorders[0].retentionDays.has_value());
    EXPECT_EQ(*window.Document().Plan().recorders[0].retentionDays, c.afterDown);
}

INSTANTIATE_TEST_SUITE_P(PlanEdges, RetentionFieldTest,
                         testing::Values(HeldTarget{"TenYears", 3650.0, "3650.0 days", 3649.0},
                                         HeldTarget{"PastTenYears", 5000.0, "5000.0 days", 4999.0},
                                         HeldTarget{"ACentury", 36500.0, "36500.0 days", 36499.0}),
                         [](const testing::TestParamInfo<HeldTarget>& row) {
                             return std::string(row.param.name);
                         });

// Hours a day written with more decimals than the cell editor shows: opening the editor and
// pressing Enter leaves the plan as it was, with no step to undo.
TEST_F(PlannerWindowTest, ACellEditorLeftAsItOpenedChangesNothing) {
    nvr::plan::Plan plan = window.Document().Plan();
    plan.recorders[0].cameras[0].hoursPerDay = 7.125;
    window.Document().Reset(plan, QString());
    QWidget* editor = EditCell(0, CameraTableModel::HoursPerDay);
    ASSERT_NE(qobject_cast<QDoubleSpinBox*>(editor), nullptr);
    Press(editor, Qt::Key_Return);
    QApplication::processEvents(); // the view commits an editor's data once Enter is handled
    EXPECT_EQ(window.Document().Plan().recorders[0].cameras[0].hoursPerDay, 7.125);
    EXPECT_EQ(window.Document().UndoStack().count(), 0);
    EXPECT_FALSE(window.isWindowModified());
    // A change made in it still counts: one hour up from what the editor shows.
    editor = EditCell(0, CameraTableModel::HoursPerDay);
    ASSERT_NE(qobject_cast<QDoubleSpinBox*>(editor), nullptr);
    Press(editor, Qt::Key_Up);
    Press(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(window.Document().Plan().recorders[0].cameras[0].hoursPerDay, 8.13);
    EXPECT_EQ(window.Document().UndoStack().count(), 1);
}

// The program as started with a plan file on its command line, offscreen.
class PlannerCommandLineTest : public testing::Test {
protected:
    void SetUp() override {
        QCoreApplication::setOrganizationName(QStringLiteral("nvr-planner-tests"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStringLiteral(NVR_TEST_SETTINGS_DIR));
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override {
        for (QWidget* box : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMessageBox*>(box) != nullptr) {
                box->close();
            }
        }
    }
    QMessageBox* ProblemOf(PlannerWindow& window) {
        QApplication::processEvents();
        for (auto* box : window.findChildren<QMessageBox*>()) {
            if (box->isVisible()) {
                return box;
            }
        }
        return nullptr;
    }

    QTemporaryDir folder;
};

TEST_F(PlannerCommandLineTest, APlanFileGivenIsOpened) {
    const QString path = folder.filePath("two.json");
    ASSERT_TRUE(WriteText(
        path, R"({"version": 1, "recorders": [{"name": "North"}, {"name": "South", "channels": 4,
        "cameras": [{"resolution": "640x480", "frame-rate": 12}]}]})"));
    const std::unique_ptr<PlannerWindow> window = StartPlanner({"nvr-planner", path});
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ProblemOf(*window), nullptr);
    EXPECT_TRUE(window->windowTitle().startsWith("two.json"))
        << window->windowTitle().toStdString();
    ASSERT_EQ(window->Recorders().count(), 2);
    EXPECT_EQ(window->Recorders().item(0)->text(), "North");
    EXPECT_EQ(window->Recorders().item(1)->text(), "South");
    EXPECT_FALSE(window->isWindowModified());
}

TEST_F(PlannerCommandLineTest, ABadFileGivenSaysWhyAndOpensNothing) {
    const QString path = folder.filePath("bad.json");
    // Disks counted in words: no plan the planner writes, so no plan to open.
    ASSERT_TRUE(
        WriteText(path, R"({"version": 1, "recorders": [{"name": "Gone", "disks": "many"}]})"));
    const std::unique_ptr<PlannerWindow> window = StartPlanner({"nvr-planner", path});
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    QMessageBox* problem = ProblemOf(*window);
    ASSERT_NE(problem, nullptr);
    EXPECT_TRUE(problem->text().contains("bad.json")) << problem->text().toStdString();
    EXPECT_TRUE(problem->text().contains("disks")) << problem->text().toStdString();
    // A new plan of its own, named neither after the file nor holding its recorder.
    EXPECT_TRUE(window->windowTitle().startsWith("Untitled"))
        << window->windowTitle().toStdString();
    ASSERT_EQ(window->Recorders().count(), 1);
    EXPECT_NE(window->Recorders().item(0)->text(), "Gone");
    EXPECT_TRUE(window->Document().FilePath().isEmpty());
}

// The window opens within the screen's free area, frame and all, wherever its least size fits
// there: on a 1366 x 768 laptop screen at 125 % (see CMakeLists.txt) it is smaller than on a large
// screen and the page of the chosen recorder scrolls.
TEST_F(PlannerCommandLineTest, OpensWithinTheScreensFreeArea) {
    const std::unique_ptr<PlannerWindow> window = StartPlanner({"nvr-planner"});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QRect free = window->screen()->availableGeometry();
    const QSize least = window->minimumSizeHint();
    if (least.width() > free.width() || least.height() > free.height()) {
        GTEST_SKIP() << "the screen is smaller than the window's least size";
    }
    EXPECT_TRUE(free.contains(window->frameGeometry()))
        << "frame " << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
        << window->frameGeometry().width() << "x" << window->frameGeometry().height()
        << " on a free area of " << free.width() << "x" << free.height();
}

} // namespace
