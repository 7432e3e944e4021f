// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include <QAbstractTableModel>
#include <QItemSelectionModel>
#include <QPointer>

namespace nvr::plan {
struct Camera;
}

namespace nvr::planner {

class PlanDocument;
struct PlanChange;

// The cameras of the document's current recorder as a table: their settings, which the user edits,
// and their results. An edit of a row that is part of a selection of several rows sets the same
// value in all of them, as one step of the undo history.
class CameraTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        Name,
        ModelName,
        Recording,
        Resolution,
        Quality,
        FrameRate,
        Audio,
        HoursPerDay,
        MBPerHour,
        GBPerDay,
        AverageMbits,
        Mbits, // the peak, which the network carries
        Source,
        Codec,
        Mode,
        Preset,
        ColumnCount
    };
    // The texts a list offers for a cell, as a QStringList.
    static constexpr int ChoicesRole = Qt::UserRole + 1;
    // Whether the cell's list also takes a text typed into it, as a bool.
    static constexpr int TypedRole = Qt::UserRole + 2;

    explicit CameraTableModel(PlanDocument& document, QObject* parent = nullptr);

    // The selection whose rows an edit applies to.
    void SetSelection(QItemSelectionModel* selection) { m_selection = selection; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Changes camera `row` or, when it is one of several selected rows, every selected camera, as
    // one step of the undo history named after `what`; consecutive changes of one non-empty
    // `field` make one step.
    void EditCameras(int row, const QString& what, const std::function<void(plan::Camera&)>& change,
                     const QString& field = {});

    // The names of the presets a camera may copy: the shipped ones, then the user's.
    static QStringList PresetNames();

private:
    void OnChanged(const PlanChange& change);
    void OnCurrentChanged();
    std::size_t Recorder() const;
    bool HasRecorder() const;
    // Whether `index` is a cell of one of the recorder's cameras, and that camera.
    bool IsCamera(const QModelIndex& index) const;
    const plan::Camera& CameraAt(const QModelIndex& index) const;
    std::vector<std::size_t> RowsToEdit(int row) const;

    // A cell's data, role by role: whether a column holds a figure of the estimate (which the
    // user does not edit), a switch's state, the texts a cell's list offers, the faults of the
    // setting a cell shows, a setting's text as shown or edited, and a figure's text.
    static bool IsFigure(int column);
    static QVariant Switch(const plan::Camera& camera, int column);
    static QVariant Choices(const plan::Camera& camera, int column);
    QVariant Faults(std::size_t row, int column) const;
    static QVariant Setting(const plan::Camera& camera, std::size_t row, int column, bool editing);
    QString Figure(std::size_t row, const plan::Camera& camera, int column) const;

    PlanDocument& m_document;
    int m_rows = 0;
    QPointer<QItemSelectionModel> m_selection;
};

} // namespace nvr::planner
