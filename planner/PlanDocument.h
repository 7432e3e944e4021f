// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUndoStack>

#include "plan/Plan.h"
#include "planner/AtomicSave.h"
#include "planner/PlanEvaluation.h"

namespace nvr::planner {

// The plan being edited: its file, its evaluation kept up to date, and the undo history of every
// edit. The clean state of the history is the state saved last.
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
    bool IsModified() const { return !m_undo.isClean(); }

    // Applies one edit as a step the user can undo; a change that leaves the plan as it was is no
    // step at all. Consecutive edits naming the same `field` make one step.
    void Edit(const QString& description, const std::function<void(plan::Plan&)>& change,
              const QString& field = {});

    // Starts over on a new plan, forgetting the history.
    void Reset(plan::Plan plan, const QString& path);
    // Reads a plan file; on any fault nothing changes and the faults are returned, one line each.
    QStringList Open(const QString& path);
    // Writes the plan file; on success the document is clean and named after `path`.
    SaveOutcome SaveAs(const QString& path);

    // Sets the plan without a history step: for the undo commands.
    void SetPlan(plan::Plan plan);

signals:
    void PlanChanged();
    void FilePathChanged();
    void ModifiedChanged(bool modified);

private:
    plan::Plan m_plan;
    PlanEvaluation m_evaluation;
    QUndoStack m_undo;
    QString m_path;
};

} // namespace nvr::planner
