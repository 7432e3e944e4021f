// SPDX-License-Identifier: MIT
#include "planner/RecorderEditor.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <utility>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include "CameraDelegate.h"
#include "CameraDetails.h"
#include "CameraTableView.h"
#include "FormRows.h"
#include "ShowInList.h"
#include "StorageEditor.h"
#include "Texts.h"
#include "UndoKeysToDocument.h"
#include "WheelNeedsFocus.h"
#include "plan/Capacity.h"
#include "plan/Keys.h"
#include "plan/Layout.h"
#include "plan/ModelFactors.h"
#include "plan/ReportWriters.h"
#include "plan/Rules.h"
#include "plan/Validate.h"
#include "planner/CameraTableModel.h"
#include "planner/PlanDocument.h"
#include "window/DropDownList.h"
#include "window/StaticText.h"

namespace nvr::planner {

namespace {

// What a fault is about, as the window labels it.
QString FaultTitle(const plan::PlanError& error) {
    if (error.camera) {
        return error.cameraName.empty() ? QObject::tr("Camera %1").arg(*error.camera + 1)
                                        : QObject::tr("Camera %1").arg(ToQString(error.cameraName));
    }
    static const std::map<std::string, const char*> titles = {
        {plan::keys::kChannels, QT_TR_NOOP("Channels")},
        {plan::keys::kCameras, QT_TR_NOOP("Cameras")},
        {plan::keys::kDisk, QT_TR_NOOP("Disk size")},
        {plan::keys::kDisks, QT_TR_NOOP("Number of disks")},
        {plan::keys::kLayout, QT_TR_NOOP("Layout")},
        {plan::keys::kGroups, QT_TR_NOOP("Groups")},
        {plan::keys::kHotSpares, QT_TR_NOOP("Hot spares")},
        {plan::keys::kReservePercent, QT_TR_NOOP("Reserve")},
        {plan::keys::kReserveGB, QT_TR_NOOP("Reserve")},
        {plan::keys::kRetentionDays, QT_TR_NOOP("Keep recordings for")},
        {plan::keys::kRetentionMarginPercent, QT_TR_NOOP("Safety margin")},
        {plan::keys::LimitField(plan::keys::kLimitCameras), QT_TR_NOOP("Most cameras")},
        {plan::keys::LimitField(plan::keys::kIncomingMbps), QT_TR_NOOP("Most incoming bit rate")},
        {plan::keys::LimitField(plan::keys::kBays), QT_TR_NOOP("Drive bays")},
        {plan::keys::LimitField(plan::keys::kLargestDisk), QT_TR_NOOP("Largest disk")},
    };
    const auto title = titles.find(error.field);
    return title != titles.end() ? QObject::tr(title->second) : ToQString(error.field);
}

QString Trimmed(const std::string& text) {
    return ToQString(text).trimmed();
}

QString GBText(const std::string& text) {
    return QObject::tr("%1 GB").arg(Trimmed(text));
}

} // namespace

RecorderEditor::RecorderEditor(PlanDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document) {
    Build();
    ColourFaultsIn(this);
    connect(&m_document, &PlanDocument::Changed, this, &RecorderEditor::OnChanged);
    connect(&m_document, &PlanDocument::CurrentRecorderChanged, this,
            &RecorderEditor::OnCurrentChanged);
    connect(m_model, &QAbstractItemModel::modelReset, m_cameras,
            &QTableView::resizeColumnsToContents);
    Refresh();
    m_cameras->resizeColumnsToContents();
}

std::size_t RecorderEditor::Recorder() const {
    return m_document.CurrentRecorder();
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
    m_cameras->resizeColumnsToContents();
}

void RecorderEditor::OnChanged(const PlanChange& change) {
    if (change.Touches(Recorder())) {
        Refresh();
    }
}

void RecorderEditor::Build() {
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    // Settings of the recorder beside its results, then its cameras across the whole width.
    auto* upper = new QHBoxLayout;
    auto* settings = new QVBoxLayout;
    upper->addLayout(settings, 1);
    top->addLayout(upper);

    auto* recorderBox = new QGroupBox(tr("&Recorder"), this);
    auto* recorderForm = new QFormLayout(recorderBox);
    recorderForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_name = new QLineEdit(recorderBox);
    m_name->setAccessibleName(tr("Recorder name"));
    m_name->setPlaceholderText(tr("Recorder name"));
    m_name->setMinimumWidth(m_name->fontMetrics().averageCharWidth() * 28);
    recorderForm->addRow(tr("&Name:"), m_name);
    // Escape takes back what was typed: the name is the plan's again.
    auto* restoreName = new QAction(m_name);
    restoreName->setShortcut(Qt::Key_Escape);
    restoreName->setShortcutContext(Qt::WidgetShortcut);
    m_name->addAction(restoreName);
    connect(restoreName, &QAction::triggered, this, [this] {
        if (HasRecorder()) {
            m_name->setText(ToQString(m_document.Plan().recorders[Recorder()].name));
        }
    });
    m_channels = new nvr::window::DropDownList(recorderBox);
    m_channels->setAccessibleName(tr("Channels"));
    // The usual counts are listed; any other is typed. A count out of range reaches the plan,
    // which names the fault beside the field.
    m_channels->setEditable(true);
    m_channels->setInsertPolicy(QComboBox::NoInsert);
    m_channels->setValidator(new QIntValidator(0, 99999, m_channels));
    for (int count : plan::kOfferedChannelCounts) {
        m_channels->addItem(QString::number(count), count);
    }
    m_channels->installEventFilter(new UndoKeysToDocument(m_channels));
    m_channelsFault = MakeFaultLabel(tr("Channels fault"), recorderBox);
    AddRow(recorderForm, tr("&Channels:"), m_channels, m_channelsFault);
    settings->addWidget(recorderBox);

    auto* camerasBox = new QGroupBox(tr("Camera&s"), this);
    auto* camerasLayout = new QVBoxLayout(camerasBox);
    m_model = new CameraTableModel(m_document, this);
    auto* cameras = new CameraTableView(camerasBox);
    m_cameras = cameras;
    m_cameras->setAccessibleName(tr("Cameras"));
    m_cameras->setModel(m_model);
    m_cameras->setItemDelegate(new CameraDelegate(m_cameras));
    m_cameras->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_cameras->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Tab leaves the table for the next control; the arrows move within it.
    m_cameras->setTabKeyNavigation(false);
    m_cameras->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    // Columns are fitted to their contents when a recorder is shown, not after every edit, which
    // would measure every cell's text again each time.
    m_cameras->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_cameras->horizontalHeader()->setStretchLastSection(true);
    m_cameras->setMinimumHeight(200);
    m_cameras->verticalHeader()->setDefaultSectionSize(m_cameras->fontMetrics().height() + 10);
    m_model->SetSelection(m_cameras->selectionModel());
    connect(m_cameras->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RecorderEditor::SaySelection);
    connect(cameras, &CameraTableView::Toggled, this,
            [this](const QString& cell) { emit Done(tr("%1.").arg(cell)); });
    auto* tableAndDetails = new QHBoxLayout;
    tableAndDetails->addWidget(m_cameras, 1);
    camerasLayout->addLayout(tableAndDetails);
    m_camerasFault = MakeFaultLabel(tr("Cameras fault"), camerasBox);
    camerasLayout->addWidget(m_camerasFault);
    auto* cameraButtons = new QHBoxLayout;
    m_addCamera = new QPushButton(tr("&Add camera"), camerasBox);
    m_removeCameras = new QPushButton(tr("Re&move cameras"), camerasBox);
    cameraButtons->addWidget(m_addCamera);
    cameraButtons->addWidget(m_removeCameras);
    cameraButtons->addStretch(1);
    camerasLayout->addLayout(cameraButtons);
    // The current camera's details beside the table. Made after the buttons, they come after
    // them in the Tab order: Tab leaves the table for its buttons, then the details.
    tableAndDetails->addWidget(new CameraDetails(m_document, *m_model, *m_cameras, camerasBox), 0,
                               Qt::AlignTop);
    top->addWidget(camerasBox, 1);

    m_storage = new StorageEditor(m_document, this);
    settings->addWidget(m_storage);
    settings->addStretch(1);
    upper->addWidget(BuildResults(), 1);

    // On a page that scrolls, the wheel turns a field only once the user has chosen it.
    for (QWidget* field : std::initializer_list<QWidget*>{m_channels}) {
        WheelNeedsFocus::InstallOn(field);
    }

    connect(m_name, &QLineEdit::editingFinished, this, &RecorderEditor::CommitName);
    connect(m_channels, &QComboBox::activated, this, &RecorderEditor::CommitChannels);
    connect(m_channels->lineEdit(), &QLineEdit::editingFinished, this,
            &RecorderEditor::CommitChannels);
    connect(m_addCamera, &QPushButton::clicked, this, &RecorderEditor::AddCamera);
    connect(m_removeCameras, &QPushButton::clicked, this, &RecorderEditor::RemoveSelectedCameras);
}

void RecorderEditor::Refresh() {
    setEnabled(HasRecorder());
    if (!HasRecorder()) {
        return;
    }
    RefreshFields();
    RefreshFaults();
    RefreshResults();
    const QString verdict = Verdict();
    if (verdict != m_verdict) {
        m_verdict = verdict;
        emit VerdictChanged(verdict);
    }
}

QString RecorderEditor::Verdict() const {
    if (!HasRecorder()) {
        return {};
    }
    QStringList said;
    const std::vector<const plan::PlanError*> errors =
        ErrorsOf(m_document.Evaluation(), Recorder());
    if (!errors.empty()) {
        for (const plan::PlanError* error : errors) {
            said << tr("%1: %2.").arg(FaultTitle(*error), ToQString(error->message));
        }
        said << m_noFigures->text();
        return said.join(' ');
    }
    said << tr("Total GB per day: %1.").arg(m_totalGBPerDay->text())
         << tr("Days until full: %1.").arg(m_days->text())
         << tr("Retention target: %1.").arg(m_retentionMet->text());
    if (const auto& result = m_document.Evaluation().recorders[Recorder()]) {
        for (const plan::LimitCheck& limit : result->limits) {
            if (limit.broken) {
                said << tr("Limit broken: %1.").arg(ToQString(limit.text));
            }
        }
        if (result->recordersNeeded > 1) {
            said << tr("Recorders needed: %1.").arg(m_recordersNeeded->text());
        }
    }
    return said.join(' ');
}

QWidget* RecorderEditor::BuildResults() {
    auto* resultsBox = new QGroupBox(tr("Results"), this);
    // A grid, not a form: a form lays out figures that wrap a line short of the height it asked
    // for.
    auto* resultsGrid = new QGridLayout(resultsBox);
    resultsGrid->setColumnStretch(1, 1);
    m_noFigures = MakeFaultLabel(tr("Why there are no results"), resultsBox);
    resultsGrid->addWidget(m_noFigures, 0, 0, 1, 2);
    m_totalMBPerHour = MakeFigure(tr("Total MB per hour"), resultsBox);
    m_totalGBPerDay = MakeFigure(tr("Total GB per day"), resultsBox);
    m_totalMbits = MakeFigure(tr("Total bit rate"), resultsBox);
    m_array = MakeFigure(tr("Disk array"), resultsBox);
    m_raw = MakeFigure(tr("Raw capacity"), resultsBox);
    m_usable = MakeFigure(tr("Usable capacity"), resultsBox);
    m_reserve = MakeFigure(tr("Reserve"), resultsBox);
    m_recordable = MakeFigure(tr("Recordable capacity"), resultsBox);
    m_hours = MakeFigure(tr("Hours until full"), resultsBox);
    m_days = MakeFigure(tr("Days until full"), resultsBox);
    m_retentionMet = MakeFigure(tr("Retention target met"), resultsBox);
    m_needed = MakeFigure(tr("Capacity needed"), resultsBox);
    m_smallestDisk = MakeFigure(tr("Smallest single disk"), resultsBox);
    m_disksNeeded = MakeFigure(tr("Disks needed"), resultsBox);
    m_limits = MakeFigure(tr("Limits"), resultsBox);
    m_recordersNeeded = MakeFigure(tr("Recorders needed"), resultsBox);
    const std::pair<QString, QLabel*> results[] = {{tr("Total MB per hour:"), m_totalMBPerHour},
                                                   {tr("Total GB per day:"), m_totalGBPerDay},
                                                   {tr("Total bit rate:"), m_totalMbits},
                                                   {tr("Disk array:"), m_array},
                                                   {tr("Raw capacity:"), m_raw},
                                                   {tr("Usable capacity:"), m_usable},
                                                   {tr("Reserve:"), m_reserve},
                                                   {tr("Recordable:"), m_recordable},
                                                   {tr("Until full:"), m_hours},
                                                   {tr("Days until full:"), m_days},
                                                   {tr("Retention target:"), m_retentionMet},
                                                   {tr("Capacity needed:"), m_needed},
                                                   {tr("Smallest single disk:"), m_smallestDisk},
                                                   {tr("Disks needed:"), m_disksNeeded},
                                                   {tr("Limits:"), m_limits},
                                                   {tr("Recorders needed:"), m_recordersNeeded}};
    int row = 1;
    for (const auto& [text, figure] : results) {
        auto* title = new QLabel(text, resultsBox);
        title->setBuddy(figure);
        resultsGrid->addWidget(title, row, 0, Qt::AlignLeft | Qt::AlignTop);
        resultsGrid->addWidget(figure, row, 1);
        if (figure == m_smallestDisk) {
            m_smallestDiskTitle = title;
        }
        ++row;
    }
    m_units = MakeFigure(tr("Units"), resultsBox);
    resultsGrid->addWidget(m_units, row, 0, 1, 2);
    m_modelChanged = MakeFigure(tr("Bit-rate model"), resultsBox);
    m_modelChanged->setVisible(false);
    resultsGrid->addWidget(m_modelChanged, row + 1, 0, 1, 2);
    return resultsBox;
}

void RecorderEditor::RefreshFields() {
    const plan::Recorder& recorder = m_document.Plan().recorders[Recorder()];
    const QSignalBlocker blockName(m_name);
    const QSignalBlocker blockChannels(m_channels);
    const QSignalBlocker blockChannelsLine(m_channels->lineEdit());

    if (m_name->text() != ToQString(recorder.name)) {
        m_name->setText(ToQString(recorder.name));
    }
    m_name->setPlaceholderText(ToQString(plan::RecorderTitle({}, Recorder())));
    ShowInList(m_channels, QString::number(recorder.channels));
    m_addCamera->setEnabled(recorder.cameras.size() < static_cast<std::size_t>(recorder.channels));
    m_storage->Show(Recorder());
}

void RecorderEditor::RefreshFaults() {
    const PlanEvaluation& evaluation = m_document.Evaluation();
    ShowFaults(m_channelsFault, m_channels,
               ErrorsOf(evaluation, Recorder(), plan::keys::kChannels));
    // The cameras' own faults, and a count of cameras above the channels, below the table.
    std::vector<const plan::PlanError*> cameras;
    for (const plan::PlanError* error : ErrorsOf(evaluation, Recorder())) {
        if (error->camera || error->field == plan::keys::kCameras) {
            cameras.push_back(error);
        }
    }
    ShowFaults(m_camerasFault, m_cameras, cameras);
}

void RecorderEditor::RefreshResults() {
    const std::optional<plan::RecorderResult>& result =
        m_document.Evaluation().recorders[Recorder()];
    const std::vector<const plan::PlanError*> errors =
        ErrorsOf(m_document.Evaluation(), Recorder());
    m_noFigures->SetShownText(
        errors.empty() ? QString()
        : errors.size() == 1
            ? tr("No figures until the fault marked above is put right.")
            : tr("No figures until the %1 faults marked above are put right.").arg(errors.size()));
    m_noFigures->setVisible(!errors.empty());
    m_units->setText(
        tr("Units: %1.").arg(ToQString(plan::UnitsText(m_document.Plan().capacityRule))));
    const bool modelChanged = m_document.Plan().model.has_value();
    m_modelChanged->setText(modelChanged ? QString::fromUtf8(plan::kModelChangedText) : QString());
    m_modelChanged->setVisible(modelChanged);
    const QString none = tr("-");
    if (!result) {
        for (nvr::window::StaticText* label :
             {m_totalMBPerHour, m_totalGBPerDay, m_totalMbits, m_array, m_raw, m_usable, m_reserve,
              m_recordable, m_hours, m_days, m_retentionMet, m_needed, m_smallestDisk,
              m_disksNeeded, m_limits, m_recordersNeeded}) {
            label->setText(none);
        }
        return;
    }
    m_totalMBPerHour->setText(tr("%1 MB").arg(ToQString(result->totals.mbPerHourText).trimmed()));
    m_totalGBPerDay->setText(GBText(result->totals.gbPerDayText));
    m_totalMbits->setText(
        tr("%1 Mbit/s").arg(ToQString(plan::MbitText(result->totals.mbitPerSecond))));
    m_array->setText(ToQString(plan::ArrayAndBaysText(result->storage)));
    m_raw->setText(tr("%1 = %2 TB").arg(GBText(result->rawGBText), Trimmed(result->rawTBText)));
    m_usable->setText(tr("%1 = %2 TB = %3 TiB")
                          .arg(GBText(result->usableGBText), Trimmed(result->usableTBText),
                               Trimmed(result->usableTiBText)));
    m_reserve->setText(tr("%1 (%2)").arg(GBText(result->reserveGBText),
                                         ToQString(plan::ReserveMadeOfText(*result))));
    m_recordable->setText(GBText(result->recordableGBText));
    // Nothing recording never fills the disks: no time to show, not a time of 0.
    m_hours->setText(result->recording ? Trimmed(result->hoursText)
                                       : tr("never: no camera is recording"));
    m_days->setText(result->recording ? Trimmed(result->daysText) : tr("never"));
    RefreshRetention(*result);
    RefreshLimits(*result);
}

void RecorderEditor::RefreshRetention(const plan::RecorderResult& result) {
    const bool single = plan::SingleDisk(result.storage);
    m_smallestDisk->setVisible(single);
    m_smallestDiskTitle->setVisible(single);
    const QString none = tr("-");
    if (!result.retention) {
        m_retentionMet->setText(tr("none set"));
        for (nvr::window::StaticText* label : {m_needed, m_smallestDisk, m_disksNeeded}) {
            label->setText(none);
        }
        return;
    }
    const plan::RetentionResult& retention = *result.retention;
    const QString target =
        retention.marginPercent > 0.0
            ? tr("%1 days + %2 % margin = %3 days")
                  .arg(FigureText(retention.days), FigureText(retention.marginPercent),
                       FigureText(retention.daysWithMargin))
            : tr("%1 days").arg(FigureText(retention.days));
    const QString held = QString::number(result.days, 'f', 2);
    if (!result.recording) {
        m_retentionMet->setText(
            tr("nothing to keep: no camera is recording; target %1").arg(target));
    } else {
        m_retentionMet->setText(retention.met
                                    ? tr("met: %1 days held, target %2").arg(held, target)
                                    : tr("NOT met: %1 days held, target %2").arg(held, target));
    }
    m_needed->setText(retention.marginPercent > 0.0
                          ? tr("%1 + %2 margin = %3")
                                .arg(GBText(retention.volumeGBText), GBText(retention.marginGBText),
                                     GBText(retention.neededGBText))
                          : GBText(retention.neededGBText));
    m_smallestDisk->setText(retention.smallestLabel ? ToQString(*retention.smallestLabel)
                                                    : tr("none of the disk sizes is large enough"));
    m_disksNeeded->setText(ToQString(plan::NeededArrayText(retention)));
}

void RecorderEditor::RefreshLimits(const plan::RecorderResult& result) {
    QStringList lines;
    bool broken = false;
    for (const plan::LimitCheck& limit : result.limits) {
        lines << (limit.broken ? tr("BROKEN: %1") : tr("kept: %1")).arg(ToQString(limit.text));
        broken = broken || limit.broken;
    }
    m_limits->setText(lines.isEmpty() ? tr("none stated") : lines.join('\n'));
    if (result.recordersNeeded > 1) {
        m_recordersNeeded->setText(ToQString(plan::RecordersNeededText(result)));
    } else if (broken) {
        // Only a disk larger than the recorder takes breaks a limit more recorders cannot keep.
        m_recordersNeeded->setText(tr("1, with disks no larger than its largest"));
    } else {
        m_recordersNeeded->setText(lines.isEmpty() ? tr("1; no limits stated")
                                                   : tr("1, within its limits"));
    }
}

void RecorderEditor::CommitName() {
    const std::string name = ToStdString(m_name->text().trimmed());
    m_document.EditRecorder(Recorder(), tr("Rename recorder"),
                            [&](plan::Recorder& recorder) { recorder.name = name; });
}

void RecorderEditor::CommitChannels() {
    bool number = false;
    const int channels = m_channels->currentText().trimmed().toInt(&number);
    if (!number) {
        return;
    }
    m_document.EditRecorder(Recorder(), tr("Set channels to %1").arg(channels),
                            [&](plan::Recorder& recorder) { recorder.channels = channels; });
}

void RecorderEditor::AddCamera() {
    const int before = m_model->rowCount();
    m_document.EditRecorder(Recorder(), tr("Add camera"), [&](plan::Recorder& recorder) {
        if (recorder.cameras.size() < static_cast<std::size_t>(recorder.channels)) {
            recorder.cameras.emplace_back();
        }
    });
    if (m_model->rowCount() <= before) {
        return;
    }
    // The new camera is the one row selected, in view, ready for its settings.
    const QModelIndex added = m_model->index(before, CameraTableModel::Name);
    m_cameras->setCurrentIndex(added);
    m_cameras->scrollTo(added);
    emit Done(tr("Camera %1 added and selected.").arg(before + 1));
}

void RecorderEditor::SaySelection() {
    const auto rows = m_cameras->selectionModel()->selectedRows().size();
    // One row is the current one, which the screen reader reads as the focus moves.
    if (rows > 1) {
        emit Done(tr("%1 cameras selected.").arg(rows));
    }
}

void RecorderEditor::RemoveSelectedCameras() {
    std::set<std::size_t> rows;
    for (const QModelIndex& index : m_cameras->selectionModel()->selectedRows()) {
        rows.insert(static_cast<std::size_t>(index.row()));
    }
    if (rows.empty() && m_cameras->currentIndex().isValid()) {
        rows.insert(static_cast<std::size_t>(m_cameras->currentIndex().row()));
    }
    if (rows.empty()) {
        return;
    }
    const QString removal =
        rows.size() == 1 ? tr("Remove 1 camera") : tr("Remove %1 cameras").arg(rows.size());
    m_document.EditRecorder(Recorder(), removal, [&](plan::Recorder& recorder) {
        auto& cameras = recorder.cameras;
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            if (*row < cameras.size()) {
                cameras.erase(cameras.begin() + static_cast<long>(*row));
            }
        }
    });
    emit Done(rows.size() == 1 ? tr("1 camera removed.")
                               : tr("%1 cameras removed.").arg(rows.size()));
}

} // namespace nvr::planner
