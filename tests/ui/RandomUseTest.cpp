// SPDX-License-Identifier: MIT
// Long runs of random user actions on the whole calculator window, given as real clicks, key
// presses, wheel turns and typing: the channel-count and disk-source buttons, the enable boxes,
// every list of the rows in use and of the ALL row, the disk-size list, hostile typed disk sizes,
// and CALCULATE. After every CALCULATE the results are worked out again from what the window
// shows; between presses no other action may change a result text, except that a channel-count
// change empties them all. The seeds are fixed, so a failure repeats. The memory in use at the end
// of a run must stay close to what it was after the first thousand actions.

#include <algorithm>
#include <deque>
#include <fstream>
#include <malloc.h>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "tests/ui/CalculatorDriver.h"
#include "tests/ui/MainArena.h"
#include "tests/ui/ResultsCheck.h"

using namespace nvr::res;
using namespace nvr::window;

namespace {

using Results = CalculatorDriver::Results;

constexpr int kActionsPerRun = 3000;
constexpr int kSettledAfter = 1000;
// Each memory figure is the lowest of those read after each of the last actions before a point.
// What the window holds only while a state lasts (the layout of a 600-character typed size, about
// 21 KiB) is gone at the lowest, while a lasting leak raises the lowest as much as the last one.
constexpr int kLowestOfLast = 100;
// The resident set also holds what the allocator keeps back after typing has freed long texts
// (up to about 800 KiB over 2000 actions here, with the heap in use flat); the heap in use is the
// sharper measure: a leak of 150 bytes an action would pass its bound within those 2000 actions.
// The heap is that of the window's thread (see MainArena.h): Qt paints with helper threads, up to
// one a core, started when the timing of a run asks for them; each new one kept about 20 KiB in an
// arena of its own, and three started after the first thousand actions of a loaded run.
constexpr long long kResidentGrowthLimitKiB = 1536;
constexpr long long kHeapGrowthLimitKiB = 256;
// AddressSanitizer keeps freed memory back in quarantine and counts the heap itself, so under it
// both figures say nothing about leaks; its own leak check does that job there.
constexpr bool kMemoryMeasured = kCLibraryAllocates;

QString Repeated(const char* text, int times) {
    return QString::fromLatin1(text).repeated(times);
}

// Disk sizes as a user might type them, each a way in which typed text can go wrong.
const std::vector<QString>& HostileTexts() {
    const QString floppy = QString::fromUtf16(u"\U0001F4BE"); // a surrogate pair
    static const std::vector<QString> texts = {
        "",
        "500",
        "abc",
        "   ",
        " \t 750",
        "1.5",
        "0.9",
        ".",
        "0",
        "000750",
        "0x10",
        "1e3",
        "+750",
        "+-5",
        "750abc",
        "-5",
        "-2147483649",
        "2147483647",
        "2147483648",
        "99999999999",
        "750" + Repeated("x", 600),
        Repeated("9", 600),
        "500" + Repeated("x", 507) + floppy + "tail", // the pair straddles the 511th character
        "500" + Repeated("x", 506) + floppy + "tail", // the pair ends at the 511th character
        QString::fromUtf16(u"\u4E94\u767E"),          // Chinese numerals
        QString::fromUtf16(u"\u0665\u0660\u0660"),    // Arabic-Indic digits
        QString::fromUtf16(u"\uFF15\uFF10\uFF10"),    // full-width digits
        QString::fromUtf16(u"\u00A0500"),             // no-break space first
        QString::fromUtf16(u"\u200F500"),             // right-to-left mark first
        floppy,
        "500" + floppy,
        QString(QChar(0xD800)) + "5",           // half a surrogate pair alone
        QString::fromUtf16(u"5\u00010\u007F0"), // control characters between the digits
        QString::fromUtf16(u"\n500\r\n"),
        QString(QChar(0)) + "750",
        QString("75") + QChar(0) + "0",
        QString::fromUtf16(u"\u001B[2J"),
    };
    return texts;
}

struct Memory {
    long long residentKiB = 0;       // from /proc/self/statm
    long long heapKiB = 0;           // of the window's thread, allocated and not freed
    long long allThreadsHeapKiB = 0; // shown only, for comparison
};

Memory MemoryInUse() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    statm >> pages >> resident;
    const std::optional<long long> heap = MainArenaBytesInUse();
    EXPECT_TRUE(heap.has_value() || !kMemoryMeasured)
        << "the C library's report on its heap could not be read";
    return {resident * sysconf(_SC_PAGESIZE) / 1024, heap.value_or(0) / 1024,
            static_cast<long long>(mallinfo2().uordblks / 1024)};
}

Memory Lowest(const std::optional<Memory>& lowest, const Memory& now) {
    if (!lowest) {
        return now;
    }
    return {std::min(lowest->residentKiB, now.residentKiB), std::min(lowest->heapKiB, now.heapKiB),
            std::min(lowest->allThreadsHeapKiB, now.allThreadsHeapKiB)};
}

// Whether the memory read after action `step` (from 0) counts towards the figure at `point`.
bool AmongLastBefore(int step, int point) {
    return step < point && step >= point - kLowestOfLast;
}

// Only the texts: whether a row's fields are shown is the enable boxes' business.
Results Texts(Results results) {
    results.rowShown = {};
    return results;
}

constexpr int kGridColumns[] = {ControlId::ResolutionList, ControlId::QualityList,
                                ControlId::FrameRateList, ControlId::AudioList};

enum Kind {
    ChannelButton,
    EnableBox,
    GridList,
    DiskSourceButton,
    DiskSizeList,
    CustomSize,
    Calculate,
    KindCount
};

class Session {
public:
    explicit Session(unsigned seed) : m_random(seed), m_expected(Texts(m_window.Read())) {}

    // Every list of the window dropped down once with the mouse, with 16 channels in use, and
    // every character of the hostile texts beyond ASCII typed once as the disk size: a list makes
    // its drop-down part the first time it opens, and a character no font used so far can draw
    // loads one that can (the Chinese numerals took 42 KiB in the 1,934th action of seed 1234), so
    // the memory that takes is spent here and not counted as growth later.
    void Tour() {
        m_window.Click(ControlId::SixteenChannels);
        for (int row = 0; row < kGridRowCount; ++row) {
            for (const int column : kGridColumns) {
                PickByMouse(column + row);
            }
        }
        PickByMouse(ControlId::DiskSizeList);
        TypeEveryCharacterBeyondAscii();
        m_window.Click(ControlId::EightChannels);
        QApplication::processEvents();
        m_expected = Texts(m_window.Read());
    }

    // One random action on the window; returns what it did.
    std::string Step() {
        std::ostringstream did;
        const int roll = Below(100);
        m_calculated = false;
        if (roll < 3) {
            ClickChannelButton(did);
        } else if (roll < 13) {
            ToggleEnableBox(did);
        } else if (roll < 58) {
            PickInGrid(did);
        } else if (roll < 63) {
            const int id = Below(2) == 0 ? ControlId::DiskFromList : ControlId::DiskCustom;
            did << "click disk source " << id;
            m_window.Click(id);
            ++m_done[DiskSourceButton];
        } else if (roll < 70) {
            PickDiskSize(did);
        } else if (roll < 82) {
            EditCustomSize(did);
        } else {
            PressCalculate(did);
        }
        // What the event loop does between a user's inputs: without it the events that showing,
        // hiding and refilling controls post would pile up for the whole run.
        QApplication::processEvents();
        return did.str();
    }

    void Check(const std::string& trail) {
        const Results shown = m_window.Read();
        if (m_calculated) {
            ExpectResultsFollowFromWindow(m_window, m_beforeCalculate, shown, trail);
            m_expected = Texts(shown);
        } else {
            EXPECT_EQ(Texts(shown), m_expected) << "a result text changed after" << trail;
        }
    }

    int Done(Kind kind) const { return m_done[kind]; }

private:
    int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_random); }

    // Leaves the disk source and the typed size as they were.
    void TypeEveryCharacterBeyondAscii() {
        auto* fromList = qobject_cast<QAbstractButton*>(m_window.Control(ControlId::DiskFromList));
        auto* field = qobject_cast<QLineEdit*>(m_window.Control(ControlId::CustomSize));
        ASSERT_NE(fromList, nullptr);
        ASSERT_NE(field, nullptr);
        QString beyondAscii;
        for (const QString& text : HostileTexts()) {
            for (const QChar c : text) {
                if (c.unicode() > 0x7e && !beyondAscii.contains(c)) {
                    beyondAscii += c;
                }
            }
        }
        const bool wasFromList = fromList->isChecked();
        const QString typed = field->text();
        m_window.Click(ControlId::DiskCustom);
        m_window.TypeCustomSize(beyondAscii);
        QApplication::processEvents();
        m_window.TypeCustomSize(typed);
        if (wasFromList) {
            m_window.Click(ControlId::DiskFromList);
        }
        QApplication::processEvents();
    }

    void ClickChannelButton(std::ostringstream& did) {
        const int id = ControlId::FourChannels + Below(3);
        did << "click channel button " << id;
        m_window.Click(id);
        m_expected = Texts(Results{});
        ++m_done[ChannelButton];
    }

    void ToggleEnableBox(std::ostringstream& did) {
        const int id = ControlId::EnableBox + Below(RowsInUse(m_window));
        QWidget* box = m_window.Control(id);
        if (Below(4) == 0) {
            did << "space on enable box " << id;
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClick(box, Qt::Key_Space);
        } else {
            did << "click enable box " << id;
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        }
        ++m_done[EnableBox];
    }

    // A list of the ALL row, or of a row in use; a switched-off row's lists take no input, so a
    // click on one of them changes nothing.
    void PickInGrid(std::ostringstream& did) {
        const int row = Below(4) == 0 ? kAllRow : Below(RowsInUse(m_window));
        Pick(kGridColumns[Below(4)] + row, did);
        ++m_done[GridList];
    }

    void PickDiskSize(std::ostringstream& did) {
        Pick(ControlId::DiskSizeList, did);
        ++m_done[DiskSizeList];
    }

    // A choice in the list by mouse, by the arrow, Home and End keys or by the wheel.
    void Pick(int id, std::ostringstream& did) {
        auto* list = qobject_cast<QComboBox*>(m_window.Control(id));
        ASSERT_NE(list, nullptr) << id;
        const int position = Below(list->count());
        if (!list->isEnabled()) {
            did << "click disabled list " << id;
            QTest::mouseClick(list, Qt::LeftButton);
            return;
        }
        switch (Below(8)) {
        case 0:
            did << "mouse: list " << id << " to " << list->itemText(position).toStdString();
            m_window.Choose(id, list->itemText(position));
            break;
        case 1:
            did << "wheel on list " << id;
            TurnWheel(*list, Below(2) == 0 ? 120 : -120);
            break;
        default:
            did << "keys: list " << id << " to position " << position;
            list->setFocus(Qt::TabFocusReason);
            if (position == 0 && Below(2) == 0) {
                QTest::keyClick(list, Qt::Key_Home);
            } else if (position == list->count() - 1 && Below(2) == 0) {
                QTest::keyClick(list, Qt::Key_End);
            }
            while (list->currentIndex() != position) {
                const int before = list->currentIndex();
                QTest::keyClick(list, before < position ? Qt::Key_Down : Qt::Key_Up);
                ASSERT_NE(list->currentIndex(), before) << "list " << id << " did not move";
            }
            break;
        }
    }

    void PickByMouse(int id) {
        auto* list = qobject_cast<QComboBox*>(m_window.Control(id));
        ASSERT_NE(list, nullptr) << id;
        m_window.Choose(id, list->currentText());
    }

    static void TurnWheel(QComboBox& list, int delta) {
        const QPointF at = QRectF(list.rect()).center();
        QWheelEvent wheel(at, list.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&list, &wheel);
    }

    // Typing replaces the text or adds to it; Backspace takes characters off its end.
    void EditCustomSize(std::ostringstream& did) {
        auto* field = qobject_cast<QLineEdit*>(m_window.Control(ControlId::CustomSize));
        ASSERT_NE(field, nullptr);
        if (!field->isEnabled()) {
            did << "click disabled custom size";
            QTest::mouseClick(field, Qt::LeftButton);
            return;
        }
        const std::vector<QString>& texts = HostileTexts();
        const auto pick = static_cast<std::size_t>(Below(static_cast<int>(texts.size())));
        const int how = Below(10);
        if (how < 6) {
            did << "type custom size, hostile text " << pick;
            m_window.TypeCustomSize(texts[pick]);
        } else if (how < 8) {
            did << "add hostile text " << pick << " to the custom size";
            m_window.TypeCustomSize(field->text() + texts[pick]);
        } else {
            const int presses = 1 + Below(4);
            did << presses << " backspaces in the custom size";
            field->setFocus(Qt::TabFocusReason);
            QTest::keyClick(field, Qt::Key_End);
            for (int press = 0; press < presses; ++press) {
                QTest::keyClick(field, Qt::Key_Backspace);
            }
        }
        ++m_done[CustomSize];
    }

    void PressCalculate(std::ostringstream& did) {
        const auto how =
            Below(4) == 0 ? CalculatorDriver::Press::Space : CalculatorDriver::Press::Mouse;
        did << "CALCULATE by " << how;
        m_beforeCalculate = m_window.Read();
        m_window.PressCalculate(how);
        m_calculated = true;
        ++m_done[Calculate];
    }

    std::mt19937 m_random;
    CalculatorDriver m_window;
    Results m_expected; // the result texts until the next CALCULATE
    Results m_beforeCalculate;
    bool m_calculated = false;
    int m_done[KindCount] = {};
};

class RandomUse : public testing::TestWithParam<unsigned> {};

TEST_P(RandomUse, ResultsFollowTheWindowAfterEveryCalculate) {
    // The C library maps a block of 128 KiB or more apart from its heap, but once such a block is
    // freed it raises that threshold to the block's size. A window used before in this process
    // (the field's undo history of a run grows past 800 KiB) would then have this run's large
    // blocks counted in the heap and not in the others'. A fixed threshold keeps every run's
    // heap figure the same measure, whatever ran before it; the resident set still sees them.
    if (kMemoryMeasured) {
        ASSERT_EQ(mallopt(M_MMAP_THRESHOLD, 128 * 1024), 1);
    }
    Session session(GetParam());
    ASSERT_FALSE(HasFailure()) << "the window did not open";
    session.Tour();
    ASSERT_FALSE(HasFailure()) << "on the tour of the lists";
    // The last few actions are enough to replay a failure by hand.
    std::deque<std::string> recent;
    std::optional<Memory> settled;
    std::optional<Memory> end;
    for (int step = 0; step < kActionsPerRun; ++step) {
        recent.push_back("step " + std::to_string(step) + ": " + session.Step());
        if (recent.size() > 10) {
            recent.pop_front();
        }
        std::string trail;
        for (const std::string& action : recent) {
            trail += "\n  " + action;
        }
        ASSERT_FALSE(HasFailure()) << trail;
        session.Check(trail);
        ASSERT_FALSE(HasFailure());
        if (AmongLastBefore(step, kSettledAfter)) {
            settled = Lowest(settled, MemoryInUse());
        }
        if (AmongLastBefore(step, kActionsPerRun)) {
            end = Lowest(end, MemoryInUse());
        }
    }
    ASSERT_TRUE(settled && end);

    for (int kind = 0; kind < KindCount; ++kind) {
        EXPECT_GT(session.Done(static_cast<Kind>(kind)), 0) << "no action of kind " << kind;
    }
    std::printf("lowest of the last %d before action %d: resident %lld KiB, heap %lld KiB (all "
                "threads %lld KiB); before %d: resident %lld KiB, heap %lld KiB (all threads %lld "
                "KiB); growth: resident %lld KiB, heap %lld KiB; %d calculations\n",
                kLowestOfLast, kSettledAfter, settled->residentKiB, settled->heapKiB,
                settled->allThreadsHeapKiB, kActionsPerRun, end->residentKiB, end->heapKiB,
                end->allThreadsHeapKiB, end->residentKiB - settled->residentKiB,
                end->heapKiB - settled->heapKiB, session.Done(Calculate));
    RecordProperty("ResidentKiBAfterFirstThousand", std::to_string(settled->residentKiB));
    RecordProperty("ResidentKiBAtEnd", std::to_string(end->residentKiB));
    RecordProperty("HeapKiBAfterFirstThousand", std::to_string(settled->heapKiB));
    RecordProperty("HeapKiBAtEnd", std::to_string(end->heapKiB));
    if (kMemoryMeasured) {
        EXPECT_LE(end->residentKiB - settled->residentKiB, kResidentGrowthLimitKiB);
        EXPECT_LE(end->heapKiB - settled->heapKiB, kHeapGrowthLimitKiB);
    }
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, RandomUse, testing::Values(7u, 1234u, 99991u, 3141592653u));

} // namespace
