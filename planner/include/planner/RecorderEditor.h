// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

#include <QString>
#include <QWidget>

class QTableView;

namespace nvr::planner {

class CameraList;
class PlanDocument;
class RecorderFields;
class RecorderResults;
class StorageEditor;
struct PlanChange;

// The settings and results of the document's current recorder: name, channels, cameras, storage,
// retention target and limits, each fault in words beside the field that causes it, and the
// figures, which follow every edit.
class RecorderEditor : public QWidget {
    Q_OBJECT

public:
    explicit RecorderEditor(PlanDocument& document, QWidget* parent = nullptr);

    std::size_t Recorder() const;
    QTableView& Cameras();

    void AddCamera();
    void RemoveSelectedCameras();

    // What a screen reader says of the recorder after a change: its faults and why there are no
    // figures, or its daily volume, how long the disks hold and the retention verdict.
    QString Verdict() const;

signals:
    // The verdict is no longer what it was: a change of the plan changed the figures or faults.
    void VerdictChanged(const QString& verdict);
    // What the user just did, in words for a screen reader to say before the figures that follow:
    // a camera added or removed, cameras selected, a cell's new value.
    void Done(const QString& words);

protected:
    void changeEvent(QEvent* event) override;

private:
    void Refresh();
    void OnChanged(const PlanChange& change);
    void OnCurrentChanged();
    bool HasRecorder() const;

    PlanDocument& m_document;
    RecorderFields* m_fields = nullptr;
    CameraList* m_cameras = nullptr;
    StorageEditor* m_storage = nullptr;
    RecorderResults* m_results = nullptr;
    QString m_verdict;
};

} // namespace nvr::planner
