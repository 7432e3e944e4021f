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
#include "ShowInList.h"
#include "Texts.h"
#include "UndoKeysToDocument.h"
#include "WheelNeedsFocus.h"
#include "plan/Keys.h"
#include "plan/Layout.h"
#include "plan/Rules.h"
#include "plan/Validate.h"
#include "planner/CameraTableModel.h"
#include "planner/Contrast.h"
#include "planner/PlanDocument.h"
#include "window/DropDownList.h"
#include "window/StaticText.h"

namespace nvr::planner {

namespace {

// A label for a fault, hidden while there is none, read out by screen readers.
nvr::window::StaticText* MakeFaultLabel(const QString& accessibleName, QWidget* parent) {
    auto* label = new nvr::window::StaticText(parent);
    label->setObjectName(accessibleName);
    label->setAccessibleName(accessibleName);
    // A fault quotes what the user typed: shown as typed, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setVisible(false);
    return label;
}

// Red words, readable on the window's background of the palette the label's parent has.
void ColourFault(QLabel* label) {
    QPalette palette = label->parentWidget()->palette();
    palette.setColor(QPalette::WindowText, FaultColour(palette));
    label->setPalette(palette);
}

// A result: its accessible name says what it is, and screen readers read its text as its value
// (a plain label's accessible name would replace the figure). The figure is plain text, neither
// selectable nor sent as a change of text: a selectable label reports each change of its text,
// Orca does not say those of a label, and the twenty of them at each edit flooded its queue until
// it dropped the notification that says the new figures (see Verdict()). It wraps at spaces, so
// that in a wider font the results take more lines, never more width than the page.
nvr::window::StaticText* MakeFigure(const QString& accessibleName, QWidget* parent) {
    auto* label = new nvr::window::StaticText(parent);
    label->setObjectName(accessibleName);
    label->setAccessibleName(accessibleName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// A row of a form: its label, the buddy of the field itself (not of a row around it, which takes
// no focus), so that the label's letter takes the focus to the field and screen readers read the
// label as the field's name; and the field with the fault beside it. Label and field are
// siblings, since Qt looks for a field's label among its siblings only.
void AddRow(QFormLayout* form, const QString& label, QWidget* field, QLabel* fault) {
    auto* title = new QLabel(label, form->parentWidget());
    title->setBuddy(field);
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(fault, 1);
    form->addRow(title, row);
}

// Shows the faults beside the field and makes them the field's description, which a screen reader
// reads with the field (a label beside a field is not linked to it).
void ShowFaults(nvr::window::StaticText* label, QWidget* field,
                const std::vector<const plan::PlanError*>& errors) {
    QStringList lines;
    for (const plan::PlanError* error : errors) {
        lines << ToQString(error->message);
    }
    label->SetShownText(lines.join('\n'));
    label->setVisible(!lines.isEmpty());
    field->setAccessibleDescription(lines.join(' '));
}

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
        {plan::keys::kRetentionDays, QT_TR_NOOP("Keep recordings for")},
    };
    const auto title = titles.find(error.field);
    return title != titles.end() ? QObject::tr(title->second) : ToQString(error.field);
}

QString GBText(const std::string& text) {
    return QObject::tr("%1 GB").arg(ToQString(text).trimmed());
}

} // namespace

RecorderEditor::RecorderEditor(PlanDocument& document, QWidget* parent)
    : QWidget(parent), m_document(document) {
    Build();
    ColourFaults();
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

void RecorderEditor::ColourFaults() {
    for (QLabel* fault : {m_channelsFault, m_camerasFault, m_diskFault, m_arrayFault,
                          m_retentionFault, m_noFigures}) {
        ColourFault(fault);
    }
}

void RecorderEditor::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        ColourFaults();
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

    auto* storageBox = new QGroupBox(tr("S&torage"), this);
    auto* storageForm = new QFormLayout(storageBox);
    storageForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_disk = new QComboBox(storageBox);
    m_disk->setEditable(true);
    m_disk->setInsertPolicy(QComboBox::NoInsert);
    m_disk->addItems(ToQStringList(plan::DiskSizeLabelTexts()));
    m_disk->setAccessibleName(tr("Disk size: a label or a number of GB"));
    // The size is put into the plan when it is entered: Ctrl+Z then undoes the plan, as
    // everywhere else in the window.
    m_disk->installEventFilter(new UndoKeysToDocument(m_disk));
    m_diskFault = MakeFaultLabel(tr("Disk size fault"), storageBox);
    AddRow(storageForm, tr("D&isk size:"), m_disk, m_diskFault);
    m_disks = new QSpinBox(storageBox);
    m_disks->setRange(0, plan::kMaxDisks);
    m_disks->setAccessibleName(tr("Number of disks"));
    m_disks->installEventFilter(new UndoKeysToDocument(m_disks));
    storageForm->addRow(tr("N&umber of disks:"), m_disks);
    m_layout = new nvr::window::DropDownList(storageBox);
    m_layout->setAccessibleName(tr("Disk layout"));
    for (plan::ArrayLayout layout : plan::kLayouts) {
        m_layout->addItem(ToQString(std::string(plan::LayoutTitle(layout))),
                          static_cast<int>(layout));
    }
    m_arrayFault = MakeFaultLabel(tr("Disk layout fault"), storageBox);
    AddRow(storageForm, tr("&Layout:"), m_layout, m_arrayFault);
    auto* retentionRow = new QWidget(storageBox);
    auto* retentionLayout = new QHBoxLayout(retentionRow);
    retentionLayout->setContentsMargins(0, 0, 0, 0);
    m_hasRetention = new QCheckBox(tr("&Keep recordings for"), retentionRow);
    m_retention = new QDoubleSpinBox(retentionRow);
    m_retention->setRange(plan::kRetentionDaysRange.minimum, plan::kRetentionDaysRange.maximum);
    m_retention->setSingleStep(plan::kRetentionDaysRange.step);
    m_retention->setDecimals(1);
    m_retention->setSuffix(tr(" days"));
    // Named by the words before it, its visible label (the check box's).
    m_retention->setAccessibleName(tr("Keep recordings for"));
    m_retention->installEventFilter(new UndoKeysToDocument(m_retention));
    m_retentionFault = MakeFaultLabel(tr("Retention target fault"), retentionRow);
    retentionLayout->addWidget(m_hasRetention);
    retentionLayout->addWidget(m_retention);
    retentionLayout->addWidget(m_retentionFault, 1);
    retentionLayout->addStretch(0);
    storageForm->addRow(tr("Retention:"), retentionRow);
    settings->addWidget(storageBox);
    settings->addStretch(1);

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
    m_usable = MakeFigure(tr("Usable capacity"), resultsBox);
    m_hours = MakeFigure(tr("Hours until full"), resultsBox);
    m_days = MakeFigure(tr("Days until full"), resultsBox);
    m_retentionMet = MakeFigure(tr("Retention target met"), resultsBox);
    m_needed = MakeFigure(tr("Capacity needed"), resultsBox);
    m_smallestDisk = MakeFigure(tr("Smallest single disk"), resultsBox);
    m_disksNeeded = MakeFigure(tr("Disks needed"), resultsBox);
    const std::pair<QString, QLabel*> results[] = {{tr("Total MB per hour:"), m_totalMBPerHour},
                                                   {tr("Total GB per day:"), m_totalGBPerDay},
                                                   {tr("Total bit rate:"), m_totalMbits},
                                                   {tr("Usable capacity:"), m_usable},
                                                   {tr("Until full:"), m_hours},
                                                   {tr("Days until full:"), m_days},
                                                   {tr("Retention target:"), m_retentionMet},
                                                   {tr("Capacity needed:"), m_needed},
                                                   {tr("Smallest single disk:"), m_smallestDisk},
                                                   {tr("Disks needed:"), m_disksNeeded}};
    int row = 1;
    for (const auto& [text, figure] : results) {
        auto* title = new QLabel(text, resultsBox);
        title->setBuddy(figure);
        resultsGrid->addWidget(title, row, 0, Qt::AlignLeft | Qt::AlignTop);
        resultsGrid->addWidget(figure, row, 1);
        ++row;
    }
    upper->addWidget(resultsBox, 1);

    // On a page that scrolls, the wheel turns a field only once the user has chosen it.
    for (QWidget* field :
         std::initializer_list<QWidget*>{m_channels, m_disk, m_disks, m_layout, m_retention}) {
        WheelNeedsFocus::InstallOn(field);
    }

    connect(m_name, &QLineEdit::editingFinished, this, &RecorderEditor::CommitName);
    connect(m_channels, &QComboBox::activated, this, &RecorderEditor::CommitChannels);
    connect(m_channels->lineEdit(), &QLineEdit::editingFinished, this,
            &RecorderEditor::CommitChannels);
    connect(m_disk, &QComboBox::activated, this, &RecorderEditor::CommitDisk);
    connect(m_disk->lineEdit(), &QLineEdit::editingFinished, this, &RecorderEditor::CommitDisk);
    connect(m_disks, &QSpinBox::valueChanged, this, &RecorderEditor::CommitDisks);
    connect(m_layout, &QComboBox::activated, this, &RecorderEditor::CommitLayout);
    connect(m_hasRetention, &QCheckBox::toggled, this, [this] { CommitRetention(false); });
    connect(m_retention, &QDoubleSpinBox::valueChanged, this, [this] { CommitRetention(true); });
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
    return said.join(' ');
}

void RecorderEditor::RefreshFields() {
    const plan::Recorder& recorder = m_document.Plan().recorders[Recorder()];
    const QSignalBlocker blockName(m_name);
    const QSignalBlocker blockChannels(m_channels);
    const QSignalBlocker blockChannelsLine(m_channels->lineEdit());
    const QSignalBlocker blockDisk(m_disk);
    const QSignalBlocker blockDiskLine(m_disk->lineEdit());
    const QSignalBlocker blockDisks(m_disks);
    const QSignalBlocker blockLayout(m_layout);
    const QSignalBlocker blockHasRetention(m_hasRetention);
    const QSignalBlocker blockRetention(m_retention);

    if (m_name->text() != ToQString(recorder.name)) {
        m_name->setText(ToQString(recorder.name));
    }
    m_name->setPlaceholderText(ToQString(plan::RecorderTitle({}, Recorder())));
    ShowInList(m_channels, QString::number(recorder.channels));
    if (m_disk->currentText() != ToQString(recorder.storage.disk)) {
        m_disk->setCurrentText(ToQString(recorder.storage.disk));
    }
    m_disks->setValue(recorder.storage.disks);
    m_layout->setCurrentIndex(m_layout->findData(static_cast<int>(recorder.storage.layout)));
    m_hasRetention->setChecked(recorder.retentionDays.has_value());
    m_retention->setEnabled(recorder.retentionDays.has_value());
    if (recorder.retentionDays) {
        m_retention->setValue(*recorder.retentionDays);
    }
    m_addCamera->setEnabled(recorder.cameras.size() < static_cast<std::size_t>(recorder.channels));
}

void RecorderEditor::RefreshFaults() {
    const PlanEvaluation& evaluation = m_document.Evaluation();
    ShowFaults(m_channelsFault, m_channels,
               ErrorsOf(evaluation, Recorder(), plan::keys::kChannels));
    ShowFaults(m_diskFault, m_disk, ErrorsOf(evaluation, Recorder(), plan::keys::kDisk));
    std::vector<const plan::PlanError*> array =
        ErrorsOf(evaluation, Recorder(), plan::keys::kDisks);
    for (const plan::PlanError* error : ErrorsOf(evaluation, Recorder(), plan::keys::kLayout)) {
        array.push_back(error);
    }
    ShowFaults(m_arrayFault, m_layout, array);
    ShowFaults(m_retentionFault, m_retention,
               ErrorsOf(evaluation, Recorder(), plan::keys::kRetentionDays));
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
    const QString none = tr("-");
    if (!result) {
        for (nvr::window::StaticText* label :
             {m_totalMBPerHour, m_totalGBPerDay, m_totalMbits, m_usable, m_hours, m_days,
              m_retentionMet, m_needed, m_smallestDisk, m_disksNeeded}) {
            label->setText(none);
        }
        return;
    }
    m_totalMBPerHour->setText(tr("%1 MB").arg(ToQString(result->totals.mbPerHourText).trimmed()));
    m_totalGBPerDay->setText(GBText(result->totals.gbPerDayText));
    m_totalMbits->setText(
        tr("%1 Mbit/s").arg(ToQString(plan::MbitText(result->totals.mbitPerSecond))));
    m_usable->setText(tr("%1 (%2 x %3, %4)")
                          .arg(GBText(result->usableGBText), QString::number(result->storage.disks),
                               ToQString(result->diskText),
                               ToQString(std::string(plan::LayoutTitle(result->storage.layout)))));
    m_hours->setText(ToQString(result->hoursText).trimmed());
    m_days->setText(ToQString(result->daysText).trimmed());
    if (!result->retention) {
        m_retentionMet->setText(tr("none set"));
        for (nvr::window::StaticText* label : {m_needed, m_smallestDisk, m_disksNeeded}) {
            label->setText(none);
        }
        return;
    }
    const plan::RetentionResult& retention = *result->retention;
    const QString held = QString::number(result->days, 'f', 2);
    m_retentionMet->setText(
        retention.met
            ? tr("met: %1 days held, target %2 days").arg(held, FigureText(retention.days))
            : tr("NOT met: %1 days held, target %2 days").arg(held, FigureText(retention.days)));
    m_needed->setText(GBText(retention.neededGBText));
    m_smallestDisk->setText(retention.smallestLabel ? ToQString(*retention.smallestLabel)
                                                    : tr("none of the disk sizes is large enough"));
    m_disksNeeded->setText(
        retention.disksNeeded
            ? tr("%1 of %2 in %3")
                  .arg(*retention.disksNeeded)
                  .arg(ToQString(result->diskText),
                       ToQString(std::string(plan::LayoutTitle(result->storage.layout))))
            : tr("more than %1 disks").arg(plan::kMaxDisks));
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

void RecorderEditor::CommitDisk() {
    const std::string disk = ToStdString(m_disk->currentText().trimmed());
    m_document.EditRecorder(Recorder(), tr("Set disk size"),
                            [&](plan::Recorder& recorder) { recorder.storage.disk = disk; });
}

void RecorderEditor::CommitDisks() {
    const int disks = m_disks->value();
    m_document.EditRecorder(
        Recorder(), tr("Set number of disks"),
        [&](plan::Recorder& recorder) { recorder.storage.disks = disks; },
        QStringLiteral("disks:%1").arg(Recorder()));
}

void RecorderEditor::CommitLayout() {
    const auto layout = static_cast<plan::ArrayLayout>(m_layout->currentData().toInt());
    m_document.EditRecorder(Recorder(), tr("Set disk layout"),
                            [&](plan::Recorder& recorder) { recorder.storage.layout = layout; });
}

void RecorderEditor::CommitRetention(bool typed) {
    std::optional<double> days;
    if (m_hasRetention->isChecked()) {
        days = m_retention->value();
    }
    m_document.EditRecorder(
        Recorder(), tr("Set retention target"),
        [&](plan::Recorder& recorder) { recorder.retentionDays = days; },
        typed ? QStringLiteral("retention:%1").arg(Recorder()) : QString());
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
