// SPDX-License-Identifier: MIT
#include "planner/PlanDocument.h"

#include <memory>
#include <utility>
#include <variant>

#include <QFile>

#include "plan/PlanJson.h"
#include "planner/PlanEditCommand.h"
#include "planner/ReadFile.h"

namespace nvr::planner {

// Holds the plan being edited and recomputes its evaluation on every change; edits go through a
// QUndoStack of whole-plan snapshots. Edit copies the plan, applies the change and pushes a
// command; the command calls SetPlan, which re-evaluates and emits PlanChanged. Open, Reset and
// SaveAs keep the file's path, version, shape, stamp and bytes, which ChangedOnDisk compares
// against. The stack's clean state drives ModifiedChanged.
PlanDocument::PlanDocument(QObject* parent) : QObject(parent) {
    m_plan = NewPlan();
    m_evaluation = Evaluate(m_plan);
    connect(&m_undo, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit ModifiedChanged(!clean); });
}

plan::Plan PlanDocument::NewPlan() {
    plan::Plan plan;
    plan.recorders.push_back(NewRecorder(8));
    return plan;
}

plan::Recorder PlanDocument::NewRecorder(int channels) {
    plan::Recorder recorder;
    recorder.channels = channels;
    // One default camera per channel.
    recorder.cameras.resize(static_cast<std::size_t>(channels));
    return recorder;
}

void PlanDocument::Edit(const QString& description, const std::function<void(plan::Plan&)>& change,
                        const QString& field) {
    plan::Plan after = m_plan;
    change(after);
    // A change that leaves the plan equal pushes nothing, so the document does not turn modified.
    if (after == m_plan) {
        return;
    }
    m_undo.push(
        std::make_unique<PlanEditCommand>(*this, description, m_plan, std::move(after), field)
            .release()); // the stack owns its commands
}

void PlanDocument::Reset(plan::Plan plan, const QString& path) {
    // Clearing the history leaves it clean; ModifiedChanged(false) is still emitted below for
    // listeners.
    m_undo.clear();
    m_path = path;
    m_fileVersion = plan.version;
    // Forgets the last file's shape, stamp and bytes; Open sets them again after Reset.
    m_shape = {};
    m_stamp.reset();
    m_bytes.clear();
    SetPlan(std::move(plan));
    emit FilePathChanged();
    emit ModifiedChanged(false);
}

QStringList PlanDocument::Open(const QString& path) {
    std::string bytes;
    FileStamp stamp;
    if (const std::string reason =
            ReadRegularFile(QFile::encodeName(path).toStdString(), bytes, &stamp);
        !reason.empty()) {
        return {tr("Cannot read %1: %2").arg(path, QString::fromLocal8Bit(reason.c_str()))};
    }
    plan::PlanFile file = plan::ReadPlanFile(bytes);
    // A file that cannot be edited leaves the document as it was and returns each fault as one
    // line.
    if (!file.CanBeEdited()) {
        QStringList lines;
        for (const plan::PlanError& error : file.AllFaults()) {
            lines << QString::fromStdString(error.Text());
        }
        return lines;
    }
    // Reset clears the shape, stamp and bytes, so they are set only after it.
    Reset(std::move(*file.plan), path);
    m_shape = std::move(file.shape);
    m_stamp = stamp;
    m_bytes = std::move(bytes);
    return {};
}

SaveOutcome PlanDocument::SaveAs(const QString& path) {
    // Saved under another name too, the plan keeps the shape of the file it was read from.
    std::string json = plan::WritePlanJson(m_plan, m_shape);
    SaveOutcome outcome = SaveFile(path, QByteArray::fromStdString(json));
    if (outcome.Saved()) {
        // The file now holds the version this program writes.
        m_fileVersion = plan::kPlanVersion;
        m_undo.setClean();
        // m_bytes keeps exactly what was written, for ChangedOnDisk to compare against.
        m_stamp = StampOf(QFile::encodeName(path).toStdString());
        m_bytes = std::move(json);
        if (path != m_path) {
            m_path = path;
            emit FilePathChanged();
        }
    }
    return outcome;
}

bool PlanDocument::ChangedOnDisk() const {
    if (m_path.isEmpty()) {
        return false;
    }
    const std::string path = QFile::encodeName(m_path).toStdString();
    const std::optional<FileStamp> now = StampOf(path);
    // No file, or an unchanged stamp, counts as unchanged. With a new stamp, a failed read counts
    // as changed, and so does any difference in the bytes.
    if (!now || now == m_stamp) {
        return false;
    }
    // Written again, or copied over, with the same contents: nothing of anyone's is lost.
    std::string bytes;
    return !ReadRegularFile(path, bytes).empty() || bytes != m_bytes;
}

// Every plan change, undo and redo included, re-evaluates before PlanChanged is emitted.
void PlanDocument::SetPlan(plan::Plan plan) {
    m_plan = std::move(plan);
    m_evaluation = Evaluate(m_plan);
    emit PlanChanged();
}

} // namespace nvr::planner
