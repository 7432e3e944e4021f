// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUndoStack>

#include "plan/FileShape.h"
#include "plan/Plan.h"
#include "planner/LoadPlan.h"
#include "planner/PlanEvaluation.h"
#include "planner/SaveFile.h"

namespace nvr::planner {

// The settings of a plan beside its recorders: those every recorder's figures rest on, and its
// network, prices and project, which no recorder's figures rest on.
struct PlanSettings {
    int version = plan::kPlanVersion;
    plan::CapacityRule capacityRule = plan::CapacityRule::DiskMakers;
    std::optional<plan::BitRateModel> model;
    std::optional<plan::Network> network;
    std::optional<plan::Prices> prices;
    std::optional<plan::Project> project;

    bool operator==(const PlanSettings&) const = default;
    // Whether `other` differs in what every recorder's figures rest on.
    bool FiguresDiffer(const PlanSettings& other) const {
        return version != other.version || capacityRule != other.capacityRule ||
               model != other.model;
    }
};

// What one change of the document changed, so that each view redraws that and no more: recorders
// [first, first + removed) were replaced by [first, first + inserted), as many for an edit of
// recorders, fewer or more where recorders were removed or added.
struct PlanChange {
    std::size_t first = 0;
    std::size_t removed = 0;
    std::size_t inserted = 0;
    // The plan's own settings changed: every recorder's figures may have.
    bool settings = false;
    // The one camera of the one recorder the edit changed, when it said so, and the plan-file key
    // it changed, if it named one.
    std::optional<std::size_t> camera;
    QString field;
    // The plan's network, prices or project changed: their figures may have, no recorder's have.
    bool network = false;

    bool Resized() const { return removed != inserted; }
    // Whether the recorder now at `position` may show anything else: its settings, its figures,
    // or, for one after recorders removed or added, its position in the plan.
    bool Touches(std::size_t position) const {
        return settings || (position >= first && (Resized() || position < first + inserted));
    }
};

// The plan being edited: its file, its evaluation kept up to date, the recorder shown, and the
// undo history of every edit. The clean state of the history is the state saved last. Each change
// is said by one Changed notice naming what changed, and only the recorders it changed are
// computed again.
class PlanDocument : public QObject {
    Q_OBJECT

public:
    explicit PlanDocument(QObject* parent = nullptr);

    // One recorder of 8 channels with 8 cameras, as the calculator opens.
    static plan::Plan NewPlan();
    static plan::Recorder NewRecorder(int channels);

    const plan::Plan& Plan() const { return m_plan; }
    const PlanEvaluation& Evaluation() const { return m_evaluation; }
    QUndoStack& UndoStack() { return m_undo; }
    // Empty for a plan never saved.
    const QString& FilePath() const { return m_path; }
    // The plan-file version of the file as last read or written; a plan never saved is of the
    // version this program writes.
    int FileVersion() const { return m_fileVersion; }
    bool IsModified() const { return !m_undo.isClean(); }

    // The recorder the window shows, the one place that says which; it stays at its position when
    // recorders change, within the plan.
    std::size_t CurrentRecorder() const { return m_current; }
    void SetCurrentRecorder(std::size_t recorder);

    // Each applies one edit as a step the user can undo; a change that leaves the plan as it was is
    // no step at all. Consecutive edits naming the same `field` make one step.
    // An edit of one recorder; `camera` names the one camera it changes, if it changes one.
    void EditRecorder(std::size_t recorder, const QString& description,
                      const std::function<void(plan::Recorder&)>& change, const QString& field = {},
                      std::optional<std::size_t> camera = std::nullopt);
    void InsertRecorder(const QString& description, std::size_t position, plan::Recorder recorder);
    void RemoveRecorder(const QString& description, std::size_t position);
    // Any edit of the plan, its settings among them. It copies and compares the whole plan, but
    // the step it leaves holds only what changed.
    void Edit(const QString& description, const std::function<void(plan::Plan&)>& change,
              const QString& field = {});

    // Starts over on a new plan, forgetting the history.
    void Reset(plan::Plan plan, const QString& path);
    // Starts over on a plan file read and evaluated already, forgetting the history; the file's
    // faults, when it holds no plan to edit, change nothing.
    void Adopt(LoadedPlan loaded, const QString& path);
    // Reads a plan file. A plan with faults of its values opens, as a plan being edited has them;
    // a file that holds no plan this program could have written changes nothing, and its faults
    // are returned, one line each.
    QStringList Open(const QString& path);
    // Writes the plan file, in the shape of the file it was read from; on success the document is
    // clean and named after `path`.
    SaveOutcome SaveAs(const QString& path);
    // Whether the file was written by someone else since this document read or wrote it last:
    // its contents differ from those. False for a plan never saved and a file no longer there.
    bool ChangedOnDisk() const;

    // Puts `recorders` in the place of recorders [first, first + count), and `settings` in place of
    // the plan's when given, without a history step: for the undo commands.
    void Replace(std::size_t first, std::size_t count, const std::vector<plan::Recorder>& recorders,
                 const std::optional<PlanSettings>& settings, std::optional<std::size_t> camera,
                 const QString& field);

    // Recorders computed since the document was made: what edits cost, for tests and benchmarks.
    std::size_t RecordersComputed() const { return m_computed; }

signals:
    void Changed(const nvr::planner::PlanChange& change);
    void CurrentRecorderChanged(std::size_t recorder);
    void FilePathChanged();
    void ModifiedChanged(bool modified);

private:
    void Push(const QString& description, std::size_t first, std::vector<plan::Recorder> before,
              std::vector<plan::Recorder> after, std::optional<PlanSettings> settingsBefore,
              std::optional<PlanSettings> settingsAfter, const QString& field,
              std::optional<std::size_t> camera);
    void KeepCurrentInPlan();
    // Takes over a plan whose evaluation is `evaluation`, forgetting the history.
    void StartOver(plan::Plan plan, PlanEvaluation evaluation, const QString& path);

    plan::Plan m_plan;
    PlanEvaluation m_evaluation;
    std::size_t m_current = 0;
    std::size_t m_computed = 0;
    QUndoStack m_undo;
    QString m_path;
    int m_fileVersion = plan::kPlanVersion;
    // The file as last read or written: its shape, stamp and contents.
    plan::FileShape m_shape;
    std::optional<plan::FileStamp> m_stamp;
    std::string m_bytes;
};

PlanSettings SettingsOf(const plan::Plan& plan);

} // namespace nvr::planner
