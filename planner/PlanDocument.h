// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUndoStack>

#include "plan/FileShape.h"
#include "plan/Plan.h"
#include "planner/PlanEvaluation.h"
#include "planner/ReadFile.h"
#include "planner/SaveFile.h"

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
    // The plan-file version of the file as last read or written; a plan never saved is of the
    // version this program writes.
    int FileVersion() const { return m_fileVersion; }
    bool IsModified() const { return !m_undo.isClean(); }

    // Applies one edit as a step the user can undo; a change that leaves the plan as it was is no
    // step at all. Consecutive edits naming the same `field` make one step.
    void Edit(const QString& description, const std::function<void(plan::Plan&)>& change,
              const QString& field = {});

    // Starts over on a new plan, forgetting the history.
    void Reset(plan::Plan plan, const QString& path);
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
    int m_fileVersion = plan::kPlanVersion;
    // The file as last read or written: its shape, stamp and contents.
    plan::FileShape m_shape;
    std::optional<FileStamp> m_stamp;
    std::string m_bytes;
};

} // namespace nvr::planner
