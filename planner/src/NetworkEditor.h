// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include <QString>
#include <QWidget>

#include "FormRows.h"
#include "plan/Plan.h"

class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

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
    // Parts of the network's box: the overhead and utilisation limit; the list of links and its
    // buttons; the chosen link's form, with a switch's own fields and the cameras behind it.
    void BuildNetworkLimits(QWidget* box, QVBoxLayout* boxLayout);
    void BuildLinkList(QWidget* box, QVBoxLayout* boxLayout);
    void AddLink(bool isSwitch);
    void BuildLinkForm(QWidget* box, QVBoxLayout* boxLayout);
    void BuildSwitch(QFormLayout* form);
    void BuildGroups(QFormLayout* form);
    void BuildGroupForm(QFormLayout* form);
    void BuildViewing();
    // Parts of the viewing box: the list of viewers and its buttons; who views what, from where;
    // the stream they watch and the bit rates they take.
    void BuildViewingList(QWidget* box, QVBoxLayout* boxLayout);
    void BuildViewers(QFormLayout* form);
    void BuildViewersLoad(QFormLayout* form);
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
    FaultedField<QDoubleSpinBox> m_cameraPrice;
    FaultedField<QDoubleSpinBox> m_recorderPrice;
    FaultedField<QDoubleSpinBox> m_diskPrice;
    FaultedField<QDoubleSpinBox> m_switchPrice;

    FaultedField<QDoubleSpinBox> m_overhead;
    FaultedField<QDoubleSpinBox> m_utilisation;

    QListWidget* m_links = nullptr;
    QPushButton* m_removeLink = nullptr;
    QWidget* m_linkForm = nullptr;
    FaultedField<QLineEdit> m_linkName;
    FaultedField<QComboBox> m_capacity;
    FaultedField<QComboBox> m_behind;
    QWidget* m_switchForm = nullptr;
    FaultedField<QDoubleSpinBox> m_poeBudget;
    FaultedField<QComboBox> m_poeStandard;
    FaultedField<QDoubleSpinBox> m_ownPrice;

    QListWidget* m_groups = nullptr;
    QPushButton* m_removeGroup = nullptr;
    QWidget* m_groupForm = nullptr;
    FaultedField<QComboBox> m_groupRecorder;
    FaultedField<QLineEdit> m_groupCameras;
    FaultedField<QSpinBox> m_poeClass;
    FaultedField<QDoubleSpinBox> m_poeWatts;

    QListWidget* m_viewings = nullptr;
    QPushButton* m_removeViewing = nullptr;
    QWidget* m_viewingForm = nullptr;
    QLineEdit* m_viewingName = nullptr;
    FaultedField<QComboBox> m_viewingAt;
    FaultedField<QComboBox> m_viewingRecorder;
    FaultedField<QSpinBox> m_viewers;
    FaultedField<QSpinBox> m_camerasWatched;
    QComboBox* m_stream = nullptr;
    FaultedField<QDoubleSpinBox> m_playback;
    FaultedField<QDoubleSpinBox> m_remote;
};

} // namespace nvr::planner
