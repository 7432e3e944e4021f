// SPDX-License-Identifier: MIT
#include "StorageEditor.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "FormRows.h"
#include "Texts.h"
#include "UndoKeysToDocument.h"
#include "WheelNeedsFocus.h"
#include "plan/Capacity.h"
#include "plan/Keys.h"
#include "plan/Layout.h"
#include "plan/Rules.h"
#include "planner/PlanDocument.h"
#include "window/DropDownList.h"
#include "window/StaticText.h"

namespace nvr::planner {

namespace {

// Decimals a field shows of a plan's number: as many as one arrow step needs, so that a step
// never lands between the values the field can show.
int DecimalsOf(const plan::NumberRange& range) {
    int decimals = 0;
    for (double step = range.step; decimals < 3 && std::abs(step - std::round(step)) > 1e-9;
         step *= 10.0) {
        ++decimals;
    }
    return decimals;
}

QSpinBox* MakeCount(const QString& accessibleName, const plan::NumberRange& range,
                    QWidget* parent) {
    auto* field = new QSpinBox(parent);
    field->setAccessibleName(accessibleName);
    field->setRange(static_cast<int>(range.minimum), static_cast<int>(range.maximum));
    field->setSingleStep(static_cast<int>(range.step));
    field->installEventFilter(new UndoKeysToDocument(field));
    return field;
}

QDoubleSpinBox* MakeNumber(const QString& accessibleName, const plan::NumberRange& range,
                           const QString& suffix, QWidget* parent) {
    auto* field = new QDoubleSpinBox(parent);
    field->setAccessibleName(accessibleName);
    field->setDecimals(std::max(DecimalsOf(range), 1));
    field->setRange(range.minimum, range.maximum);
    field->setSingleStep(range.step);
    field->setSuffix(suffix);
    field->installEventFilter(new UndoKeysToDocument(field));
    return field;
}

// A limit the recorder may leave unstated: the value one step below the plan's least (or the
// least itself, where the plan excludes it) is "none". A count field's is whole (a whole least less
// a whole step), so it keeps its value as the field's int.
template <typename Field> void OfferNone(Field* field, double noneValue) {
    field->setMinimum(static_cast<decltype(field->minimum())>(noneValue));
    field->setSpecialValueText(QObject::tr("none"));
}

template <typename Field, typename Value>
void ShowLimit(Field* field, const std::optional<Value>& limit) {
    field->setValue(limit ? *limit : field->minimum());
}

template <typename Field> auto LimitOf(const Field* field) {
    using Value = decltype(field->value());
    return field->value() == field->minimum() ? std::optional<Value>()
                                              : std::optional<Value>(field->value());
}

// A list of disk sizes that takes any size typed; the sizes offered follow the capacity rule.
QComboBox* MakeDiskList(const QString& accessibleName, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setAccessibleName(accessibleName);
    // The size is put into the plan when it is entered: Ctrl+Z then undoes the plan, as
    // everywhere else in the window.
    list->installEventFilter(new UndoKeysToDocument(list));
    return list;
}

void OfferSizes(QComboBox* list, const QStringList& sizes) {
    QStringList offered;
    for (int i = 0; i < list->count(); ++i) {
        offered << list->itemText(i);
    }
    if (offered != sizes) {
        const QString text = list->currentText();
        list->clear();
        list->addItems(sizes);
        list->setCurrentText(text);
    }
}

// Shows `text`, as the entry of the list when it is one, so that the arrows and the wheel step on
// from it.
void SetText(QComboBox* list, const QString& text) {
    if (const int entry = list->findText(text); entry >= 0 && entry != list->currentIndex()) {
        list->setCurrentIndex(entry);
    }
    if (list->currentText() != text) {
        list->setCurrentText(text);
    }
}

} // namespace

StorageEditor::StorageEditor(PlanDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    BuildStorage();
    BuildLimits();
    ColourFaultsIn(this);
    // On a page that scrolls, the wheel turns a field only once the user has chosen it.
    for (QWidget* field : std::initializer_list<QWidget*>{
             m_disk, m_disks, m_layout, m_groups, m_hotSpares, m_reservePercent, m_reserveGB,
             m_retention, m_margin, m_limitCameras, m_limitMbps, m_limitBays, m_limitDisk}) {
        WheelNeedsFocus::InstallOn(field);
    }
}

void StorageEditor::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        ColourFaultsIn(this);
    }
}

void StorageEditor::BuildStorage() {
    auto* storageBox = new QGroupBox(tr("S&torage"), this);
    layout()->addWidget(storageBox);
    auto* storageForm = new QFormLayout(storageBox);
    storageForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_disk = MakeDiskList(tr("Disk size: a label or a number of GB"), storageBox);
    m_diskFault = MakeFaultLabel(tr("Disk size fault"), storageBox);
    AddRow(storageForm, tr("D&isk size:"), m_disk, m_diskFault);
    m_disks = MakeCount(tr("Number of disks"), {0.0, plan::kMaxDisks, 1.0}, storageBox);
    storageForm->addRow(tr("Disks per gro&up:"), m_disks);
    m_layout = new nvr::window::DropDownList(storageBox);
    m_layout->setAccessibleName(tr("Disk layout"));
    for (plan::ArrayLayout layout : plan::kLayouts) {
        m_layout->addItem(ToQString(std::string(plan::LayoutTitle(layout))),
                          static_cast<int>(layout));
    }
    m_arrayFault = MakeFaultLabel(tr("Disk layout fault"), storageBox);
    AddRow(storageForm, tr("&Layout:"), m_layout, m_arrayFault);
    m_groups = MakeCount(tr("RAID groups"), plan::kGroupsRange, storageBox);
    m_groupsFault = MakeFaultLabel(tr("RAID groups fault"), storageBox);
    AddRow(storageForm, tr("RAID &groups:"), m_groups, m_groupsFault);
    m_hotSpares = MakeCount(tr("Hot spares"), plan::kHotSparesRange, storageBox);
    m_hotSparesFault = MakeFaultLabel(tr("Hot spares fault"), storageBox);
    AddRow(storageForm, tr("Hot s&pares:"), m_hotSpares, m_hotSparesFault);

    m_reservePercent = MakeNumber(tr("Reserve, of usable, in percent"), plan::kReservePercentRange,
                                  tr(" %"), storageBox);
    m_reservePercentFault = MakeFaultLabel(tr("Reserve percent fault"), storageBox);
    AddRow(storageForm, tr("Reserve, of usable:"), m_reservePercent, m_reservePercentFault);
    m_reserveGB =
        MakeNumber(tr("Reserve, fixed, in GB"), plan::kReserveGBRange, tr(" GB"), storageBox);
    m_reserveGBFault = MakeFaultLabel(tr("Reserve GB fault"), storageBox);
    AddRow(storageForm, tr("Reserve, fixed:"), m_reserveGB, m_reserveGBFault);

    auto* retentionRow = new QWidget(storageBox);
    auto* retentionLayout = new QHBoxLayout(retentionRow);
    retentionLayout->setContentsMargins(0, 0, 0, 0);
    m_hasRetention = new QCheckBox(tr("&Keep recordings for"), retentionRow);
    m_retention =
        MakeNumber(tr("Keep recordings for"), plan::kRetentionDaysRange, tr(" days"), retentionRow);
    m_retentionFault = MakeFaultLabel(tr("Retention target fault"), retentionRow);
    retentionLayout->addWidget(m_hasRetention);
    retentionLayout->addWidget(m_retention);
    retentionLayout->addWidget(m_retentionFault, 1);
    retentionLayout->addStretch(0);
    storageForm->addRow(tr("Retention:"), retentionRow);
    m_margin = MakeNumber(tr("Safety margin on the target, in percent"), plan::kMarginPercentRange,
                          tr(" %"), storageBox);
    m_marginFault = MakeFaultLabel(tr("Retention margin fault"), storageBox);
    AddRow(storageForm, tr("Safety margin:"), m_margin, m_marginFault);

    const auto commitDisk = [this] {
        const std::string disk = ToStdString(m_disk->currentText().trimmed());
        Commit(tr("Set disk size"), [&](plan::Recorder& r) { r.storage.disk = disk; });
    };
    connect(m_disk, &QComboBox::activated, this, commitDisk);
    connect(m_disk->lineEdit(), &QLineEdit::editingFinished, this, commitDisk);
    connect(m_disks, &QSpinBox::valueChanged, this, [this](int disks) {
        Commit(
            tr("Set number of disks"), [&](plan::Recorder& r) { r.storage.disks = disks; },
            QStringLiteral("disks"));
    });
    connect(m_layout, &QComboBox::activated, this, [this] {
        const auto layout = static_cast<plan::ArrayLayout>(m_layout->currentData().toInt());
        Commit(tr("Set disk layout"), [&](plan::Recorder& r) { r.storage.layout = layout; });
    });
    connect(m_groups, &QSpinBox::valueChanged, this, [this](int groups) {
        Commit(
            tr("Set RAID groups"), [&](plan::Recorder& r) { r.storage.groups = groups; },
            QStringLiteral("groups"));
    });
    connect(m_hotSpares, &QSpinBox::valueChanged, this, [this](int spares) {
        Commit(
            tr("Set hot spares"), [&](plan::Recorder& r) { r.storage.hotSpares = spares; },
            QStringLiteral("hot-spares"));
    });
    connect(m_reservePercent, &QDoubleSpinBox::valueChanged, this, [this](double percent) {
        Commit(
            tr("Set reserve"), [&](plan::Recorder& r) { r.storage.reservePercent = percent; },
            QStringLiteral("reserve-percent"));
    });
    connect(m_reserveGB, &QDoubleSpinBox::valueChanged, this, [this](double gb) {
        Commit(
            tr("Set reserve"), [&](plan::Recorder& r) { r.storage.reserveGB = gb; },
            QStringLiteral("reserve-gb"));
    });
    const auto commitRetention = [this](bool typed) {
        std::optional<double> days;
        if (m_hasRetention->isChecked()) {
            days = m_retention->value();
        }
        Commit(
            tr("Set retention target"), [&](plan::Recorder& r) { r.retentionDays = days; },
            typed ? QStringLiteral("retention") : QString());
    };
    connect(m_hasRetention, &QCheckBox::toggled, this,
            [commitRetention] { commitRetention(false); });
    connect(m_retention, &QDoubleSpinBox::valueChanged, this,
            [commitRetention] { commitRetention(true); });
    connect(m_margin, &QDoubleSpinBox::valueChanged, this, [this](double percent) {
        Commit(
            tr("Set safety margin"), [&](plan::Recorder& r) { r.retentionMarginPercent = percent; },
            QStringLiteral("margin"));
    });
}

void StorageEditor::BuildLimits() {
    auto* limitsBox = new QGroupBox(tr("Limits of the recorder"), this);
    layout()->addWidget(limitsBox);
    auto* form = new QFormLayout(limitsBox);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_limitCameras =
        MakeCount(tr("Most cameras the recorder takes"), plan::kLimitCamerasRange, limitsBox);
    OfferNone(m_limitCameras, plan::kLimitCamerasRange.minimum - plan::kLimitCamerasRange.step);
    m_limitCamerasFault = MakeFaultLabel(tr("Camera limit fault"), limitsBox);
    AddRow(form, tr("Most cameras:"), m_limitCameras, m_limitCamerasFault);
    m_limitMbps = MakeNumber(tr("Incoming bit rate, most, in Mbit/s"), plan::kLimitMbpsRange,
                             tr(" Mbit/s"), limitsBox);
    // The plan takes no limit of 0 Mbit/s: the least of the field stands for none.
    OfferNone(m_limitMbps, plan::kLimitMbpsRange.minimum);
    m_limitMbpsFault = MakeFaultLabel(tr("Bit rate limit fault"), limitsBox);
    AddRow(form, tr("Incoming bit rate:"), m_limitMbps, m_limitMbpsFault);
    m_limitBays = MakeCount(tr("Drive bays of the recorder"), plan::kBaysRange, limitsBox);
    OfferNone(m_limitBays, plan::kBaysRange.minimum - plan::kBaysRange.step);
    m_limitBaysFault = MakeFaultLabel(tr("Bay limit fault"), limitsBox);
    AddRow(form, tr("Drive bays:"), m_limitBays, m_limitBaysFault);
    m_limitDisk = MakeDiskList(tr("Largest disk the recorder takes"), limitsBox);
    m_limitDisk->lineEdit()->setPlaceholderText(tr("none"));
    m_limitDiskFault = MakeFaultLabel(tr("Largest disk limit fault"), limitsBox);
    AddRow(form, tr("Largest disk:"), m_limitDisk, m_limitDiskFault);

    connect(m_limitCameras, &QSpinBox::valueChanged, this, [this] {
        const std::optional<int> cameras = LimitOf(m_limitCameras);
        Commit(
            tr("Set the most cameras"), [&](plan::Recorder& r) { r.limits.cameras = cameras; },
            QStringLiteral("limit-cameras"));
    });
    connect(m_limitMbps, &QDoubleSpinBox::valueChanged, this, [this] {
        const std::optional<double> mbps = LimitOf(m_limitMbps);
        Commit(
            tr("Set the most incoming bit rate"),
            [&](plan::Recorder& r) { r.limits.incomingMbps = mbps; }, QStringLiteral("limit-mbps"));
    });
    connect(m_limitBays, &QSpinBox::valueChanged, this, [this] {
        const std::optional<int> bays = LimitOf(m_limitBays);
        Commit(
            tr("Set the drive bays"), [&](plan::Recorder& r) { r.limits.bays = bays; },
            QStringLiteral("limit-bays"));
    });
    const auto commitLargestDisk = [this] {
        const QString text = m_limitDisk->currentText().trimmed();
        const std::optional<std::string> disk =
            text.isEmpty() ? std::nullopt : std::optional<std::string>(ToStdString(text));
        Commit(tr("Set the largest disk"), [&](plan::Recorder& r) { r.limits.largestDisk = disk; });
    };
    connect(m_limitDisk, &QComboBox::activated, this, commitLargestDisk);
    connect(m_limitDisk->lineEdit(), &QLineEdit::editingFinished, this, commitLargestDisk);
}

void StorageEditor::Show(std::size_t recorder) {
    m_recorder = recorder;
    RefreshFields();
    RefreshFaults();
}

void StorageEditor::Commit(const QString& description,
                           const std::function<void(plan::Recorder&)>& change,
                           const QString& field) {
    m_document.EditRecorder(m_recorder, description, change,
                            field.isEmpty() ? QString()
                                            : QStringLiteral("%1:%2").arg(field).arg(m_recorder));
}

void StorageEditor::RefreshFields() {
    const plan::Plan& plan = m_document.Plan();
    const plan::Recorder& recorder = plan.recorders[m_recorder];
    const plan::Storage& storage = recorder.storage;
    std::vector<std::unique_ptr<QSignalBlocker>> blocks;
    for (QObject* field : std::initializer_list<QObject*>{
             m_disk, m_disk->lineEdit(), m_disks, m_layout, m_groups, m_hotSpares, m_reservePercent,
             m_reserveGB, m_hasRetention, m_retention, m_margin, m_limitCameras, m_limitMbps,
             m_limitBays, m_limitDisk, m_limitDisk->lineEdit()}) {
        blocks.push_back(std::make_unique<QSignalBlocker>(field));
    }
    const QStringList sizes = ToQStringList(plan::DiskSizes(plan.capacityRule));
    OfferSizes(m_disk, sizes);
    OfferSizes(m_limitDisk, sizes);
    SetText(m_disk, ToQString(storage.disk));
    m_disks->setValue(storage.disks);
    m_layout->setCurrentIndex(m_layout->findData(static_cast<int>(storage.layout)));
    m_groups->setValue(storage.groups);
    m_hotSpares->setValue(storage.hotSpares);
    // What is kept, the recorder's own or the rule's default.
    m_reservePercent->setValue(plan::ReservePercent(storage, plan.capacityRule));
    m_reserveGB->setValue(plan::ReserveGB(storage, plan.capacityRule));
    m_hasRetention->setChecked(recorder.retentionDays.has_value());
    m_retention->setEnabled(recorder.retentionDays.has_value());
    if (recorder.retentionDays) {
        m_retention->setValue(*recorder.retentionDays);
    }
    m_margin->setValue(recorder.retentionMarginPercent);
    ShowLimit(m_limitCameras, recorder.limits.cameras);
    ShowLimit(m_limitMbps, recorder.limits.incomingMbps);
    ShowLimit(m_limitBays, recorder.limits.bays);
    SetText(m_limitDisk, ToQString(recorder.limits.largestDisk.value_or(std::string())));
}

void StorageEditor::RefreshFaults() {
    const PlanEvaluation& evaluation = m_document.Evaluation();
    const std::size_t at = m_recorder;
    const auto faults = [&](std::initializer_list<std::string_view> fields) {
        std::vector<const plan::PlanError*> found;
        for (std::string_view field : fields) {
            for (const plan::PlanError* error : ErrorsOf(evaluation, at, field)) {
                found.push_back(error);
            }
        }
        return found;
    };
    ShowFaults(m_diskFault, m_disk, faults({plan::keys::kDisk}));
    ShowFaults(m_arrayFault, m_layout, faults({plan::keys::kDisks, plan::keys::kLayout}));
    ShowFaults(m_groupsFault, m_groups, faults({plan::keys::kGroups}));
    ShowFaults(m_hotSparesFault, m_hotSpares, faults({plan::keys::kHotSpares}));
    ShowFaults(m_reservePercentFault, m_reservePercent, faults({plan::keys::kReservePercent}));
    ShowFaults(m_reserveGBFault, m_reserveGB, faults({plan::keys::kReserveGB}));
    ShowFaults(m_retentionFault, m_retention, faults({plan::keys::kRetentionDays}));
    ShowFaults(m_marginFault, m_margin, faults({plan::keys::kRetentionMarginPercent}));

    // A limit's own fault, or the limit the recorder breaks, in words.
    const std::optional<plan::RecorderResult>& result = evaluation.recorders[at];
    const auto showLimit = [&](const char* key, nvr::window::StaticText* label, QWidget* field) {
        const std::string limitField = plan::keys::LimitField(key);
        QStringList lines;
        for (const plan::PlanError* error : ErrorsOf(evaluation, at, limitField)) {
            lines << ToQString(error->message);
        }
        if (result) {
            for (const plan::LimitCheck& limit : result->limits) {
                if (limit.broken && limit.field == limitField) {
                    lines << ToQString(limit.text);
                }
            }
        }
        ShowFaultTexts(label, field, lines);
    };
    showLimit(plan::keys::kLimitCameras, m_limitCamerasFault, m_limitCameras);
    showLimit(plan::keys::kIncomingMbps, m_limitMbpsFault, m_limitMbps);
    showLimit(plan::keys::kBays, m_limitBaysFault, m_limitBays);
    showLimit(plan::keys::kLargestDisk, m_limitDiskFault, m_limitDisk);
}

} // namespace nvr::planner
