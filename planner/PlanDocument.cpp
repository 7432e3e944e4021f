// SPDX-License-Identifier: MIT
#include "planner/PlanDocument.h"

#include <memory>
#include <utility>
#include <variant>

#include <QFile>

#include "plan/PlanJson.h"
#include "planner/PlanEditCommand.h"

namespace nvr::planner {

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
    recorder.cameras.resize(static_cast<std::size_t>(channels));
    return recorder;
}

void PlanDocument::Edit(const QString& description, const std::function<void(plan::Plan&)>& change,
                        const QString& field) {
    plan::Plan after = m_plan;
    change(after);
    if (after == m_plan) {
        return;
    }
    m_undo.push(
        std::make_unique<PlanEditCommand>(*this, description, m_plan, std::move(after), field)
            .release()); // the stack owns its commands
}

void PlanDocument::Reset(plan::Plan plan, const QString& path) {
    m_undo.clear();
    m_path = path;
    SetPlan(std::move(plan));
    emit FilePathChanged();
    emit ModifiedChanged(false);
}

QStringList PlanDocument::Open(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {tr("Cannot read %1: %2").arg(path, file.errorString())};
    }
    const QByteArray bytes = file.readAll();
    plan::PlanOrErrors read = plan::ReadPlanJson(std::string_view(bytes.data(), bytes.size()));
    if (auto* errors = std::get_if<plan::PlanErrors>(&read)) {
        QStringList lines;
        for (const plan::PlanError& error : *errors) {
            lines << QString::fromStdString(error.Text());
        }
        return lines;
    }
    Reset(std::get<plan::Plan>(std::move(read)), path);
    return {};
}

SaveOutcome PlanDocument::SaveAs(const QString& path) {
    const std::string json = plan::WritePlanJson(m_plan);
    SaveOutcome outcome = SaveAtomically(path, QByteArray::fromStdString(json));
    if (outcome.Saved()) {
        m_undo.setClean();
        if (path != m_path) {
            m_path = path;
            emit FilePathChanged();
        }
    }
    return outcome;
}

void PlanDocument::SetPlan(plan::Plan plan) {
    m_plan = std::move(plan);
    m_evaluation = Evaluate(m_plan);
    emit PlanChanged();
}

} // namespace nvr::planner
