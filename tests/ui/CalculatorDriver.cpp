// SPDX-License-Identifier: MIT
#include "tests/ui/CalculatorDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/support/ShownDialog.h"
#include "tests/support/ShownText.h"

using namespace nvr::res;
using namespace nvr::window;

namespace {

// The per-row rate fields and the report fields that Calculate writes; each row range starts at
// its first id and spans kChannelRowCount ids. OtherControls skips them so that its snapshot holds
// only what Calculate must leave alone.
bool IsResultField(int id) {
    return (id >= ControlId::DataPerHour && id < ControlId::DataPerHour + kChannelRowCount) ||
           (id >= ControlId::DataPerDay && id < ControlId::DataPerDay + kChannelRowCount) ||
           id == ControlId::TotalPerHour || id == ControlId::TotalPerDay ||
           id == ControlId::DiskSizeText || id == ControlId::FullRecordHours ||
           id == ControlId::FullRecordDays;
}

// True only for printable ASCII, space through tilde, which keyClicks can send as key presses; an
// empty string is true and types nothing.
bool IsTypeable(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) {
            return false;
        }
    }
    return true;
}

} // namespace

// The failure is recorded without stopping the test, and the driver exists either way.
CalculatorDriver::CalculatorDriver() {
    EXPECT_TRUE(CreateShown(m_dialog));
}

CalculatorDriver::~CalculatorDriver() = default;

// Looks a control up by its template id; an unknown id fails the test without stopping it and
// yields null.
QWidget* CalculatorDriver::Control(int id) const {
    QWidget* widget = m_dialog.ControlWidget(id);
    EXPECT_NE(widget, nullptr) << "no control " << id;
    return widget;
}

// Press and release at the centre give the widget the same events as a user's click.
void CalculatorDriver::Click(int id) {
    QWidget* widget = Control(id);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void CalculatorDriver::Choose(int id, const QString& entry) {
    auto* box = qobject_cast<QComboBox*>(Control(id));
    ASSERT_NE(box, nullptr) << id << " is no list";
    // The match is exact, so asking for "1" never lands on "15".
    const int position = box->findText(entry, Qt::MatchExactly);
    ASSERT_GE(position, 0) << "list " << id << " has no entry " << entry.toStdString();
    // Opening the popup puts the view in a window of its own, which must be exposed before its
    // geometry can be used.
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window())) << "list " << id << " did not open";
    // The box's model column is used, so the index points at the cell the box actually shows.
    const QModelIndex index = view->model()->index(position, box->modelColumn());
    view->scrollTo(index);
    // An entry's rectangle can be wider than a narrow list; aim at the part that is shown.
    const QPoint where(view->viewport()->width() / 2, view->visualRect(index).center().y());
    // The entry under the mouse becomes current when the mouse moves onto it; coming from
    // elsewhere, since a move to where the mouse already is (an earlier test's list) moves nothing.
    // From the far end of the list: a release too close to where the list opened, too soon after,
    // is taken as the end of the opening click and leaves the list open.
    const int farEnd =
        where.y() < view->viewport()->height() / 2 ? view->viewport()->height() - 1 : 0;
    QTest::mouseMove(view->viewport(), QPoint(where.x(), farEnd));
    QTest::mouseMove(view->viewport(), where);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, where);
    // The popup hides only once a click selects an entry; if it stays open, the list did not take
    // the click.
    ASSERT_TRUE(QTest::qWaitFor([view] { return !view->window()->isVisible(); }))
        << "list " << id << " did not close";
    // Confirms that the click landed on the intended entry and not on a neighbour.
    ASSERT_EQ(box->currentText(), entry) << "list " << id;
}

// Works only while the custom-size radio button is on, because a disabled field takes no input.
// Ctrl+A and then Backspace empty the field first, so it ends up holding exactly the given text
// instead of the text appended to what it held.
void CalculatorDriver::TypeCustomSize(const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(Control(ControlId::CustomSize));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isEnabled()) << "the custom size cannot be typed into";
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    if (IsTypeable(text)) {
        QTest::keyClicks(edit, text);
    } else {
        // Characters that keyClicks cannot send as keys are committed in one event, the way an
        // input method would commit them.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(edit, &commit);
    }
    ASSERT_EQ(edit->text(), text);
}

void CalculatorDriver::PressCalculate(Press how) {
    QWidget* button = Control(ControlId::Calculate);
    if (how == Press::Mouse) {
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        // Focus is given directly instead of by a click, which would itself press the button;
        // Space acts only on the focused button.
        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(button->hasFocus());
        QTest::keyClick(button, Qt::Key_Space);
    }
}

// Every row's two fields and the report are read through ShownText. A row counts as shown only
// when neither of its fields is hidden; isHidden tracks explicit hiding, whether or not the window
// is on screen.
CalculatorDriver::Results CalculatorDriver::Read() const {
    Results results;
    for (int row = 0; row < kChannelRowCount; ++row) {
        const QWidget* perHour = Control(ControlId::DataPerHour + row);
        const QWidget* perDay = Control(ControlId::DataPerDay + row);
        const auto i = static_cast<std::size_t>(row);
        results.perHour[i] = ShownText(perHour);
        results.perDay[i] = ShownText(perDay);
        results.rowShown[i] = !perHour->isHidden() && !perDay->isHidden();
    }
    results.totalPerHour = ShownText(Control(ControlId::TotalPerHour));
    results.totalPerDay = ShownText(Control(ControlId::TotalPerDay));
    results.diskSize = ShownText(Control(ControlId::DiskSizeText));
    results.hours = ShownText(Control(ControlId::FullRecordHours));
    results.days = ShownText(Control(ControlId::FullRecordDays));
    return results;
}

// One line per template control, leaving out the result fields and controls without an id. Each
// line holds whether the control is shown and enabled, its text, a button's check state and a
// list's selection and entries. Comparing two snapshots reveals whether Calculate touched anything
// besides its results.
std::vector<std::string> CalculatorDriver::OtherControls() const {
    std::vector<std::string> state;
    for (const ControlTemplate& control : m_dialog.Template().controls) {
        // Controls without an id cannot be looked up through Control.
        if (control.id == kNoControlId || IsResultField(control.id)) {
            continue;
        }
        const QWidget* widget = Control(control.id);
        QString line = QStringLiteral("%1 shown=%2 enabled=%3 text=\"%4\"")
                           .arg(control.id)
                           .arg(!widget->isHidden())
                           .arg(widget->isEnabled())
                           .arg(ShownText(widget));
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            line += QStringLiteral(" checked=%1").arg(button->isChecked());
        }
        if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
            // A '|' follows each entry, so a list of "A" and "B" gives "A|B|" and a refilled list
            // shows up as a change.
            line += QStringLiteral(" selected=%1 entries=").arg(box->currentIndex());
            for (int position = 0; position < box->count(); ++position) {
                line += box->itemText(position) + QLatin1Char('|');
            }
        }
        state.push_back(line.toStdString());
    }
    return state;
}

// gtest prints this when an EXPECT_EQ on Results fails. Each text is quoted so that empty and
// space-padded values such as " 0.00" stay visible, and a row that is not shown is marked
// "hidden".
std::ostream& operator<<(std::ostream& out, const CalculatorDriver::Results& results) {
    for (std::size_t row = 0; row < results.perHour.size(); ++row) {
        out << "\n  row " << row << ": \"" << results.perHour[row].toStdString() << "\" \""
            << results.perDay[row].toStdString() << "\""
            << (results.rowShown[row] ? "" : " hidden");
    }
    out << "\n  totals \"" << results.totalPerHour.toStdString() << "\" \""
        << results.totalPerDay.toStdString() << "\"\n  disk \"" << results.diskSize.toStdString()
        << "\" \"" << results.hours.toStdString() << "\" \"" << results.days.toStdString() << "\"";
    return out;
}

// The name printed in failure messages; any value other than Mouse prints as Space.
std::ostream& operator<<(std::ostream& out, CalculatorDriver::Press how) {
    return out << (how == CalculatorDriver::Press::Mouse ? "Mouse" : "Space");
}
