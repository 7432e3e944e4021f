// SPDX-License-Identifier: MIT
// What a user sees of the planner in light and dark palettes, and what keyboard and screen reader
// reach: contrast ratios by the rules of WCAG 2 (worked by hand for known colours), faults and
// charts readable in both palettes, the current cell framed among selected rows, the charts'
// figures as tables with every camera named in full, and no Tab stop that shows no focus.

#include <cmath>
#include <ostream>
#include <string>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "planner/CameraTableModel.h"
#include "planner/Contrast.h"
#include "planner/PlannerWindow.h"
#include "planner/RecorderEditor.h"
#include "planner/VolumeChart.h"
#include "tests/planner/PlanFixtures.h"

namespace {

using nvr::planner::CameraTableModel;
using nvr::planner::ContrastRatio;
using nvr::planner::PlannerWindow;
using namespace nvr::planner::test;

struct KnownContrast {
    const char* name;
    QColor first;
    QColor second;
    double ratio;
};

void PrintTo(const KnownContrast& known, std::ostream* out) {
    *out << known.name;
}

class ContrastOf : public testing::TestWithParam<KnownContrast> {};

// Worked by hand: a channel v of 255 is linear light ((v/255 + 0.055) / 1.055)^2.4 above 0.03928,
// luminance 0.2126 R + 0.7152 G + 0.0722 B, ratio (lighter + 0.05) / (darker + 0.05).
// #777777: 119/255 = 0.46667, linear 0.18447, 1.05 / 0.23447 = 4.478 (just short of 4.5);
// #767676: 118/255 = 0.46275, linear 0.18116, 1.05 / 0.23116 = 4.542 (just over it);
// pure red: luminance 0.2126, 1.05 / 0.2626 = 3.998; #0000ff: 0.0722, 1.05 / 0.1222 = 8.592.
TEST_P(ContrastOf, IsWhatTheRulesOfWcag2Give) {
    EXPECT_NEAR(ContrastRatio(GetParam().first, GetParam().second), GetParam().ratio, 0.002);
    EXPECT_NEAR(ContrastRatio(GetParam().second, GetParam().first), GetParam().ratio, 0.002);
}

INSTANTIATE_TEST_SUITE_P(
    KnownColours, ContrastOf,
    testing::Values(KnownContrast{"BlackOnWhite", Qt::black, Qt::white, 21.0},
                    KnownContrast{"WhiteOnWhite", Qt::white, Qt::white, 1.0},
                    KnownContrast{"Grey777OnWhite", QColor(0x77, 0x77, 0x77), Qt::white, 4.478},
                    KnownContrast{"Grey767676OnWhite", QColor(0x76, 0x76, 0x76), Qt::white, 4.542},
                    KnownContrast{"RedOnWhite", QColor(0xff, 0, 0), Qt::white, 3.998},
                    KnownContrast{"BlueOnWhite", QColor(0, 0, 0xff), Qt::white, 8.592}),
    [](const testing::TestParamInfo<KnownContrast>& row) { return row.param.name; });

// The palettes the window is seen in: Qt's own light one, and a dark one of a common dark desktop
// theme's colours.
QPalette LightPalette() {
    return QApplication::style()->standardPalette();
}

QPalette DarkPalette() {
    QPalette dark;
    const QColor window(0x31, 0x36, 0x3b);
    const QColor text(0xef, 0xf0, 0xf1);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, QColor(0x23, 0x26, 0x29));
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    dark.setColor(QPalette::HighlightedText, text);
    dark.setColor(QPalette::ToolTipBase, window);
    dark.setColor(QPalette::ToolTipText, text);
    return dark;
}

// The colour in `image` that stands out most from `background`: in drawn text, the glyphs' own
// colour where they cover whole pixels.
double MostContrastIn(const QImage& image, const QColor& background) {
    double most = 1.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            most = std::max(most, ContrastRatio(image.pixelColor(x, y), background));
        }
    }
    return most;
}

// A fault shown beside its field, its colour and its drawn glyphs at 4.5:1 or more against the
// window behind it.
void ExpectReadable(QLabel* fault) {
    ASSERT_NE(fault, nullptr);
    ASSERT_TRUE(fault->isVisible());
    const QColor background = fault->parentWidget()->palette().color(QPalette::Window);
    const QColor text = fault->palette().color(fault->foregroundRole());
    EXPECT_GE(ContrastRatio(text, background), 4.5)
        << text.name().toStdString() << " on " << background.name().toStdString();
    EXPECT_GE(MostContrastIn(fault->grab().toImage(), background), 4.5);
}

class WindowInPalette : public testing::TestWithParam<const char*> {
public:
    void SetUp() override {
        m_before = QApplication::palette();
        QApplication::setPalette(std::string(GetParam()) == "Dark" ? DarkPalette()
                                                                   : LightPalette());
        m_window = std::make_unique<PlannerWindow>();
        m_window->resize(1200, 900);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void TearDown() override {
        m_window->Document().UndoStack().setClean();
        m_window.reset();
        QApplication::setPalette(m_before);
    }
    PlannerWindow& Window() { return *m_window; }

private:
    QPalette m_before;
    std::unique_ptr<PlannerWindow> m_window;
};

// Type "abc" as the disk size: the fault beside the field is drawn at 4.5:1 or more against the
// window behind it.
TEST_P(WindowInPalette, FaultTextIsReadable) {
    QComboBox* disk = nullptr;
    for (auto* list : Window().findChildren<QComboBox*>()) {
        if (list->accessibleName() == "Disk size: a label or a number of GB") {
            disk = list;
        }
    }
    ASSERT_NE(disk, nullptr);
    QTest::mouseClick(disk->lineEdit(), Qt::LeftButton);
    QTest::keyClick(disk->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(disk->lineEdit(), "abc");
    QTest::keyClick(disk->lineEdit(), Qt::Key_Return);
    ExpectReadable(Window().findChild<QLabel*>("Disk size fault"));
}

// A camera's schedule typed so that it does not read: its fault beside the field is drawn at 4.5:1
// or more as well.
TEST_P(WindowInPalette, CameraFaultTextIsReadable) {
    QComboBox* mode = nullptr;
    QLineEdit* schedule = nullptr;
    for (QWidget* widget : Window().findChildren<QWidget*>()) {
        if (widget->accessibleName() == "Recording mode") {
            mode = qobject_cast<QComboBox*>(widget);
        } else if (widget->accessibleName() == "Weekly schedule") {
            schedule = qobject_cast<QLineEdit*>(widget);
        }
    }
    ASSERT_NE(mode, nullptr);
    ASSERT_NE(schedule, nullptr);
    mode->setFocus();
    for (int step = 0; step < mode->count() && mode->currentText() != "schedule"; ++step) {
        QTest::keyClick(mode, Qt::Key_Down);
    }
    ASSERT_EQ(mode->currentText(), "schedule");
    ASSERT_TRUE(schedule->isVisible());
    schedule->setFocus();
    QTest::keyClick(schedule, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(schedule, "someday 08:00-18:00");
    QTest::keyClick(schedule, Qt::Key_Tab);
    ExpectReadable(Window().findChild<QLabel*>("Weekly schedule fault"));
}

// The charts are drawn on the window's background, their words at 4.5:1 or more against it.
TEST_P(WindowInPalette, ChartTextIsReadable) {
    auto* page = Window().findChild<QScrollArea*>();
    ASSERT_NE(page, nullptr);
    page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
    auto* charts = Window().findChild<nvr::planner::VolumeChart*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return charts->HasViews(); }));
    const QColor window = Window().palette().color(QPalette::Window);
    for (QChartView* view : Window().findChildren<QChartView*>()) {
        SCOPED_TRACE(view->accessibleName().toStdString());
        const QImage picture = view->grab().toImage();
        // Beside the plot, inside the chart's rounded background.
        const QColor background = picture.pixelColor(8, picture.height() / 2);
        EXPECT_LT(ContrastRatio(background, window), 1.2)
            << background.name().toStdString() << " in a window of " << window.name().toStdString();
        QChart& chart = *view->chart();
        EXPECT_GE(ContrastRatio(chart.titleBrush().color(), background), 4.5);
        if (chart.legend()->isVisible()) {
            EXPECT_GE(ContrastRatio(chart.legend()->labelColor(), background), 4.5);
        }
        for (QAbstractAxis* axis : chart.axes()) {
            EXPECT_GE(ContrastRatio(axis->labelsBrush().color(), background), 4.5);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, WindowInPalette, testing::Values("Light", "Dark"),
                         [](const testing::TestParamInfo<const char*>& row) {
                             return std::string(row.param);
                         });

class PlannerLookTest : public testing::Test {
public:
    void SetUp() override {
        window.resize(1200, 900);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override { window.Document().UndoStack().setClean(); }

    QTableView& Table() { return window.Editor().Cameras(); }
    QPoint CellCentre(int row, int column) {
        return Table().visualRect(Table().model()->index(row, column)).center();
    }
    template <typename Table = QTableWidget> Table* FiguresTable(const QString& name) {
        for (auto* table : window.findChildren<Table*>()) {
            if (table->accessibleName() == name) {
                return table;
            }
        }
        return nullptr;
    }

    PlannerWindow window;
};

// Among selected rows, the current cell's frame stands out from the selection at 3:1 or more, the
// contrast WCAG 2 asks of what shows a control's state.
TEST_F(PlannerLookTest, TheCurrentCellStandsOutAmongSelectedRows) {
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, {}, CellCentre(0, 0));
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(2, 0));
    ASSERT_EQ(Table().currentIndex().row(), 2);
    ASSERT_EQ(Table().selectionModel()->selectedRows().size(), 3);
    ASSERT_TRUE(Table().hasFocus());
    const QImage seen = Table().viewport()->grab().toImage();
    const QRect current = Table().visualRect(Table().model()->index(2, 0));
    const QRect above = Table().visualRect(Table().model()->index(1, 0));
    // On the cell's left edge, where a frame is drawn and no grid line is.
    for (const int inset : {0, 1}) {
        const QColor frame = seen.pixelColor(current.left() + inset, current.center().y());
        const QColor selection = seen.pixelColor(above.left() + inset, above.center().y());
        EXPECT_GE(ContrastRatio(frame, selection), 3.0)
            << inset << ": " << frame.name().toStdString() << " beside "
            << selection.name().toStdString();
    }
}

// Tab goes round the whole window: it reaches the charts' figures, and never stops on a control
// that shows no focus (a scroll area or a chart's picture).
TEST_F(PlannerLookTest, TabReachesTheFiguresAndStopsOnlyWhereFocusShows) {
    window.Recorders().setFocus(Qt::TabFocusReason);
    QStringList reached;
    for (int step = 0; step < 80; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr);
        if (now == &window.Recorders()) {
            break;
        }
        EXPECT_EQ(qobject_cast<QScrollArea*>(now), nullptr) << now->accessibleName().toStdString();
        EXPECT_EQ(qobject_cast<QChartView*>(now), nullptr) << now->accessibleName().toStdString();
        reached << now->accessibleName();
    }
    EXPECT_TRUE(reached.contains("Share of each camera in the daily volume, figures"))
        << reached.join(", ").toStdString();
    EXPECT_TRUE(reached.contains("Days the storage holds against the retention target, figures"))
        << reached.join(", ").toStdString();
}

// Eight cameras with long names, two of them alike but for their last word: the pie's figures name
// every one in full. 1920x1080 Highest at 30 fps with audio, all day: 99.54 GB a day each
// (worked by hand, see PlanFixtures.h), an eighth of the day, 12.5 %.
TEST_F(PlannerLookTest, TheChartsFiguresNameEveryCameraInFull) {
    const QStringList names = {"Loading bay north entrance", "Loading bay south entrance",
                               "Warehouse aisle 1 ceiling",  "Warehouse aisle 2 ceiling",
                               "Office corridor east",       "Office corridor west",
                               "Car park barrier",           "Gate"};
    QByteArray cameras;
    for (const QString& name : names) {
        cameras += (cameras.isEmpty() ? "" : ",") +
                   QStringLiteral(R"({"name": "%1", "resolution": "1920x1080", "quality": )"
                                  R"("Highest", "frame-rate": 30, "audio": true})")
                       .arg(name)
                       .toUtf8();
    }
    QTemporaryDir folder;
    const QString path = folder.filePath("long.json");
    ASSERT_TRUE(WriteText(path, R"({"version": 1, "recorders": [{"name": "Warehouse and offices",
        "channels": 8, "retention-days": 14, "cameras": [)" +
                                    cameras + "]}]}"));
    ASSERT_TRUE(window.OpenFile(path));
    QTableWidget* shares = FiguresTable("Share of each camera in the daily volume, figures");
    ASSERT_NE(shares, nullptr);
    ASSERT_EQ(shares->rowCount(), names.size());
    for (int row = 0; row < shares->rowCount(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(shares->item(row, 0)->text().toStdString(), names[row].toStdString());
        EXPECT_EQ(shares->item(row, 1)->text().toStdString(),
                  kFullHdHighestGBPerDay.toStdString() + " GB");
        EXPECT_EQ(shares->item(row, 2)->text().toStdString(), "12.5%");
        // Shown whole: the row is as tall as its name needs in the width the column has.
        const QRect cell = shares->visualItemRect(shares->item(row, 0));
        const QRect needed = shares->fontMetrics().boundingRect(
            QRect(0, 0, cell.width() - shares->iconSize().width() - 12, 10000), Qt::TextWordWrap,
            names[row]);
        EXPECT_GE(cell.height(), needed.height());
    }
    auto* days =
        FiguresTable<QTableView>("Days the storage holds against the retention target, figures");
    ASSERT_NE(days, nullptr);
    ASSERT_EQ(days->model()->rowCount(), 1);
    EXPECT_EQ(days->model()->index(0, 0).data().toString().toStdString(), "Warehouse and offices");
    EXPECT_EQ(days->model()->index(0, 0).data(Qt::ToolTipRole).toString().toStdString(),
              "Warehouse and offices");
    EXPECT_EQ(days->model()->index(0, 2).data().toString().toStdString(), "14 days");
}

} // namespace
