// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QGroupBox>
#include <QString>

#include "FormRows.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace nvr::plan {
struct Camera;
struct Stream;
} // namespace nvr::plan

namespace nvr::planner {

class CameraTableModel;
class PlanDocument;

// The settings of the camera table's current camera beyond its row: where each of its streams
// takes its bit rate from and what decides it, how it records (hours, motion, a weekly schedule),
// its second stream, and saving it as a preset. Each fault is shown in words beside its field.
// An edit sets every selected camera when the current one is among them, as one step to undo.
class CameraDetails : public QGroupBox {
    Q_OBJECT

public:
    CameraDetails(PlanDocument& document, CameraTableModel& model, QTableView& table,
                  QWidget* parent = nullptr);

    // Shows the current camera as the plan has it now.
    void Refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    // One field of the panel: its label, the field itself, its fault beside it, and the
    // plan-file key of the setting, whose faults it shows.
    struct Field {
        QLabel* label = nullptr;
        FaultedField<QWidget> input;
        std::string key;
    };
    // The fields of one stream, the main one or the second: `prefix` places their keys.
    struct StreamFields {
        std::string prefix;
        QComboBox* source = nullptr;
        QDoubleSpinBox* bitRate = nullptr;
        QDoubleSpinBox* peakBitRate = nullptr;
        QComboBox* resolution = nullptr;
        QComboBox* codec = nullptr;
        QComboBox* scene = nullptr;
        QComboBox* quality = nullptr;
        QComboBox* frameRate = nullptr;
    };

    Field& AddField(QFormLayout* form, const QString& label, QWidget* widget, std::string key);
    QComboBox* AddList(QFormLayout* form, const QString& label, const QString& name,
                       std::string key);
    QDoubleSpinBox* AddNumber(QFormLayout* form, const QString& label, const QString& name,
                              std::string key, double minimum, double maximum, double step);
    void BuildStream(QFormLayout* form, StreamFields& fields, const QString& namePrefix);
    void ConnectStream(StreamFields& fields);
    void RefreshStream(const StreamFields& fields, const plan::Stream& stream);
    void RefreshFaults();
    void ShowRow(QWidget* widget, bool shown);
    int Row() const;
    const plan::Camera* Current() const;

    // Sets every camera the edit applies to; a non-empty `field` merges consecutive changes.
    void Edit(const QString& what, const std::function<void(plan::Camera&)>& change,
              const QString& field = {});
    // Sets the stream of `fields` in every camera the edit applies to that has it.
    void EditStream(const StreamFields& fields, const QString& what,
                    const std::function<void(plan::Stream&)>& change, const QString& field = {});
    void CommitSchedule();
    void SaveAsPreset();

    PlanDocument& m_document;
    CameraTableModel& m_model;
    QTableView& m_table;
    std::vector<Field> m_fields;
    StreamFields m_main;
    StreamFields m_second;
    QComboBox* m_recording = nullptr;
    QDoubleSpinBox* m_hours = nullptr;
    QDoubleSpinBox* m_activity = nullptr;
    QDoubleSpinBox* m_preRecord = nullptr;
    QDoubleSpinBox* m_postRecord = nullptr;
    QDoubleSpinBox* m_events = nullptr;
    QLineEdit* m_schedule = nullptr;
    QLineEdit* m_modelName = nullptr;
    // What is wrong with the schedule as typed, which the plan never took.
    QString m_scheduleTypedFault;
    QCheckBox* m_hasSecond = nullptr;
    QPushButton* m_savePreset = nullptr;
    nvr::window::StaticText* m_presetSaved = nullptr;
};

} // namespace nvr::planner
