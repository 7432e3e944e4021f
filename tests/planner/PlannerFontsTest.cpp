// SPDX-License-Identifier: MIT
// The planner as it starts, in the common sans serif fonts of a Linux desktop: with the
// application's font set to each, every text the window shows fits the place it is given, and the
// chosen recorder's page needs no scrolling sideways.

#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "planner/PlannerWindow.h"
#include "planner/StartPlanner.h"

namespace {

using nvr::planner::PlannerWindow;

struct FontCase {
    const char* name;
    const char* family;
    int points;
};

std::ostream& operator<<(std::ostream& out, const FontCase& font) {
    return out << font.family << ' ' << font.points << " pt";
}

// What a widget shows is cut when it is given less room than its text asks for: its least width
// and the height its contents take at the width it has when they wrap (a word-wrapped label, a
// box of them), and its size hint when they do not.
QString CutText(QWidget& widget) {
    QSize wanted = widget.sizeHint();
    if (widget.hasHeightForWidth()) {
        wanted = QSize(widget.minimumSizeHint().width(), widget.heightForWidth(widget.width()));
    }
    if (widget.width() >= wanted.width() && widget.height() >= wanted.height()) {
        return {};
    }
    QString text = widget.objectName();
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        text = label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        text = button->text();
    } else if (auto* box = qobject_cast<QGroupBox*>(&widget)) {
        text = box->title();
    }
    return QStringLiteral("'%1' is %2x%3, needs %4x%5")
        .arg(text)
        .arg(widget.width())
        .arg(widget.height())
        .arg(wanted.width())
        .arg(wanted.height());
}

class PlannerFontsTest : public testing::TestWithParam<FontCase> {
protected:
    void SetUp() override {
        QCoreApplication::setOrganizationName(QStringLiteral("nvr-planner-tests"));
        // The plans opened go to the recent files of settings of this test's own.
        ASSERT_TRUE(m_settings.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        m_before = QApplication::font();
        const QFont font(QString::fromLatin1(GetParam().family), GetParam().points);
        // The font itself, not a stand-in for a family that is not installed.
        ASSERT_EQ(QFontInfo(font).family(), QString::fromLatin1(GetParam().family))
            << "install the font's Debian package (tools/install-deps.sh test)";
        QApplication::setFont(font);
    }
    void TearDown() override { QApplication::setFont(m_before); }

    // The planner as the program starts it, at its start size, with a plan of the examples.
    std::unique_ptr<PlannerWindow> Start(const char* example) {
        auto window = nvr::planner::StartPlanner(
            {QStringLiteral("nvr-planner"),
             QStringLiteral(NVR_SOURCE_DIR "/docs/examples/") + QString::fromLatin1(example)});
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    // Every text on the chosen recorder's page and beside it that is cut, one line each.
    static QStringList CutTexts(PlannerWindow& window) {
        // A change of a text asks its layout again, which resizes the page, which may wrap texts
        // anew: the window is looked at once those rounds have settled.
        for (int round = 0; round < 10; ++round) {
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
        QStringList cut;
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            const bool shows = qobject_cast<QLabel*>(widget) != nullptr ||
                               qobject_cast<QAbstractButton*>(widget) != nullptr ||
                               qobject_cast<QGroupBox*>(widget) != nullptr;
            if (shows && widget->isVisibleTo(&window)) {
                if (QString why = CutText(*widget); !why.isEmpty()) {
                    cut << why;
                }
            }
        }
        return cut;
    }

    static bool ScrollsSideways(PlannerWindow& window) {
        auto* page = window.findChild<QScrollArea*>();
        return page != nullptr && page->horizontalScrollBar()->isVisible();
    }

private:
    QTemporaryDir m_settings;
    QFont m_before;
};

// Each recorder of the example plans in turn: the plan in the README's picture, and one whose
// recorders have the longest names and figures and one with faults named beside their fields.
TEST_P(PlannerFontsTest, EveryRecorderOfTheExamplesFitsWithoutScrollingSideways) {
    for (const char* example : {"three-recorders.json", "sites.json"}) {
        const std::unique_ptr<PlannerWindow> window = Start(example);
        QListWidget& recorders = window->Recorders();
        ASSERT_GT(recorders.count(), 0) << example;
        for (int row = 0; row < recorders.count(); ++row) {
            QTest::mouseClick(recorders.viewport(), Qt::LeftButton, {},
                              recorders.visualItemRect(recorders.item(row)).center());
            ASSERT_EQ(recorders.currentRow(), row) << example;
            const std::string where =
                std::string(example) + ", " + recorders.item(row)->text().toStdString();
            EXPECT_EQ(CutTexts(*window).join('\n').toStdString(), "") << where;
            EXPECT_FALSE(ScrollsSideways(*window)) << where;
        }
        window->Document().UndoStack().setClean();
    }
}

INSTANTIATE_TEST_SUITE_P(CommonSansFonts, PlannerFontsTest,
                         testing::Values(FontCase{"LiberationSans10", "Liberation Sans", 10},
                                         FontCase{"DejaVuSans10", "DejaVu Sans", 10},
                                         FontCase{"DejaVuSans11", "DejaVu Sans", 11}),
                         [](const testing::TestParamInfo<FontCase>& row) {
                             return std::string(row.param.name);
                         });

} // namespace
