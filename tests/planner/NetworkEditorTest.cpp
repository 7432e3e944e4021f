// SPDX-License-Identifier: MIT
// The network pane of the planner window, driven by keyboard and mouse as a user does: what it
// shows (the link loads, the power, the bill, each fault beside its field) and what the plan holds.
//
// The plan: recorder "R" of 10 cameras, each a given 6000 kbit/s without audio (its peak too),
// all of them behind switch "Hall". By hand: the switch carries 10 x 6 = 60 Mbit/s of recording,
// with the default 15 % overhead 60 x 1.15 = 69.000 Mbit/s; it may carry capacity x utilisation.

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "plan/PlanJson.h"
#include "planner/Contrast.h"
#include "planner/LinkLoadChart.h"
#include "planner/PlannerWindow.h"
#include "tests/planner/ShownWindow.h"

namespace {

using nvr::planner::test::ShownWindow;

using nvr::planner::PlannerWindow;
namespace plan = nvr::plan;

const char* const kHallPlan = R"({"version": 2, "recorders": [{"name": "R", "channels": 10,
    "source": "given", "audio": false, "bit-rate": 6000, "peak-bit-rate": 6000}],
    "network": {"switches": [{"name": "Hall", "capacity": "1 Gbit/s",
        "cameras": [{"recorder": "R"}]}]}})";

class NetworkPaneTest : public ShownWindow {
public:
    NetworkPaneTest() : ShownWindow({1400, 900}) {}

    void SetUp() override {
        ShownWindow::SetUp();
        Open(kHallPlan);
        // View > Network and Bill, by its shortcut.
        QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_TRUE(window.findChild<QDockWidget*>()->isVisible());
    }

    void Open(const char* text) {
        const plan::PlanOrErrors read = plan::ReadPlanJson(text);
        ASSERT_TRUE(std::holds_alternative<plan::Plan>(read));
        window.Document().Reset(std::get<plan::Plan>(read), {});
    }

    template <typename T> T& Named(const QString& name) {
        for (T* widget : window.findChildren<T*>()) {
            if (widget->accessibleName() == name) {
                return *widget;
            }
        }
        throw std::runtime_error("no widget named " + name.toStdString());
    }
    // Scrolls the pane to a field, as a user does before clicking it.
    static void ScrollTo(QWidget& field) {
        for (QWidget* parent = field.parentWidget(); parent != nullptr;
             parent = parent->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(parent)) {
                scroll->ensureWidgetVisible(&field);
                return;
            }
        }
    }
    // Focuses a field by clicking it, types over what it holds and leaves it with Tab.
    void TypeInto(const QString& name, const QString& text) {
        QWidget& field = Named<QWidget>(name);
        ASSERT_TRUE(field.isVisible()) << name.toStdString() << " is hidden";
        // The pane laid out as the event loop lays it out before any click of a user's.
        QApplication::processEvents();
        ScrollTo(field);
        QTest::mouseClick(&field, Qt::LeftButton);
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(target, text);
        QTest::keyClick(target, Qt::Key_Tab);
    }
    void Click(const QString& words) {
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            if (button->text().remove('&') == words && button->isVisible()) {
                ScrollTo(*button);
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        throw std::runtime_error("no button " + words.toStdString());
    }
    // The fault beside a field, as shown; empty while hidden.
    QString FaultBeside(const QString& name) {
        QLabel& fault = Named<QLabel>(name + " fault");
        return fault.isVisible() ? fault.text() : QString();
    }
    QStringList Row(const QString& table, int row) {
        QTableWidget& figures = Named<QTableWidget>(table);
        QStringList cells;
        for (int column = 0; column < figures.columnCount(); ++column) {
            QTableWidgetItem* item = figures.item(row, column);
            cells << (item != nullptr ? item->text() : QString());
        }
        return cells;
    }
    const plan::Network& Network() { return *window.Document().Plan().network; }
};

struct LinkCase {
    const char* name;
    const char* capacity;    // typed into the capacity field
    const char* utilisation; // typed into the limit field; none: the default 70 %
    QStringList row;         // of the links' table: link, capacity, allowed, load, verdict
    double capacityMbps;     // what the plan then holds
};

void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.name;
}

class LinkLoads : public NetworkPaneTest, public testing::WithParamInterface<LinkCase> {};

// Allowed: 100 x 0.69 = 69.000, exactly the load; 99.998 x 0.69 = 68.99862, 1.38 kbit/s under
// it; 1000 x 0.70 = 700.000; 50 x 0.70 = 35.000.
TEST_P(LinkLoads, AreShownAgainstTheLimitTyped) {
    const LinkCase& c = GetParam();
    TypeInto("Capacity", c.capacity);
    if (c.utilisation != nullptr) {
        TypeInto("Utilisation limit", c.utilisation);
    }
    EXPECT_EQ(Network().switches[0].capacityMbps, c.capacityMbps);
    EXPECT_EQ(Row("Load of each link, figures", 0), c.row);
    const bool over = c.row.back() == "over its limit";
    const QString fault = FaultBeside("Capacity");
    EXPECT_EQ(fault.contains("Over its limit: 69.000 Mbit/s, more than the"), over)
        << fault.toStdString();
    EXPECT_EQ(Named<QWidget>("Capacity").accessibleDescription(), fault);
    EXPECT_EQ(Named<QListWidget>("Uplinks and switches").item(0)->text(),
              over ? "Switch: Hall, over its limit" : "Switch: Hall");
}

INSTANTIATE_TEST_SUITE_P(
    Typed, LinkLoads,
    testing::Values(LinkCase{"ExactlyAtItsLimit",
                             "100 Mbit/s",
                             "69",
                             {"Hall", "100 Mbit/s", "69.000", "69.000", "within its limit"},
                             100.0},
                    LinkCase{"JustOverItsLimit",
                             "99.998 Mbit/s",
                             "69",
                             {"Hall", "99.998 Mbit/s", "68.999", "69.000", "over its limit"},
                             99.998},
                    LinkCase{"AGigabitAtTheDefaultLimit",
                             "1 Gbit/s",
                             nullptr,
                             {"Hall", "1 Gbit/s", "700.000", "69.000", "within its limit"},
                             1000.0},
                    LinkCase{"ANumberIsMbitPerSecond",
                             "50",
                             nullptr,
                             {"Hall", "50 Mbit/s", "35.000", "69.000", "over its limit"},
                             50.0}));

TEST_F(NetworkPaneTest, ACapacityThatIsNoneIsSaidBesideItAndChangesNothing) {
    TypeInto("Capacity", "fast");
    EXPECT_EQ(FaultBeside("Capacity"),
              "fast is no capacity: a number of Mbit/s, or such as \"2.5 Gbit/s\"");
    EXPECT_EQ(Network().switches[0].capacityMbps, 1000.0);
    EXPECT_EQ(window.Document().UndoStack().count(), 0);
}

TEST_F(NetworkPaneTest, TypingANameIsOneStepOfTheHistory) {
    TypeInto("Link name", "Core");
    EXPECT_EQ(Network().switches[0].name, "Core");
    EXPECT_EQ(Named<QListWidget>("Uplinks and switches").item(0)->text(), "Switch: Core");
    EXPECT_EQ(window.Document().UndoStack().count(), 1);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Network().switches[0].name, "Hall");
    EXPECT_EQ(Named<QLineEdit>("Link name").text(), "Hall");
}

TEST_F(NetworkPaneTest, ASecondLinkOfTheSameNameIsAFaultBesideIt) {
    Click("Add switch");
    // The new switch is chosen, its name ready to be typed over.
    QTest::keyClicks(QApplication::focusWidget(), "Hall");
    ASSERT_EQ(Network().switches.size(), 2U);
    EXPECT_EQ(Network().switches[1].name, "Hall");
    EXPECT_EQ(FaultBeside("Link name"), "\"Hall\" names another link too");
    EXPECT_EQ(Named<QWidget>("Link name").accessibleDescription(),
              "\"Hall\" names another link too");
    EXPECT_EQ(Named<QLabel>("Network verdict").text(),
              "No network figures while the plan has faults.");
}

TEST_F(NetworkPaneTest, AUtilisationOfNoneIsAFaultBesideIt) {
    TypeInto("Utilisation limit", "0");
    EXPECT_EQ(Network().utilisationPercent, 0.0);
    EXPECT_EQ(FaultBeside("Utilisation limit"), "must be more than 0 and at most 100, not 0");
    EXPECT_EQ(Named<QTableWidget>("Load of each link, figures").rowCount(), 0);
}

// Cameras 1 and 2 of class 4 need 802.3at: 30 W each at the switch, 60.00 W against a budget of
// 50 W, and more than the switch's 802.3af ports give.
TEST_F(NetworkPaneTest, PowerOverTheBudgetAndThePortsIsSaidBesideThem) {
    TypeInto("PoE budget", "50");
    Named<QComboBox>("Port standard").setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // no PoE -> 802.3af
    TypeInto("Camera numbers", "1-2");
    TypeInto("PoE class", "4");
    const plan::NetworkLink& hall = Network().switches[0];
    EXPECT_EQ(hall.poeBudgetWatts, 50.0);
    EXPECT_EQ(hall.poeStandard, plan::PoeStandard::Af);
    EXPECT_EQ(hall.cameras[0].cameras, (std::vector<int>{1, 2}));
    EXPECT_EQ(hall.cameras[0].poeClass, 4);
    EXPECT_EQ(FaultBeside("PoE budget"),
              "Over its budget: 60.00 W for 2 cameras, more than its 50 W budget");
    EXPECT_EQ(FaultBeside("Port standard"),
              "R, Camera 1: needs 802.3at (30.00 W at the switch for 25.50 W at the camera), more "
              "than the switch's 802.3af ports give\n"
              "R, Camera 2: needs 802.3at (30.00 W at the switch for 25.50 W at the camera), more "
              "than the switch's 802.3af ports give");
    EXPECT_EQ(Row("Power over Ethernet of each switch, figures", 0),
              (QStringList{"Hall", "802.3af", "60.00", "50.00",
                           "over its budget; 2 port(s) over their standard"}));
    EXPECT_EQ(Named<QListWidget>("Cameras behind it").item(0)->text(),
              "R: cameras 1, 2, PoE class 4");
}

// One recorder 1000.00, its one disk 50.00, 10 cameras x 100 = 1000.00, the switch 200.00:
// 2250.00.
TEST_F(NetworkPaneTest, TheBillTotalsThePricesTyped) {
    TypeInto("Currency", "EUR");
    TypeInto("A camera", "100");
    TypeInto("A recorder", "1000");
    TypeInto("A disk", "50");
    TypeInto("A switch", "200");
    const plan::Prices& prices = *window.Document().Plan().prices;
    EXPECT_EQ(prices.currency, "EUR");
    EXPECT_EQ(prices.camera, 100.0);
    EXPECT_EQ(prices.networkSwitch, 200.0);
    QTableWidget& bill = Named<QTableWidget>("Bill of materials, figures");
    ASSERT_EQ(bill.rowCount(), 4);
    const QStringList quantities{bill.item(0, 1)->text(), bill.item(1, 1)->text(),
                                 bill.item(2, 1)->text(), bill.item(3, 1)->text()};
    EXPECT_EQ(quantities, (QStringList{"1", "1", "10", "1"}));
    EXPECT_EQ(Row("Bill of materials, figures", 2),
              (QStringList{"cameras for R", "10", "100.00", "1000.00"}));
    EXPECT_EQ(Named<QLabel>("Total").text(), "Total: 2250.00 EUR");
}

TEST_F(NetworkPaneTest, TheShortcutTakesTheKeyboardToTheProjectAndBack) {
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(window.findChild<QDockWidget*>()->isVisible());
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), &Named<QWidget>("Project name"));
    QTest::keyClicks(QApplication::focusWidget(), "Depot");
    ASSERT_TRUE(window.Document().Plan().project.has_value());
    EXPECT_EQ(window.Document().Plan().project->name, "Depot");
    EXPECT_EQ(window.Document().UndoStack().count(), 1);
}

// The picture's words and marks stand out from the background in a light and a dark palette,
// even where the palette's highlight would not; a load over the limit is drawn in the fault
// colour, one within it in the other.
TEST(LinkLoadChart, IsReadableAndShowsALinkOverItsLimitApart) {
    for (const auto& [window, text, highlight] :
         {std::tuple{QColor(Qt::white), QColor(Qt::black), QColor(0xf0, 0xf0, 0x90)},
          std::tuple{QColor(0x20, 0x20, 0x20), QColor(Qt::white), QColor(0x30, 0x30, 0x50)}}) {
        nvr::planner::LinkLoadChart chart;
        QPalette palette;
        palette.setColor(QPalette::Window, window);
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Highlight, highlight);
        chart.setPalette(palette);
        plan::LinkLoad within;
        within.name = "A";
        within.capacityMbps = 1000.0;
        within.loadMbps = 300.0;
        within.allowedMbps = 700.0;
        plan::LinkLoad over = within;
        over.name = "B";
        over.loadMbps = 900.0;
        over.over = true;
        chart.SetLinks({within, over});
        chart.resize(400, chart.sizeHint().height());
        EXPECT_GE(nvr::planner::ContrastRatio(chart.TextColour(), window),
                  nvr::planner::kTextContrast);
        EXPECT_GE(nvr::planner::ContrastRatio(chart.LoadColour(false), window),
                  nvr::planner::kControlContrast);
        EXPECT_GE(nvr::planner::ContrastRatio(chart.LoadColour(true), window),
                  nvr::planner::kTextContrast);
        EXPECT_NE(chart.LoadColour(true), chart.LoadColour(false));
        const QImage image = chart.grab().toImage();
        const auto has = [&image](const QColor& colour, int fromY, int toY) {
            for (int y = fromY; y < toY; ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (image.pixelColor(x, y).rgb() == colour.rgb()) {
                        return true;
                    }
                }
            }
            return false;
        };
        const int half = image.height() / 2;
        EXPECT_TRUE(has(chart.LoadColour(false), 0, half));
        EXPECT_FALSE(has(chart.LoadColour(true), 0, half));
        EXPECT_TRUE(has(chart.LoadColour(true), half, image.height()));
        EXPECT_TRUE(has(chart.LimitColour(), 0, image.height()));
        EXPECT_EQ(chart.Captions(),
                  (QStringList{"A: 300.000 Mbit/s of 1 Gbit/s, within the 700.000 Mbit/s allowed",
                               "B: 900.000 Mbit/s of 1 Gbit/s, more than the 700.000 Mbit/s "
                               "allowed"}));
    }
}

} // namespace
