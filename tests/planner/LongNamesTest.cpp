// SPDX-License-Identifier: MIT
// Long recorder names in a narrow planner window, as a sighted user reads them: under each
// recorder's bars in the days chart and in the figures table below it, every name painted whole
// - broken into lines where it must be, never cut short - in its own room.

#include <algorithm>
#include <map>
#include <stdexcept>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include "planner/DaysChart.h"
#include "planner/DaysChartView.h"
#include "planner/PlanDocument.h"
#include "planner/VolumeChart.h"
#include "tests/planner/PaintedText.h"
#include "tests/planner/ShownWindow.h"

namespace {

using nvr::planner::DaysChartView;
using nvr::planner::test::PaintedRun;
using nvr::planner::test::PaintedText;

const QString kChartName = QStringLiteral("Days the storage holds against the retention target");

// Names of 60 to 70 letters with spaces, one long word of 66 letters, and a short one between.
const QStringList kNames = {
    QStringLiteral("Northern distribution centre, loading docks one to twelve and yard"),
    QStringLiteral("Gate"),
    QStringLiteral("Warehouseandofficesnorthgatecontrolcabinetbesidethedocksandtheyard"),
    QStringLiteral("Southern distribution centre, loading docks thirteen to twenty"),
    QStringLiteral("Warehouse and offices, north gate, the cabinet beside the docks"),
};

// A window narrower than the names: the chart has a few hundred pixels for its bars.
class LongNames : public nvr::planner::test::ShownWindow {
protected:
    LongNames() : ShownWindow({760, 900}) {}

    void SetUp() override {
        ShownWindow::SetUp();
        nvr::plan::Plan plan;
        for (const QString& name : kNames) {
            plan.recorders.push_back(nvr::planner::PlanDocument::NewRecorder(8));
            plan.recorders.back().name = name.toStdString();
        }
        window.Document().Reset(plan, {});
        auto& page = Named<QScrollArea>(QStringLiteral("Chosen recorder"));
        page.verticalScrollBar()->setValue(page.verticalScrollBar()->maximum());
        QApplication::processEvents();
    }

    template <typename T> T& Named(const QString& name) {
        for (T* widget : window.findChildren<T*>()) {
            if (widget->accessibleName() == name) {
                return *widget;
            }
        }
        throw std::runtime_error("no widget named " + name.toStdString());
    }
};

QString WithoutSpaces(QString text) {
    return text.remove(QLatin1Char(' '));
}

// The chart's words under each recorder's bars in view, read top to bottom, each line checked to
// lie in its recorder's room, under the bars and above the legend: what is written inside the
// plot's width that is neither the chart's title nor its legend, grouped by the recorder it is
// under.
std::map<std::size_t, QString> NamesUnderBars(DaysChartView& view) {
    const nvr::planner::DaysChartLayout layout = view.Layout();
    const QRectF& plot = layout.plot;
    QStringList others = nvr::planner::DaysHeadings();
    others << QStringLiteral("Days the storage holds, against the retention target");
    const double group = plot.width() / static_cast<double>(view.Shown());
    std::map<std::size_t, QList<PaintedRun>> under;
    for (const PaintedRun& run : PaintedText(view)) {
        const double middle = run.box.center().x();
        if (middle < plot.left() || middle > plot.right() || others.contains(run.text)) {
            continue;
        }
        const auto at = static_cast<std::size_t>((middle - plot.left()) / group);
        const double left = plot.left() + group * static_cast<double>(at);
        EXPECT_GE(run.box.left(), left - 0.5) << run.text.toStdString();
        EXPECT_LE(run.box.right(), left + group + 0.5) << run.text.toStdString();
        EXPECT_GE(run.box.top(), plot.bottom() - 0.5) << run.text.toStdString();
        EXPECT_LE(run.box.bottom(), layout.legend.top() + 0.5) << run.text.toStdString();
        under[view.First() + at].push_back(run);
    }
    std::map<std::size_t, QString> names;
    for (auto& [recorder, runs] : under) {
        std::stable_sort(runs.begin(), runs.end(), [](const PaintedRun& a, const PaintedRun& b) {
            return a.box.top() < b.box.top() - 0.5;
        });
        for (qsizetype i = 1; i < runs.size(); ++i) {
            EXPECT_GE(runs[i].box.top(), runs[i - 1].box.bottom() - 0.5)
                << "lines of one name written over each other: " << runs[i].text.toStdString();
        }
        for (const PaintedRun& run : runs) {
            names[recorder] += run.text;
        }
    }
    return names;
}

// Scrolled from the first recorder to the last, the chart writes each name whole under its bars:
// its lines, joined, are the name (the spaces where it broke aside).
TEST_F(LongNames, TheDaysChartWritesEveryNameWholeUnderItsBars) {
    auto& view = Named<DaysChartView>(kChartName);
    ASSERT_LT(view.width(), 500) << "the chart is narrower than the names";
    QScrollBar& scroll = view.ScrollBar();
    std::map<std::size_t, QString> seen;
    for (int click = 0; click <= kNames.size(); ++click) {
        ASSERT_GT(view.Shown(), 0u);
        for (const auto& [recorder, text] : NamesUnderBars(view)) {
            EXPECT_FALSE(text.contains(QChar(0x2026))) << text.toStdString();
            seen[recorder] = text;
        }
        if (view.First() + view.Shown() >= static_cast<std::size_t>(kNames.size())) {
            break;
        }
        QTest::mouseClick(&scroll, Qt::LeftButton, {},
                          QPoint(scroll.width() - scroll.height() - 2, scroll.height() / 2));
    }
    for (qsizetype i = 0; i < kNames.size(); ++i) {
        EXPECT_EQ(WithoutSpaces(seen[static_cast<std::size_t>(i)]).toStdString(),
                  WithoutSpaces(kNames[i]).toStdString());
    }
}

// A font change while the window is open: the desktop's font (the application's), the window's
// own or the chart's, made larger or smaller.
enum class FontOf { Desktop, Window, Chart };

struct FontChange {
    const char* name;
    double scale;
    FontOf of;
};

void PrintTo(const FontChange& change, std::ostream* out) {
    *out << change.name;
}

class LongNamesInAnotherFont : public LongNames, public testing::WithParamInterface<FontChange> {
protected:
    void SetUp() override {
        LongNames::SetUp();
        m_before = QApplication::font();
        Settle();
    }
    void TearDown() override {
        QApplication::setFont(m_before);
        LongNames::TearDown();
    }

    void ChangeFont(QWidget& chart) {
        QFont changed = chart.font();
        changed.setPointSizeF(changed.pointSizeF() * GetParam().scale);
        switch (GetParam().of) {
        case FontOf::Desktop:
            QApplication::setFont(changed);
            break;
        case FontOf::Window:
            window.setFont(changed);
            break;
        case FontOf::Chart:
            chart.setFont(changed);
            break;
        }
        Settle();
    }

    // The page laid out as far as it goes (a font changes the room its parts ask for), so that
    // the chart is looked at in the size the user sees.
    static void Settle() {
        for (int round = 0; round < 5; ++round) {
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
    }

private:
    QFont m_before;
};

// After the font changed, the chart's scroll bar still takes the user through every recorder:
// clicked beside its handle, it brings the recorder after the last in view to the front, none
// skipped, up to the last recorder; each recorder in view is painted once, its name whole under
// its own bars; and the range ends where the last recorder comes into view, not before and not
// after.
TEST_P(LongNamesInAnotherFont, TheDaysChartScrollsToEveryRecorder) {
    auto& view = Named<DaysChartView>(kChartName);
    const double before = view.font().pointSizeF();
    ChangeFont(view);
    ASSERT_EQ(view.font().pointSizeF(), before * GetParam().scale);
    QScrollBar& scroll = view.ScrollBar();
    const auto count = static_cast<std::size_t>(kNames.size());
    std::size_t next = 0; // the first recorder not yet in view
    for (std::size_t page = 0; page <= count; ++page) {
        ASSERT_GT(view.Shown(), 0u);
        EXPECT_LE(view.First(), next) << "recorders skipped from " << next;
        const std::map<std::size_t, QString> names = NamesUnderBars(view);
        EXPECT_EQ(names.size(), view.Shown());
        for (const auto& [recorder, text] : names) {
            ASSERT_LT(recorder, count);
            // A recorder painted twice would write its name twice here.
            EXPECT_EQ(WithoutSpaces(text).toStdString(),
                      WithoutSpaces(kNames[static_cast<qsizetype>(recorder)]).toStdString());
        }
        next = std::max(next, view.First() + view.Shown());
        if (next >= count || !scroll.isVisible() || scroll.value() == scroll.maximum()) {
            break;
        }
        QTest::mouseClick(&scroll, Qt::LeftButton, {},
                          QPoint(scroll.width() - scroll.height() - 2, scroll.height() / 2));
    }
    EXPECT_EQ(next, count) << "the last recorder is out of reach";
    if (scroll.isVisible()) {
        // One recorder back from the end of the range, the last is out of view again.
        EXPECT_EQ(view.First() + view.Shown(), count);
        QTest::mouseClick(&scroll, Qt::LeftButton, {},
                          QPoint(scroll.height() / 2, scroll.height() / 2));
        EXPECT_EQ(view.First() + 1, static_cast<std::size_t>(scroll.maximum()));
        EXPECT_LT(view.First() + view.Shown(), count) << "the range goes on past the last page";
    }
}

INSTANTIATE_TEST_SUITE_P(
    LongNames, LongNamesInAnotherFont,
    testing::Values(FontChange{"TheDesktopsFontLarger", 1.5, FontOf::Desktop},
                    FontChange{"TheDesktopsFontSmaller", 0.75, FontOf::Desktop},
                    FontChange{"TheDesktopsFontMuchSmaller", 0.6, FontOf::Desktop},
                    FontChange{"TheWindowsFontLarger", 1.5, FontOf::Window},
                    FontChange{"TheChartsFontLarger", 1.5, FontOf::Chart},
                    FontChange{"TheChartsFontTwiceAsLarge", 2.0, FontOf::Chart},
                    FontChange{"TheChartsFontTheSame", 1.0, FontOf::Chart},
                    FontChange{"TheChartsFontSmaller", 0.75, FontOf::Chart},
                    FontChange{"TheChartsFontMuchSmaller", 0.6, FontOf::Chart}),
    [](const auto& row) { return std::string(row.param.name); });

// Every name as the figures table paints it whole, in its row and within its cell; a name cut
// short or spilling out of its cell fails the test.
QStringList NamesInTable(QTableView& table) {
    const double left = table.viewport()->x() + table.columnViewportPosition(0);
    const double right = left + table.columnWidth(0);
    QStringList whole;
    for (const PaintedRun& run : PaintedText(table)) {
        EXPECT_FALSE(run.text.contains(QChar(0x2026))) << run.text.toStdString();
        if (run.box.left() >= left && run.box.right() <= right) {
            whole << run.text;
        }
    }
    return whole;
}

// The figures table paints each name whole in its row, within its cell, whatever the window's
// width: the name column is as wide as the longest name, and the table scrolls sideways to the
// figures.
TEST_F(LongNames, TheDaysTableShowsEveryNameWhole) {
    auto& table = Named<QTableView>(kChartName + QStringLiteral(", figures"));
    const QStringList whole = NamesInTable(table);
    for (const QString& name : kNames) {
        EXPECT_TRUE(whole.contains(name))
            << name.toStdString() << " not in: " << whole.join(" | ").toStdString();
    }
}

// The desktop's font made larger while the window is open: the names' column is measured again in
// it, and every name still shows whole.
TEST_F(LongNames, TheDaysTableShowsEveryNameWholeInALargerFont) {
    auto& table = Named<QTableView>(kChartName + QStringLiteral(", figures"));
    QFont larger = window.font();
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    window.setFont(larger);
    QApplication::processEvents();
    const QStringList whole = NamesInTable(table);
    for (const QString& name : kNames) {
        EXPECT_TRUE(whole.contains(name))
            << name.toStdString() << " not in: " << whole.join(" | ").toStdString();
    }
}

// A recorder renamed in its name field: the table widens for a name longer than any, and narrows
// again when that name is made short, to the longest there is then.
TEST_F(LongNames, TheDaysTableFollowsARenamedRecorder) {
    auto& table = Named<QTableView>(kChartName + QStringLiteral(", figures"));
    const int before = table.columnWidth(0);
    const QString longer =
        QStringLiteral("Northern distribution centre, loading docks one to twelve, the yard and "
                       "the gatehouse");
    auto& field = Named<QLineEdit>(QStringLiteral("Recorder name"));
    const auto rename = [&field](const QString& name) {
        QTest::mouseClick(&field, Qt::LeftButton);
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&field, name);
        QTest::keyClick(&field, Qt::Key_Tab);
    };
    rename(longer);
    EXPECT_GT(table.columnWidth(0), before);
    EXPECT_TRUE(NamesInTable(table).contains(longer))
        << NamesInTable(table).join(" | ").toStdString();
    rename(QStringLiteral("Dock"));
    EXPECT_EQ(table.columnWidth(0), before);
    const QStringList whole = NamesInTable(table);
    EXPECT_TRUE(whole.contains("Dock"));
    for (qsizetype i = 1; i < kNames.size(); ++i) {
        EXPECT_TRUE(whole.contains(kNames[i])) << kNames[i].toStdString();
    }
}

// A plan of thousands of recorders opened with the days table in view, the longest name last: the
// open gives the window back before every name is measured, the rows in view first; each row in
// view shows its name whole at once, and after a few turns of the event loop the column is as
// wide as the longest name.
class ManyRecorders : public nvr::planner::test::ShownWindow {
protected:
    static constexpr int kRecorders = 3000;

    ManyRecorders() : ShownWindow({760, 900}) {}

    void SetUp() override {
        ShownWindow::SetUp();
        auto& page = Named<QScrollArea>(QStringLiteral("Chosen recorder"));
        page.verticalScrollBar()->setValue(page.verticalScrollBar()->maximum());
        QApplication::processEvents();
        for (int i = 0; i < kRecorders; ++i) {
            plan.recorders.push_back(nvr::planner::PlanDocument::NewRecorder(1));
        }
        plan.recorders.back().name = kNames.front().toStdString();
    }

    template <typename T> T& Named(const QString& name) {
        for (T* widget : window.findChildren<T*>()) {
            if (widget->accessibleName() == name) {
                return *widget;
            }
        }
        throw std::runtime_error("no widget named " + name.toStdString());
    }

    QTableView& Table() { return Named<QTableView>(kChartName + QStringLiteral(", figures")); }

    // The width the longest name's text takes in the table's font: its column is at least as wide
    // once every name is measured.
    int LongestNameWidth() { return Table().fontMetrics().horizontalAdvance(kNames.front()); }

    // To the last row with the keyboard, its name's column in view.
    void GoToTheLastRow() {
        QTest::mouseClick(Table().viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QTest::keyClick(&Table(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(&Table(), Qt::Key_Home);
    }

    // Turns of the event loop until the table says every name is measured; false if it never does.
    bool WaitForEveryName() {
        const auto& chart = *window.findChild<nvr::planner::VolumeChart*>();
        for (int turn = 0; turn < kRecorders && !chart.DaysNamesMeasured(); ++turn) {
            QApplication::processEvents();
        }
        return chart.DaysNamesMeasured();
    }

    nvr::plan::Plan plan;
};

TEST_F(ManyRecorders, TheOpenLeavesTheNamesOutOfViewToLaterTurnsOfTheEventLoop) {
    window.Document().Reset(plan, {});
    // The last name is not measured in the open's own turn: the column is not yet as wide.
    EXPECT_LT(Table().columnWidth(0), LongestNameWidth());
    EXPECT_FALSE(window.findChild<nvr::planner::VolumeChart*>()->DaysNamesMeasured());
    ASSERT_TRUE(WaitForEveryName());
    EXPECT_GE(Table().columnWidth(0), LongestNameWidth());
    GoToTheLastRow();
    EXPECT_TRUE(NamesInTable(Table()).contains(kNames.front()))
        << NamesInTable(Table()).join(" | ").toStdString();
}

// Scrolled to the last row at once, before the measuring of every name has got there: the rows
// scrolled into view are measured first, and the last name shows whole.
TEST_F(ManyRecorders, TheRowsScrolledIntoViewShowTheirNamesWholeAtOnce) {
    window.Document().Reset(plan, {});
    GoToTheLastRow();
    EXPECT_GE(Table().columnWidth(0), LongestNameWidth());
    const QStringList whole = NamesInTable(Table());
    EXPECT_TRUE(whole.contains(kNames.front())) << whole.join(" | ").toStdString();
    EXPECT_TRUE(whole.contains(QStringLiteral("Recorder %1").arg(kRecorders - 1)))
        << whole.join(" | ").toStdString();
}

} // namespace
