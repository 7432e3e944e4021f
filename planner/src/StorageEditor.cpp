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

// A list of disk sizes that takes any size typed; the sizes offered follow the capacity rule.
QComboBox* MakeDiskList(const QString& accessibleName, QWidget* parent) {
    // Editable with NoInsert, so a typed size is never added as an item. The items stay exactly
    // the rule's sizes, which OfferSizes compares against.
    auto* list = new QComboBox(parent);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setAccessibleName(accessibleName);
    // The size is put into the plan when it is entered: Ctrl+Z then undoes the plan, as
    // everywhere else in the window.
    list->installEventFilter(new UndoKeysToDocument(list));
    return list;
}

// The list is rebuilt only when its items differ from `sizes`, and the text shown before the
// rebuild is put back afterwards. This file calls it only from RefreshFields, where the list's
// signals are blocked.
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
    // A size that is one of the items becomes the current entry, unless it already is. A size that
    // is not an item, such as a typed "5000", is only set as the text, and the current index is
    // left as it was.
    if (const int entry = list->findText(text); entry >= 0 && entry != list->currentIndex()) {
        list->setCurrentIndex(entry);
    }
    if (list->currentText() != text) {
        list->setCurrentText(text);
    }
}

} // namespace

// The two boxes stack with no margin around them. ColourFaultsIn runs only after both Build calls,
// because it works on the widgets they create.
StorageEditor::StorageEditor(PlanDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    BuildStorage();
    BuildLimits();
    ColourFaultsIn(this);
    // On a page that scrolls, the wheel turns a field only once the user has chosen it.
    for (QWidget* field : std::initializer_list<QWidget*>{
             m_disk.Field(), m_disks, m_layout.Field(), m_groups.Field(), m_hotSpares.Field(),
             m_reservePercent.Field(), m_reserveGB.Field(), m_retention.Field(), m_margin.Field(),
             m_limitCameras.Field(), m_limitMbps.Field(), m_limitBays.Field(),
             m_limitDisk.Field()}) {
        WheelNeedsFocus::InstallOn(field);
    }
}

// The base class handles the event first; on a palette change the fault texts are coloured again
// for the new palette.
void StorageEditor::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        ColourFaultsIn(this);
    }
}

// The rows appear in the form in the order the three builders add them: array, reserve, retention.
// FieldsStayAtSizeHint keeps each field at its natural width.
void StorageEditor::BuildStorage() {
    auto* box = new QGroupBox(tr("S&torage"), this);
    layout()->addWidget(box);
    auto* form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    BuildArray(box, form);
    BuildReserve(box, form);
    BuildRetention(box, form);
}

void StorageEditor::BuildArray(QWidget* box, QFormLayout* form) {
    m_disk = {MakeDiskList(tr("Disk size: a label or a number of GB"), box), tr("Disk size fault"),
              box};
    m_disk.AddTo(form, tr("D&isk size:"));
    // The disk count has no fault line of its own; RefreshFaults shows its faults under the
    // layout.
    m_disks = MakeCount(tr("Number of disks"), {0.0, plan::kMaxDisks, 1.0}, box);
    form->addRow(tr("Disks per gro&up:"), m_disks);
    auto* layoutList = new nvr::window::DropDownList(box);
    layoutList->setAccessibleName(tr("Disk layout"));
    // Each entry carries its layout's enum value as an int. It is read back when a layout is
    // chosen and searched for by findData in RefreshFields.
    for (plan::ArrayLayout layout : plan::kLayouts) {
        layoutList->addItem(ToQString(std::string(plan::LayoutTitle(layout))),
                            static_cast<int>(layout));
    }
    m_layout = {layoutList, tr("Disk layout fault"), box};
    m_layout.AddTo(form, tr("&Layout:"));
    m_groups = {MakeCount(tr("RAID groups"), plan::kGroupsRange, box), tr("RAID groups fault"),
                box};
    m_groups.AddTo(form, tr("RAID &groups:"));
    m_hotSpares = {MakeCount(tr("Hot spares"), plan::kHotSparesRange, box), tr("Hot spares fault"),
                   box};
    m_hotSpares.AddTo(form, tr("Hot s&pares:"));

    // The size is trimmed before it is stored. The commit runs both when an entry is chosen from
    // the list and when typing is finished, and it passes no field key.
    const auto commitDisk = [this] {
        const std::string disk = ToStdString(m_disk->currentText().trimmed());
        Commit(tr("Set disk size"), [&](plan::Recorder& r) { r.storage.disk = disk; });
    };
    connect(m_disk.Field(), &QComboBox::activated, this, commitDisk);
    connect(m_disk->lineEdit(), &QLineEdit::editingFinished, this, commitDisk);
    // valueChanged fires on each step or keystroke, and each one commits. The field key becomes,
    // for example, "disks:2" for recorder 2.
    connect(m_disks, &QSpinBox::valueChanged, this, [this](int disks) {
        Commit(
            tr("Set number of disks"), [&](plan::Recorder& r) { r.storage.disks = disks; },
            QStringLiteral("disks"));
    });
    // activated is emitted for the user's choice only, so the setCurrentIndex in RefreshFields
    // does not reach this commit.
    connect(m_layout.Field(), &QComboBox::activated, this, [this] {
        const auto layout = static_cast<plan::ArrayLayout>(m_layout->currentData().toInt());
        Commit(tr("Set disk layout"), [&](plan::Recorder& r) { r.storage.layout = layout; });
    });
    connect(m_groups.Field(), &QSpinBox::valueChanged, this, [this](int groups) {
        Commit(
            tr("Set RAID groups"), [&](plan::Recorder& r) { r.storage.groups = groups; },
            QStringLiteral("groups"));
    });
    connect(m_hotSpares.Field(), &QSpinBox::valueChanged, this, [this](int spares) {
        Commit(
            tr("Set hot spares"), [&](plan::Recorder& r) { r.storage.hotSpares = spares; },
            QStringLiteral("hot-spares"));
    });
}

void StorageEditor::BuildReserve(QWidget* box, QFormLayout* form) {
    m_reservePercent = {
        MakeNumber(tr("Reserve, of usable, in percent"), plan::kReservePercentRange, tr(" %"), box),
        tr("Reserve percent fault"), box};
    m_reservePercent.AddTo(form, tr("Reserve, of usable:"));
    m_reserveGB = {MakeNumber(tr("Reserve, fixed, in GB"), plan::kReserveGBRange, tr(" GB"), box),
                   tr("Reserve GB fault"), box};
    m_reserveGB.AddTo(form, tr("Reserve, fixed:"));

    // Both reserve fields share one description but pass different field keys.
    connect(m_reservePercent.Field(), &QDoubleSpinBox::valueChanged, this, [this](double percent) {
        Commit(
            tr("Set reserve"), [&](plan::Recorder& r) { r.storage.reservePercent = percent; },
            QStringLiteral("reserve-percent"));
    });
    connect(m_reserveGB.Field(), &QDoubleSpinBox::valueChanged, this, [this](double gb) {
        Commit(
            tr("Set reserve"), [&](plan::Recorder& r) { r.storage.reserveGB = gb; },
            QStringLiteral("reserve-gb"));
    });
}

// Instead of taking a row of its own, the retention field sits in one row with its check box and
// its fault text. The fault text takes any spare width (stretch 1).
void StorageEditor::BuildRetention(QWidget* box, QFormLayout* form) {
    auto* retentionRow = new QWidget(box);
    auto* retentionLayout = new QHBoxLayout(retentionRow);
    retentionLayout->setContentsMargins(0, 0, 0, 0);
    m_hasRetention = new QCheckBox(tr("&Keep recordings for"), retentionRow);
    m_retention = {
        MakeNumber(tr("Keep recordings for"), plan::kRetentionDaysRange, tr(" days"), retentionRow),
        tr("Retention target fault"), retentionRow};
    retentionLayout->addWidget(m_hasRetention);
    retentionLayout->addWidget(m_retention.Field());
    retentionLayout->addWidget(m_retention.Fault(), 1);
    retentionLayout->addStretch(0);
    form->addRow(tr("Retention:"), retentionRow);
    m_margin = {MakeNumber(tr("Safety margin on the target, in percent"), plan::kMarginPercentRange,
                           tr(" %"), box),
                tr("Retention margin fault"), box};
    m_margin.AddTo(form, tr("Safety margin:"));

    // An unchecked box stores no target, whatever the spin box holds. Only a typed value passes
    // the "retention" key; toggling the box passes none.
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
    connect(m_retention.Field(), &QDoubleSpinBox::valueChanged, this,
            [commitRetention] { commitRetention(true); });
    connect(m_margin.Field(), &QDoubleSpinBox::valueChanged, this, [this](double percent) {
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
    m_limitCameras = {
        MakeCount(tr("Most cameras the recorder takes"), plan::kLimitCamerasRange, limitsBox),
        tr("Camera limit fault"), limitsBox};
    // One step below the range's minimum is the value that stands for no limit, which LimitOf
    // reads back as empty.
    OfferNone(m_limitCameras.Field(),
              plan::kLimitCamerasRange.minimum - plan::kLimitCamerasRange.step);
    m_limitCameras.AddTo(form, tr("Most cameras:"));
    m_limitMbps = {MakeNumber(tr("Incoming bit rate, most, in Mbit/s"), plan::kLimitMbpsRange,
                              tr(" Mbit/s"), limitsBox),
                   tr("Bit rate limit fault"), limitsBox};
    // The plan takes no limit of 0 Mbit/s: the least of the field stands for none.
    OfferNone(m_limitMbps.Field(), plan::kLimitMbpsRange.minimum);
    m_limitMbps.AddTo(form, tr("Incoming bit rate:"));
    m_limitBays = {MakeCount(tr("Drive bays of the recorder"), plan::kBaysRange, limitsBox),
                   tr("Bay limit fault"), limitsBox};
    OfferNone(m_limitBays.Field(), plan::kBaysRange.minimum - plan::kBaysRange.step);
    m_limitBays.AddTo(form, tr("Drive bays:"));
    m_limitDisk = {MakeDiskList(tr("Largest disk the recorder takes"), limitsBox),
                   tr("Largest disk limit fault"), limitsBox};
    // An empty largest disk shows "none" as a placeholder and is committed as no limit.
    m_limitDisk->lineEdit()->setPlaceholderText(tr("none"));
    m_limitDisk.AddTo(form, tr("Largest disk:"));

    // The value is read through LimitOf, not taken from the signal, so the no-limit position
    // becomes an empty optional.
    connect(m_limitCameras.Field(), &QSpinBox::valueChanged, this, [this] {
        const std::optional<int> cameras = LimitOf(m_limitCameras.Field());
        Commit(
            tr("Set the most cameras"), [&](plan::Recorder& r) { r.limits.cameras = cameras; },
            QStringLiteral("limit-cameras"));
    });
    connect(m_limitMbps.Field(), &QDoubleSpinBox::valueChanged, this, [this] {
        const std::optional<double> mbps = LimitOf(m_limitMbps.Field());
        Commit(
            tr("Set the most incoming bit rate"),
            [&](plan::Recorder& r) { r.limits.incomingMbps = mbps; }, QStringLiteral("limit-mbps"));
    });
    connect(m_limitBays.Field(), &QSpinBox::valueChanged, this, [this] {
        const std::optional<int> bays = LimitOf(m_limitBays.Field());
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
    connect(m_limitDisk.Field(), &QComboBox::activated, this, commitLargestDisk);
    connect(m_limitDisk->lineEdit(), &QLineEdit::editingFinished, this, commitLargestDisk);
}

// `recorder` must index both plan.recorders and evaluation.recorders, since both refreshes index
// them with it without checking. The fields are refreshed before the faults.
void StorageEditor::Show(std::size_t recorder) {
    m_recorder = recorder;
    RefreshFields();
    RefreshFaults();
}

// A non-empty field becomes "field:recorder", such as "groups:3"; an empty field passes an empty
// key.
void StorageEditor::Commit(const QString& description,
                           const std::function<void(plan::Recorder&)>& change,
                           const QString& field) {
    m_document.EditRecorder(m_recorder, description, change,
                            field.isEmpty() ? QString()
                                            : QStringLiteral("%1:%2").arg(field).arg(m_recorder));
}

// The fields are refilled from the plan, not from what the user has typed.
void StorageEditor::RefreshFields() {
    const plan::Plan& plan = m_document.Plan();
    const plan::Recorder& recorder = plan.recorders[m_recorder];
    const plan::Storage& storage = recorder.storage;
    // A blocker is held for every field until the function returns, so setting values emits no
    // valueChanged, toggled or editingFinished. Without them, each set value would commit back
    // into the plan. The line edits are blocked on their own because they emit editingFinished
    // themselves.
    std::vector<std::unique_ptr<QSignalBlocker>> blocks;
    for (QObject* field : std::initializer_list<QObject*>{
             m_disk.Field(), m_disk->lineEdit(), m_disks, m_layout.Field(), m_groups.Field(),
             m_hotSpares.Field(), m_reservePercent.Field(), m_reserveGB.Field(), m_hasRetention,
             m_retention.Field(), m_margin.Field(), m_limitCameras.Field(), m_limitMbps.Field(),
             m_limitBays.Field(), m_limitDisk.Field(), m_limitDisk->lineEdit()}) {
        blocks.push_back(std::make_unique<QSignalBlocker>(field));
    }
    // Both disk lists offer the sizes of the plan's capacity rule.
    const QStringList sizes = ToQStringList(plan::DiskSizes(plan.capacityRule));
    OfferSizes(m_disk.Field(), sizes);
    OfferSizes(m_limitDisk.Field(), sizes);
    SetText(m_disk.Field(), ToQString(storage.disk));
    m_disks->setValue(storage.disks);
    // findData returns -1 for a layout with no entry, which leaves no entry selected.
    m_layout->setCurrentIndex(m_layout->findData(static_cast<int>(storage.layout)));
    m_groups->setValue(storage.groups);
    m_hotSpares->setValue(storage.hotSpares);
    // What is kept, the recorder's own or the rule's default.
    m_reservePercent->setValue(plan::ReservePercent(storage, plan.capacityRule));
    m_reserveGB->setValue(plan::ReserveGB(storage, plan.capacityRule));
    // Without a target, the spin box keeps its last value but is disabled, and that value is not
    // committed.
    m_hasRetention->setChecked(recorder.retentionDays.has_value());
    m_retention->setEnabled(recorder.retentionDays.has_value());
    if (recorder.retentionDays) {
        m_retention->setValue(*recorder.retentionDays);
    }
    m_margin->setValue(recorder.retentionMarginPercent);
    ShowLimit(m_limitCameras.Field(), recorder.limits.cameras);
    ShowLimit(m_limitMbps.Field(), recorder.limits.incomingMbps);
    ShowLimit(m_limitBays.Field(), recorder.limits.bays);
    // No largest disk gives empty text, which shows the "none" placeholder.
    SetText(m_limitDisk.Field(), ToQString(recorder.limits.largestDisk.value_or(std::string())));
}

void StorageEditor::RefreshFaults() {
    const PlanEvaluation& evaluation = m_document.Evaluation();
    const std::size_t at = m_recorder;
    // Gathers the evaluation's errors for this recorder under each key given, in the order the
    // keys are listed.
    const auto faults = [&](std::initializer_list<std::string_view> fields) {
        std::vector<const plan::PlanError*> found;
        for (std::string_view field : fields) {
            for (const plan::PlanError* error : ErrorsOf(evaluation, at, field)) {
                found.push_back(error);
            }
        }
        return found;
    };
    m_disk.ShowFaults(faults({plan::keys::kDisk}));
    // The disk count's errors are listed under the layout, together with the layout's own.
    m_layout.ShowFaults(faults({plan::keys::kDisks, plan::keys::kLayout}));
    m_groups.ShowFaults(faults({plan::keys::kGroups}));
    m_hotSpares.ShowFaults(faults({plan::keys::kHotSpares}));
    m_reservePercent.ShowFaults(faults({plan::keys::kReservePercent}));
    m_reserveGB.ShowFaults(faults({plan::keys::kReserveGB}));
    m_retention.ShowFaults(faults({plan::keys::kRetentionDays}));
    m_margin.ShowFaults(faults({plan::keys::kRetentionMarginPercent}));

    // A limit's own fault, or the limit the recorder breaks, in words.
    const std::optional<plan::RecorderResult>& result = evaluation.recorders[at];
    // Lists the errors under the limit's field key first, then the text of each broken check whose
    // field matches that key. An empty list goes to ShowFaultTexts as well.
    const auto showLimit = [&](const char* key, const auto& field) {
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
        field.ShowFaultTexts(lines);
    };
    showLimit(plan::keys::kLimitCameras, m_limitCameras);
    showLimit(plan::keys::kIncomingMbps, m_limitMbps);
    showLimit(plan::keys::kBays, m_limitBays);
    showLimit(plan::keys::kLargestDisk, m_limitDisk);
}

} // namespace nvr::planner
