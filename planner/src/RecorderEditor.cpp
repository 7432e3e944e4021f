// SPDX-License-Identifier: MIT
#include "planner/RecorderEditor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "CameraList.h"
#include "FormRows.h"
#include "RecorderFields.h"
#include "RecorderResults.h"
#include "StorageEditor.h"
#include "planner/PlanDocument.h"

namespace nvr::planner {

// Builds the layout and its children, connects the document's signals, then shows the current
// recorder. The camera columns are fitted here and again whenever the current recorder changes,
// but not after every edit.
RecorderEditor::RecorderEditor(PlanDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document) {
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    // Settings of the recorder beside its results, then its cameras across the whole width.
    auto* upper = new QHBoxLayout;
    auto* settings = new QVBoxLayout;
    upper->addLayout(settings, 1);
    top->addLayout(upper);
    // Made in the Tab order: the recorder's fields, its cameras, its storage, its results.
    m_fields = new RecorderFields(m_document, this);
    settings->addWidget(m_fields);
    m_cameras = new CameraList(m_document, this);
    top->addWidget(m_cameras, 1);
    m_storage = new StorageEditor(m_document, this);
    settings->addWidget(m_storage);
    settings->addStretch(1);
    m_results = new RecorderResults(m_document, this);
    upper->addWidget(m_results, 1);
    // Applied again in changeEvent when the palette changes, so a change of theme reaches the
    // fault labels.
    ColourFaultsIn(this);

    connect(m_cameras, &CameraList::Done, this, &RecorderEditor::Done);
    connect(&m_document, &PlanDocument::Changed, this, &RecorderEditor::OnChanged);
    connect(&m_document, &PlanDocument::CurrentRecorderChanged, this,
            &RecorderEditor::OnCurrentChanged);
    Refresh();
    m_cameras->FitColumns();
}

// The index may be past the end of the plan's recorders; HasRecorder checks it before any child
// uses it.
std::size_t RecorderEditor::Recorder() const {
    return m_document.CurrentRecorder();
}

QTableView& RecorderEditor::Cameras() {
    return m_cameras->Table();
}

void RecorderEditor::AddCamera() {
    m_cameras->AddCamera();
}

void RecorderEditor::RemoveSelectedCameras() {
    m_cameras->RemoveSelectedCameras();
}

void RecorderEditor::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        ColourFaultsIn(this);
    }
}

bool RecorderEditor::HasRecorder() const {
    return Recorder() < m_document.Plan().recorders.size();
}

void RecorderEditor::OnCurrentChanged() {
    Refresh();
    m_cameras->FitColumns();
}

void RecorderEditor::OnChanged(const PlanChange& change) {
    // Only changes that Touches reports for this recorder refresh the view; edits to other
    // recorders leave it as it is.
    if (change.Touches(Recorder())) {
        Refresh();
    }
}

void RecorderEditor::Refresh() {
    // With no recorder at the index the whole editor is disabled and the children are not
    // refreshed, since their Refresh indexes the plan by the current recorder.
    setEnabled(HasRecorder());
    if (!HasRecorder()) {
        return;
    }
    m_fields->Refresh();
    m_cameras->Refresh();
    m_storage->Show(Recorder());
    // Results are refreshed before Verdict, which reads the texts the figures now show.
    m_results->Refresh();
    const QString verdict = Verdict();
    // VerdictChanged is emitted only when the text differs, so a refresh that changes nothing does
    // not say the same verdict twice.
    if (verdict != m_verdict) {
        m_verdict = verdict;
        emit VerdictChanged(verdict);
    }
}

QString RecorderEditor::Verdict() const {
    return HasRecorder() ? m_results->Verdict() : QString();
}

} // namespace nvr::planner
