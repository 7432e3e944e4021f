// SPDX-License-Identifier: MIT
#include "planner/PlanDocument.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include <QFile>
#include <QThreadPool>

#include "plan/PlanJson.h"
#include "plan/RegularFile.h"
#include "planner/PlanEditCommand.h"

namespace nvr::planner {

namespace {

// Puts `inserted` empty values in the place of [first, first + count) of `list`.
template <typename T>
void Splice(std::vector<T>& list, std::size_t first, std::size_t count, std::size_t inserted) {
    // Builds an iterator at index i; the cast to ptrdiff_t keeps the size_t index from wrapping.
    const auto at = [&list](std::size_t i) {
        return list.begin() + static_cast<std::ptrdiff_t>(i);
    };
    // The end is clamped to the list's size. For example, with a list of 5, first 3 and count 4,
    // this erases [3, 5) and then inserts `inserted` empty values at 3.
    list.erase(at(first), at(std::min(first + count, list.size())));
    list.insert(at(first), inserted, T{});
}

// What a document lets go of when it starts over on another plan.
struct Leftovers {
    // All four leftovers are moved in as whole objects, so the pool thread frees them together.
    plan::Plan plan;
    PlanEvaluation evaluation;
    plan::FileShape shape;
    std::string bytes;
};

// Frees `leftovers` on a thread of the pool: a plan of thousands of recorders, each camera with
// its texts and the keys its file gave, takes longer to free than the window may go unanswered.
void FreeBeside(Leftovers leftovers) {
    // Held once, by the task alone (the pool takes the task as a copyable function).
    QThreadPool::globalInstance()->start(
        [held = std::make_shared<Leftovers>(std::move(leftovers))]() mutable { held.reset(); });
}

} // namespace

// The document starts on a fresh one-recorder plan that is already evaluated, and m_computed
// starts at the number of recorders just computed. The undo stack's clean state drives
// ModifiedChanged, so saving or undoing back to the save point clears the modified flag.
PlanDocument::PlanDocument(QObject* parent) : QObject(parent) {
    m_plan = NewPlan();
    m_evaluation = Evaluate(m_plan);
    m_computed = m_plan.recorders.size();
    connect(&m_undo, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit ModifiedChanged(!clean); });
}

// Everything in a plan except its recorders. Comparing two of these tells whether an edit touched
// anything plan-wide.
PlanSettings SettingsOf(const plan::Plan& plan) {
    return {plan.version, plan.capacityRule, plan.model, plan.network, plan.prices, plan.project};
}

plan::Plan PlanDocument::NewPlan() {
    plan::Plan plan;
    // A new plan holds one 8-channel recorder, so there is always a current recorder to show.
    plan.recorders.push_back(NewRecorder(8));
    return plan;
}

plan::Recorder PlanDocument::NewRecorder(int channels) {
    plan::Recorder recorder;
    recorder.channels = channels;
    // There is one default camera per channel, so the camera list matches the channel count from
    // the start.
    recorder.cameras.resize(static_cast<std::size_t>(channels));
    return recorder;
}

void PlanDocument::SetCurrentRecorder(std::size_t recorder) {
    // An out-of-range index or the same index changes nothing, so the signal fires only on a real
    // move.
    if (recorder >= m_plan.recorders.size() || recorder == m_current) {
        return;
    }
    m_current = recorder;
    emit CurrentRecorderChanged(m_current);
}

void PlanDocument::KeepCurrentInPlan() {
    const std::size_t count = m_plan.recorders.size();
    // After recorders are removed, the current index is pulled back to the last one. With no
    // recorders at all, it is left as it is.
    if (count > 0 && m_current >= count) {
        m_current = count - 1;
        emit CurrentRecorderChanged(m_current);
    }
}

void PlanDocument::Push(const QString& description, std::size_t first,
                        std::vector<plan::Recorder> before, std::vector<plan::Recorder> after,
                        std::optional<PlanSettings> settingsBefore,
                        std::optional<PlanSettings> settingsAfter, const QString& field,
                        std::optional<std::size_t> camera) {
    // An edit that changes nothing is not pushed, so it neither adds an undo step nor marks the
    // document modified.
    if (before == after && settingsBefore == settingsAfter) {
        return;
    }
    PlanEditCommand::Step step{first,
                               std::move(before),
                               std::move(after),
                               std::move(settingsBefore),
                               std::move(settingsAfter),
                               camera};
    // QUndoStack::push runs the command's redo at once, which applies the step through Replace.
    // Every edit therefore reaches m_plan only by this path.
    m_undo.push(std::make_unique<PlanEditCommand>(*this, description, std::move(step), field)
                    .release()); // the stack owns its commands
}

void PlanDocument::EditRecorder(std::size_t recorder, const QString& description,
                                const std::function<void(plan::Recorder&)>& change,
                                const QString& field, std::optional<std::size_t> camera) {
    if (recorder >= m_plan.recorders.size()) {
        return;
    }
    // The change works on a copy, so m_plan stays untouched until the pushed command applies it.
    plan::Recorder after = m_plan.recorders[recorder];
    change(after);
    Push(description, recorder, {m_plan.recorders[recorder]}, {std::move(after)}, std::nullopt,
         std::nullopt, field, camera);
}

void PlanDocument::InsertRecorder(const QString& description, std::size_t position,
                                  plan::Recorder recorder) {
    // A position past the end is clamped to the end, which turns the insert into an append.
    position = std::min(position, m_plan.recorders.size());
    Push(description, position, {}, {std::move(recorder)}, std::nullopt, std::nullopt, {},
         std::nullopt);
}

void PlanDocument::RemoveRecorder(const QString& description, std::size_t position) {
    // An out-of-range position is ignored, so nothing is pushed.
    if (position >= m_plan.recorders.size()) {
        return;
    }
    Push(description, position, {m_plan.recorders[position]}, {}, std::nullopt, std::nullopt, {},
         std::nullopt);
}

void PlanDocument::Edit(const QString& description, const std::function<void(plan::Plan&)>& change,
                        const QString& field) {
    plan::Plan after = m_plan;
    change(after);
    // The step keeps the recorders between those the edit left alone at either end.
    const std::vector<plan::Recorder>& old = m_plan.recorders;
    std::vector<plan::Recorder>& now = after.recorders;
    std::size_t first = 0;
    // The two scans trim the recorders that are equal at either end. With old [A,B,C,D] and new
    // [A,X,D], first becomes 1, oldEnd 3 and nowEnd 2, so the step swaps [B,C] at position 1 for
    // [X].
    while (first < old.size() && first < now.size() && old[first] == now[first]) {
        ++first;
    }
    std::size_t oldEnd = old.size();
    std::size_t nowEnd = now.size();
    // Bounding both ends by first keeps the scans from overlapping. With old [A,A] and new [A],
    // first is 1 and the back scan stops at once, giving before [A] and an empty replacement.
    while (oldEnd > first && nowEnd > first && old[oldEnd - 1] == now[nowEnd - 1]) {
        --oldEnd;
        --nowEnd;
    }
    std::optional<PlanSettings> settingsBefore;
    std::optional<PlanSettings> settingsAfter;
    // Settings are stored only when they differ. Otherwise both stay empty and Replace leaves the
    // plan-wide values alone.
    if (SettingsOf(after) != SettingsOf(m_plan)) {
        settingsBefore = SettingsOf(m_plan);
        settingsAfter = SettingsOf(after);
    }
    const auto at = [](std::vector<plan::Recorder>& list, std::size_t i) {
        return list.begin() + static_cast<std::ptrdiff_t>(i);
    };
    std::vector<plan::Recorder> before(old.begin() + static_cast<std::ptrdiff_t>(first),
                                       old.begin() + static_cast<std::ptrdiff_t>(oldEnd));
    // The new recorders are moved out of `after`, which is thrown away once the step is built.
    std::vector<plan::Recorder> replaced(std::make_move_iterator(at(now, first)),
                                         std::make_move_iterator(at(now, nowEnd)));
    Push(description, first, std::move(before), std::move(replaced), std::move(settingsBefore),
         std::move(settingsAfter), field, std::nullopt);
}

void PlanDocument::Replace(std::size_t first, std::size_t count,
                           const std::vector<plan::Recorder>& recorders,
                           const std::optional<PlanSettings>& settings,
                           std::optional<std::size_t> camera, const QString& field) {
    auto& list = m_plan.recorders;
    const auto at = [](auto& vector, std::size_t i) {
        return vector.begin() + static_cast<std::ptrdiff_t>(i);
    };
    // The first `kept` places are overwritten in place; any surplus old ones are erased and any
    // extra new ones inserted after them. With count 3 and one recorder, one place is overwritten
    // and two are erased. With count 0 and two recorders, both are inserted.
    const std::size_t kept = std::min(count, recorders.size());
    std::copy(recorders.begin(), at(recorders, kept), at(list, first));
    list.erase(at(list, first + kept), at(list, first + count));
    list.insert(at(list, first + kept), at(recorders, kept), recorders.end());
    // The evaluation's lists follow the recorders' places; the new places are evaluated below.
    Splice(m_evaluation.recorderErrors, first, count, recorders.size());
    Splice(m_evaluation.recorders, first, count, recorders.size());

    PlanChange change{first, count, recorders.size(), false, camera, field};
    // Plan-wide values are applied only when they differ from the current ones. change.settings
    // records whether the figures are affected, and change.network whether the network, prices or
    // project moved.
    if (settings && *settings != SettingsOf(m_plan)) {
        const PlanSettings now = SettingsOf(m_plan);
        change.settings = settings->FiguresDiffer(now);
        change.network = settings->network != now.network || settings->prices != now.prices ||
                         settings->project != now.project;
        m_plan.version = settings->version;
        m_plan.capacityRule = settings->capacityRule;
        m_plan.model = settings->model;
        m_plan.network = settings->network;
        m_plan.prices = settings->prices;
        m_plan.project = settings->project;
    }
    // A recorder's figures rest on its position too: those after recorders added or removed are
    // evaluated again with theirs.
    const std::size_t end =
        change.settings || change.Resized() ? list.size() : first + recorders.size();
    // m_computed keeps a running count of recorder computations across all edits.
    m_computed += EvaluateAgain(m_evaluation, m_plan, change.settings ? 0 : first, end);
    // The current index is made valid before Changed is emitted, so listeners never see it past
    // the end.
    KeepCurrentInPlan();
    emit Changed(change);
}

void PlanDocument::Reset(plan::Plan plan, const QString& path) {
    // The whole of the new plan is evaluated before the document lets go of the old one.
    PlanEvaluation evaluation = Evaluate(plan);
    StartOver(std::move(plan), std::move(evaluation), path);
}

void PlanDocument::StartOver(plan::Plan plan, PlanEvaluation evaluation, const QString& path) {
    // The undo history is cleared first, because its steps hold indices and snapshots of the old
    // plan.
    m_undo.clear();
    m_path = path;
    m_fileVersion = plan.version;
    m_stamp.reset();
    const std::size_t old = m_plan.recorders.size();
    // Each old member is swapped for its new value, and the old values go to a pool thread to be
    // freed. The shape and bytes are emptied here; Adopt fills them in afterwards.
    FreeBeside(Leftovers{std::exchange(m_plan, std::move(plan)),
                         std::exchange(m_evaluation, std::move(evaluation)),
                         std::exchange(m_shape, {}), std::exchange(m_bytes, {})});
    m_computed += m_plan.recorders.size();
    if (m_current != 0) {
        m_current = 0;
        emit CurrentRecorderChanged(0);
    }
    // Listeners are told that all `old` recorders at 0 were replaced by the new count, with the
    // flag set to true, followed by the path and a modified flag of false.
    emit Changed(PlanChange{0, old, m_plan.recorders.size(), true, std::nullopt, {}});
    emit FilePathChanged();
    emit ModifiedChanged(false);
}

// A load with faults leaves the document as it was. On success, the shape, stamp and bytes are set
// after StartOver, because StartOver empties them.
void PlanDocument::Adopt(LoadedPlan loaded, const QString& path) {
    if (!loaded.faults.isEmpty()) {
        return;
    }
    StartOver(std::move(loaded.plan), std::move(loaded.evaluation), path);
    m_shape = std::move(loaded.shape);
    m_stamp = loaded.stamp;
    m_bytes = std::move(loaded.bytes);
}

// Returns the load's faults. When there are any, Adopt ignores the load and the open plan stays.
QStringList PlanDocument::Open(const QString& path) {
    LoadProgress progress;
    std::optional<LoadedPlan> loaded = LoadPlan(path, progress);
    QStringList faults = loaded->faults;
    Adopt(std::move(*loaded), path);
    return faults;
}

SaveOutcome PlanDocument::SaveAs(const QString& path) {
    // Saved under another name too, the plan keeps the shape of the file it was read from.
    std::string json = plan::WritePlanJson(m_plan, m_shape);
    SaveOutcome outcome = SaveFile(path, QByteArray::fromStdString(json));
    // Only a successful save moves the file version to the current one, marks the history clean
    // and records the new stamp and bytes, which ChangedOnDisk compares against later.
    if (outcome.Saved()) {
        m_fileVersion = plan::kPlanVersion;
        m_undo.setClean();
        m_stamp = plan::StampOf(QFile::encodeName(path).toStdString());
        m_bytes = std::move(json);
        // FilePathChanged fires only when the path actually changes, not on a save to the same
        // file.
        if (path != m_path) {
            m_path = path;
            emit FilePathChanged();
        }
    }
    return outcome;
}

bool PlanDocument::ChangedOnDisk() const {
    // A document never saved or opened has no file that could have changed.
    if (m_path.isEmpty()) {
        return false;
    }
    const std::string path = QFile::encodeName(m_path).toStdString();
    const std::optional<plan::FileStamp> now = plan::StampOf(path);
    // A missing stamp, or one equal to the recorded stamp, counts as unchanged.
    if (!now || now == m_stamp) {
        return false;
    }
    // Written again, or copied over, with the same contents: nothing of anyone's is lost.
    const plan::FileContents contents = plan::ReadRegularFile(path);
    // A file that cannot be read counts as changed. Otherwise it is changed only when its bytes
    // differ from those last read or saved.
    return !contents.text || *contents.text != m_bytes;
}

} // namespace nvr::planner
