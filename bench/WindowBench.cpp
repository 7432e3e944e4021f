// SPDX-License-Identifier: MIT
// Benchmarks of the calculator window on the offscreen platform: start-up to the first painted
// frame, against the same window built on plain Qt widgets (the floor), the Calculate command
// with 16 channels counted, and a change of the channel count.

#include "bench/WindowBench.h"

#include <memory>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>

#include <benchmark/benchmark.h>

#include "bench/FirstPaint.h"
#include "bench/FloorWindow.h"
#include "res/Resources.h"
#include "ui/CRPCDlg.h"

using namespace nvr::res;
using namespace nvr::window;

namespace {

const DialogTemplate& Template() {
    return *FindDialogTemplate(kCalculatorDialogId);
}

// Runs what a window's destruction and its paint requests left queued, outside the timing.
void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A calculator window built, initialised and painted once, ready for its handlers.
class ShownDialog {
public:
    ShownDialog() {
        m_dialog.Create();
        m_shown = ShowAndWaitForFirstPaint(*m_dialog.Window());
    }
    bool Shown() const { return m_shown; }
    CRPCDlg& Dialog() { return m_dialog; }
    // The click of a button as the window delivers it: through the message map.
    void Click(int id) { m_dialog.SendCommand(Notification::Clicked, id); }

private:
    CRPCDlg m_dialog;
    bool m_shown = false;
};

// A window and what owns it: the calculator's dialog object, or the floor's QDialog itself.
struct Built {
    std::shared_ptr<void> owner;
    QWidget* window = nullptr;
};

Built BuildDialog() {
    auto dialog = std::make_shared<CRPCDlg>();
    dialog->Create();
    QWidget* window = dialog->Window();
    return {std::move(dialog), window};
}

Built BuildFloor() {
    std::shared_ptr<QDialog> window = BuildFloorWindow(Template());
    QWidget* widget = window.get();
    return {std::move(window), widget};
}

// Times building a window and, with `paint`, showing it up to its first painted frame; each
// window is destroyed outside the timing.
void TimeStartUp(benchmark::State& state, Built (*build)(), bool paint) {
    for (auto _ : state) {
        Built built = build();
        if (paint && !ShowAndWaitForFirstPaint(*built.window)) {
            state.SkipWithError("the window was never painted");
            break;
        }
        state.PauseTiming();
        built.owner.reset();
        Settle();
        state.ResumeTiming();
    }
}

void BM_StartUpDialog(benchmark::State& state) {
    TimeStartUp(state, BuildDialog, true);
}
void BM_StartUpFloor(benchmark::State& state) {
    TimeStartUp(state, BuildFloor, true);
}
// The same without showing: what building the window costs, where our layer does its work.
void BM_CreateDialog(benchmark::State& state) {
    TimeStartUp(state, BuildDialog, false);
}
void BM_CreateFloor(benchmark::State& state) {
    TimeStartUp(state, BuildFloor, false);
}

// Every run changes the texts the window shows (audio on, then off): a control given the text it
// already shows may skip its work, which a user's Calculate after a change never does.
void BM_OnCalculate16Channels(benchmark::State& state) {
    ShownDialog window;
    if (!window.Shown()) {
        state.SkipWithError("the window was never painted");
        return;
    }
    window.Click(ControlId::SixteenChannels);
    window.Click(ControlId::Calculate);
    if (window.Dialog()
            .GetDlgItem(ControlId::DataPerHour + kChannelRowCount - 1)
            ->Text()
            .isEmpty()) {
        state.SkipWithError("Calculate left the 16th channel's result empty");
        return;
    }
    int audio = 1;
    for (auto _ : state) {
        window.Click(ControlId::Calculate);
        state.PauseTiming();
        audio = 1 - audio;
        for (int row = 0; row < kChannelRowCount; ++row) {
            // As ComboBoxCtl::SetSelection does: a selection that raises no notification.
            qobject_cast<QComboBox*>(window.Dialog().ControlWidget(ControlId::AudioList + row))
                ->setCurrentIndex(audio);
        }
        Settle();
        state.ResumeTiming();
    }
}

// From 16 channels to 8 and back, one change a run.
void BM_ChannelCountChange(benchmark::State& state) {
    ShownDialog window;
    if (!window.Shown()) {
        state.SkipWithError("the window was never painted");
        return;
    }
    const WindowCtl& lastRow =
        *window.Dialog().GetDlgItem(ControlId::ResolutionList + kChannelRowCount - 1);
    bool sixteen = false;
    for (auto _ : state) {
        sixteen = !sixteen;
        window.Click(sixteen ? ControlId::SixteenChannels : ControlId::EightChannels);
        state.PauseTiming();
        if (lastRow.IsVisible() != sixteen) {
            state.SkipWithError("the channel count did not change the rows in use");
            break;
        }
        Settle();
        state.ResumeTiming();
    }
}

// Start-up runs are long and few; the median of several repetitions keeps one slow run (a cache
// flushed, another process) from setting the ratio.
void MedianOfRepetitions(benchmark::internal::Benchmark* benchmark) {
    benchmark->UseRealTime()->Repetitions(kMedianRepetitions)->ReportAggregatesOnly(true);
}

} // namespace

void WarmUpWindows() {
    for (int i = 0; i < 3; ++i) {
        ShownDialog window;
        Settle();
        std::unique_ptr<QDialog> floor = BuildFloorWindow(Template());
        ShowAndWaitForFirstPaint(*floor);
        floor.reset();
        Settle();
    }
}

BENCHMARK(BM_StartUpDialog)->Unit(benchmark::kMillisecond)->Apply(MedianOfRepetitions);
BENCHMARK(BM_StartUpFloor)->Unit(benchmark::kMillisecond)->Apply(MedianOfRepetitions);
BENCHMARK(BM_CreateDialog)->Unit(benchmark::kMillisecond)->Apply(MedianOfRepetitions);
BENCHMARK(BM_CreateFloor)->Unit(benchmark::kMillisecond)->Apply(MedianOfRepetitions);
BENCHMARK(BM_OnCalculate16Channels)->Unit(benchmark::kMicrosecond)->Apply(MedianOfRepetitions);
BENCHMARK(BM_ChannelCountChange)->Unit(benchmark::kMicrosecond)->UseRealTime();
