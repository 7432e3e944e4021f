// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include <QString>
#include <QWidget>

#include "plan/Plan.h"

class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace nvr::window {
class StaticText;
}

namespace nvr::planner {

class PlanDocument;

// The plan's network, prices and project: who the plan is for; unit prices in a named currency;
// the protocol overhead and utilisation limit; the uplinks and switches, each with its capacity
// and the link it feeds, a switch with its PoE budget, port standard, price and the cameras behind
// it; and the people viewing recorders from behind a link. Each edit is a step of the plan's
// history (typing into one field is one step), and each fault is said beside its field, a link
// over its limit and a switch over its power among them.
class NetworkEditor : public QWidget {
    Q_OBJECT

public:
    explicit NetworkEditor(PlanDocument& document, QWidget* parent = nullptr);
    ~NetworkEditor() override;

    void FocusFirstField();

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildProject();
    void BuildPrices();
    void BuildLinks();
    void BuildGroups(QFormLayout* form);
    void BuildViewing();
    void Refresh();
    void RefreshLinks();
    void RefreshGroups();
    void RefreshViewing();
    void RefreshFaults();

    // Puts one change of the plan's network, prices or project into the document; `field` merges
    // consecutive edits of one field (typing) into one step.
    void EditPlan(const QString& description, const std::function<void(plan::Plan&)>& change,
                  const QString& field = {});
    void EditNetwork(const QString& description, const std::function<void(plan::Network&)>& change,
                     const QString& field = {});
    // The chosen link, switch's camera group or viewing entry.
    void EditLink(const QString& description, const std::function<void(plan::NetworkLink&)>& change,
                  const char* key = nullptr);
    void EditGroup(const QString& description,
                   const std::function<void(plan::CameraGroup&)>& change,
                   const char* key = nullptr);
    void EditViewing(const QString& description, const std::function<void(plan::Viewing&)>& change,
                     const char* key = nullptr);
    // The plan-file field of the chosen link's `key`, as its faults name it.
    QString LinkField(const char* key) const;
    QString GroupField(const char* key) const;
    QString ViewingField(const char* key) const;
    // The chosen switch's position among the switches; none for an uplink or no link.
    std::optional<std::size_t> ChosenSwitch() const;
    void CommitCapacity();
    void CommitCameraNumbers();

    PlanDocument& m_document;
    // Rows chosen in the lists: links (the uplinks, then the switches), the chosen switch's camera
    // groups, the viewing entries; -1 for none.
    int m_link = -1;
    int m_group = -1;
    int m_viewing = -1;
    // What was typed into the capacity or camera numbers that is neither, until it is corrected.
    QString m_capacityTypo;
    QString m_camerasTypo;

    QLineEdit* m_projectName = nullptr;
    QLineEdit* m_customer = nullptr;
    QLineEdit* m_installer = nullptr;

    QLineEdit* m_currency = nullptr;
    QDoubleSpinBox* m_cameraPrice = nullptr;
    nvr::window::StaticText* m_cameraPriceFault = nullptr;
    QDoubleSpinBox* m_recorderPrice = nullptr;
    nvr::window::StaticText* m_recorderPriceFault = nullptr;
    QDoubleSpinBox* m_diskPrice = nullptr;
    nvr::window::StaticText* m_diskPriceFault = nullptr;
    QDoubleSpinBox* m_switchPrice = nullptr;
    nvr::window::StaticText* m_switchPriceFault = nullptr;

    QDoubleSpinBox* m_overhead = nullptr;
    nvr::window::StaticText* m_overheadFault = nullptr;
    QDoubleSpinBox* m_utilisation = nullptr;
    nvr::window::StaticText* m_utilisationFault = nullptr;

    QListWidget* m_links = nullptr;
    QPushButton* m_removeLink = nullptr;
    QWidget* m_linkForm = nullptr;
    QLineEdit* m_linkName = nullptr;
    nvr::window::StaticText* m_linkNameFault = nullptr;
    QComboBox* m_capacity = nullptr;
    nvr::window::StaticText* m_capacityFault = nullptr;
    QComboBox* m_behind = nullptr;
    nvr::window::StaticText* m_behindFault = nullptr;
    QWidget* m_switchForm = nullptr;
    QDoubleSpinBox* m_poeBudget = nullptr;
    nvr::window::StaticText* m_poeBudgetFault = nullptr;
    QComboBox* m_poeStandard = nullptr;
    nvr::window::StaticText* m_poeStandardFault = nullptr;
    QDoubleSpinBox* m_ownPrice = nullptr;
    nvr::window::StaticText* m_ownPriceFault = nullptr;

    QListWidget* m_groups = nullptr;
    QPushButton* m_removeGroup = nullptr;
    QWidget* m_groupForm = nullptr;
    QComboBox* m_groupRecorder = nullptr;
    nvr::window::StaticText* m_groupRecorderFault = nullptr;
    QLineEdit* m_groupCameras = nullptr;
    nvr::window::StaticText* m_groupCamerasFault = nullptr;
    QSpinBox* m_poeClass = nullptr;
    nvr::window::StaticText* m_poeClassFault = nullptr;
    QDoubleSpinBox* m_poeWatts = nullptr;
    nvr::window::StaticText* m_poeWattsFault = nullptr;

    QListWidget* m_viewings = nullptr;
    QPushButton* m_removeViewing = nullptr;
    QWidget* m_viewingForm = nullptr;
    QLineEdit* m_viewingName = nullptr;
    QComboBox* m_viewingAt = nullptr;
    nvr::window::StaticText* m_viewingAtFault = nullptr;
    QComboBox* m_viewingRecorder = nullptr;
    nvr::window::StaticText* m_viewingRecorderFault = nullptr;
    QSpinBox* m_viewers = nullptr;
    nvr::window::StaticText* m_viewersFault = nullptr;
    QSpinBox* m_camerasWatched = nullptr;
    nvr::window::StaticText* m_camerasWatchedFault = nullptr;
    QComboBox* m_stream = nullptr;
    QDoubleSpinBox* m_playback = nullptr;
    nvr::window::StaticText* m_playbackFault = nullptr;
    QDoubleSpinBox* m_remote = nullptr;
    nvr::window::StaticText* m_remoteFault = nullptr;
};

} // namespace nvr::planner
