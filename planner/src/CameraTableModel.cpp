// SPDX-License-Identifier: MIT
#include "planner/CameraTableModel.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <variant>

#include <QCoreApplication>
#include <QItemSelectionModel>

#include "Texts.h"
#include "plan/CameraPresets.h"
#include "plan/Keys.h"
#include "plan/Rules.h"
#include "plan/StreamRate.h"
#include "plan/Validate.h"
#include "planner/PlanDocument.h"

namespace nvr::planner {

namespace {

// Each column in the order of CameraTableModel::Column: its heading, and the plan-file key of the
// setting it shows (results have none), for the faults shown in its cells.
struct ColumnFacts {
    const char* heading;
    const char* field;
};

// FactsOf indexes this array by column number, so its order must match the Column enum, and its
// size is tied to ColumnCount; the headings are marked for translation here and translated by
// headerData as they are shown.
constexpr std::array<ColumnFacts, CameraTableModel::ColumnCount> kColumns{{
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "Camera"), plan::keys::kName},
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "Model"), plan::keys::kModelName},
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "Recording"), plan::keys::kEnabled},
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "Resolution"), plan::keys::kResolution},
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "Quality"), plan::keys::kQuality},
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "Frame rate"), plan::keys::kFrameRate},
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "Audio"), plan::keys::kAudio},
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "Hours/day"), plan::keys::kHoursPerDay},
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "MB/hour"), ""},
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "GB/day"), ""},
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "Average Mbit/s"), ""},
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "Peak Mbit/s"), ""},
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "Source"), plan::keys::kSource},
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "Codec"), plan::keys::kCodec},
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "Mode"), plan::keys::kRecording},
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "Preset"), plan::keys::kPreset},
}};

// Any column outside 0 to ColumnCount - 1, such as -1, gives null.
const ColumnFacts* FactsOf(int column) {
    return column >= 0 && column < CameraTableModel::ColumnCount
               ? &kColumns[static_cast<std::size_t>(column)]
               : nullptr;
}

// A column out of range gives the empty key, as a result column does.
const char* FieldOf(int column) {
    const ColumnFacts* facts = FactsOf(column);
    return facts != nullptr ? facts->field : "";
}

QStringList FrameRateTexts(const plan::Camera& camera) {
    QStringList texts;
    // The frame rates on offer depend on both the camera's source and its resolution, and the list
    // shows them as text.
    for (int rate : plan::FrameRateChoices(camera.source, camera.resolution)) {
        texts << QString::number(rate);
    }
    return texts;
}

// The user's presets; none while the user's file has faults.
plan::Presets UserPresets() {
    // The user's file is read again on every call, so each list and lookup sees it as it is now.
    plan::PresetsOrErrors read = plan::ReadUserPresets();
    auto* presets = std::get_if<plan::Presets>(&read);
    return presets != nullptr ? std::move(*presets) : plan::Presets();
}

} // namespace

CameraTableModel::CameraTableModel(PlanDocument& document, QObject* parent)
    : QAbstractTableModel(parent), m_document(document) {
    connect(&m_document, &PlanDocument::Changed, this, &CameraTableModel::OnChanged);
    connect(&m_document, &PlanDocument::CurrentRecorderChanged, this,
            &CameraTableModel::OnCurrentChanged);
    // Remembers the row count, so that OnChanged can tell whether a change added or removed
    // cameras.
    m_rows = rowCount();
}

std::size_t CameraTableModel::Recorder() const {
    return m_document.CurrentRecorder();
}

bool CameraTableModel::HasRecorder() const {
    // The current recorder's index may lie past the plan's recorders; every read of a camera is
    // guarded by this first.
    return Recorder() < m_document.Plan().recorders.size();
}

bool CameraTableModel::IsCamera(const QModelIndex& index) const {
    // CameraAt indexes without checks, so every caller tests IsCamera first.
    return index.isValid() && HasRecorder() && index.row() < rowCount();
}

const plan::Camera& CameraTableModel::CameraAt(const QModelIndex& index) const {
    return m_document.Plan().recorders[Recorder()].cameras[static_cast<std::size_t>(index.row())];
}

int CameraTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: no cell has children, and with no recorder there are no rows.
    if (parent.isValid() || !HasRecorder()) {
        return 0;
    }
    return static_cast<int>(m_document.Plan().recorders[Recorder()].cameras.size());
}

int CameraTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CameraTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        // Rows are numbered from 1 in the vertical header.
        return QString::number(section + 1);
    }
    const ColumnFacts* facts = FactsOf(section);
    return facts != nullptr ? QVariant(tr(facts->heading)) : QVariant();
}

Qt::ItemFlags CameraTableModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Recording and Audio are shown as check boxes, set through CheckStateRole rather than an
    // editor.
    if (index.column() == Recording || index.column() == Audio) {
        return flags | Qt::ItemIsUserCheckable;
    }
    // A table rate has no codec to set.
    const bool noCodec = index.column() == Codec && IsCamera(index) &&
                         CameraAt(index).source == plan::RateSource::Table;
    // The figure columns are results and never editable.
    return IsFigure(index.column()) || noCodec ? flags : flags | Qt::ItemIsEditable;
}

QVariant CameraTableModel::data(const QModelIndex& index, int role) const {
    if (!IsCamera(index)) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    const plan::Camera& camera = CameraAt(index);
    const int column = index.column();
    switch (role) {
    case Qt::CheckStateRole:
        return Switch(camera, column);
    case ChoicesRole:
        return Choices(camera, column);
    case TypedRole:
        // True only in the Resolution column, and only when the source is not Table; every other
        // cell answers false.
        return column == Resolution && camera.source != plan::RateSource::Table;
    case Qt::ToolTipRole:
        return Faults(row, column);
    case Qt::AccessibleTextRole:
        // Reads as, for example, "Frame rate, camera 2: 15".
        return tr("%1, camera %2: %3")
            .arg(headerData(column, Qt::Horizontal, Qt::DisplayRole).toString())
            .arg(index.row() + 1)
            .arg(data(index, Qt::DisplayRole).toString());
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The display and edit texts differ only for a camera's name, where editing gives the
        // camera's own name even when it is empty.
        return IsFigure(column) ? QVariant(Figure(row, camera, column))
                                : Setting(camera, row, column, role == Qt::EditRole);
    default:
        return {};
    }
}

bool CameraTableModel::IsFigure(int column) {
    return column == MBPerHour || column == GBPerDay || column == AverageMbits || column == Mbits;
}

QVariant CameraTableModel::Switch(const plan::Camera& camera, int column) {
    if (column != Recording && column != Audio) {
        return {};
    }
    return (column == Recording ? camera.enabled : camera.audio) ? Qt::Checked : Qt::Unchecked;
}

QVariant CameraTableModel::Choices(const plan::Camera& camera, int column) {
    switch (column) {
    case Resolution:
        return ToQStringList(plan::ResolutionChoices(camera.source));
    case Quality:
        return ToQStringList(plan::QualityTexts());
    case FrameRate:
        return FrameRateTexts(camera);
    case Source:
        return ToQStringList(plan::SourceTexts());
    case Codec:
        return ToQStringList(plan::CodecTexts());
    case Mode:
        return ToQStringList(plan::RecordingTexts());
    case Preset:
        return PresetNames();
    default:
        return {};
    }
}

// Each fault of this camera and this column's key becomes one line of the tooltip; with none, the
// null value shows no tooltip.
QVariant CameraTableModel::Faults(std::size_t row, int column) const {
    QStringList lines;
    for (const plan::PlanError* error :
         ErrorsOf(m_document.Evaluation(), Recorder(), FieldOf(column), row)) {
        lines << ToQString(error->message);
    }
    return lines.isEmpty() ? QVariant() : QVariant(lines.join('\n'));
}

QVariant CameraTableModel::Setting(const plan::Camera& camera, std::size_t row, int column,
                                   bool editing) {
    switch (column) {
    case Name:
        // Shown, a camera without a name of its own is called by its number.
        return editing || !camera.name.empty() ? ToQString(camera.name)
                                               : ToQString(plan::CameraTitle(camera, row));
    case ModelName:
        return ToQString(camera.modelName);
    case Recording:
        return camera.enabled ? tr("on") : tr("off");
    case Resolution:
        return ToQString(camera.resolution);
    case Quality:
        return ToQString(camera.quality);
    case FrameRate:
        return QString::number(camera.frameRate);
    case Audio:
        return camera.audio ? tr("on") : tr("off");
    case HoursPerDay:
        // Hours per day are written with the same formatting as the figures.
        return FigureText(camera.hoursPerDay);
    case Source:
        return ToQString(std::string(plan::SourceName(camera.source)));
    case Codec:
        // A table rate has no codec of its own.
        return camera.source == plan::RateSource::Table
                   ? QString()
                   : ToQString(std::string(plan::CodecName(camera.codec)));
    case Mode:
        return ToQString(std::string(plan::RecordingName(camera.recording)));
    case Preset:
        return ToQString(camera.preset);
    default:
        return {};
    }
}

QString CameraTableModel::Figure(std::size_t row, const plan::Camera& camera, int column) const {
    // The recorder's result is empty while the recorder has faults.
    const auto& result = m_document.Evaluation().recorders[Recorder()];
    if (!result || row >= result->cameras.size()) {
        return {}; // no figures while the recorder has faults
    }
    const plan::CameraResult& figures = result->cameras[row];
    // A camera switched off sends nothing, and one whose settings the window's table has no rate
    // for has no rate to show.
    const bool rated = camera.enabled && figures.supported;
    switch (column) {
    case MBPerHour:
        // MB/hour and GB/day come from the evaluation as text and are shown whether or not the
        // camera is rated; trimming drops their padding.
        return ToQString(figures.mbPerHourText).trimmed();
    case GBPerDay:
        return ToQString(figures.gbPerDayText).trimmed();
    case AverageMbits:
        return rated ? ToQString(plan::MbitText(figures.averageMbitPerSecond)) : QString();
    case Mbits:
        return rated ? ToQString(plan::MbitText(figures.mbitPerSecond)) : QString();
    default:
        return {};
    }
}

// If the edited row is selected, every selected row is edited; otherwise only that row. With rows
// 1, 2 and 4 selected, editing row 2 gives {1, 2, 4}, while editing row 3 gives {3}.
std::vector<std::size_t> CameraTableModel::RowsToEdit(int row) const {
    std::vector<std::size_t> rows;
    if (m_selection && m_selection->isRowSelected(row)) {
        for (const QModelIndex& selected : m_selection->selectedRows()) {
            rows.push_back(static_cast<std::size_t>(selected.row()));
        }
    }
    if (rows.empty()) {
        rows.push_back(static_cast<std::size_t>(row));
    }
    // The selection lists rows in the order they were chosen, so they are sorted before use.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QStringList CameraTableModel::PresetNames() {
    QStringList names;
    // Shipped presets come first, then the user's; a name found in both appears twice.
    for (const plan::Presets& presets : {plan::ShippedPresets(), UserPresets()}) {
        for (const plan::CameraPreset& preset : presets) {
            names << ToQString(preset.name);
        }
    }
    return names;
}

void CameraTableModel::EditCameras(int row, const QString& what,
                                   const std::function<void(plan::Camera&)>& change,
                                   const QString& field) {
    // A row out of range, or no recorder at all, makes no edit.
    if (!HasRecorder() || row < 0 || row >= rowCount()) {
        return;
    }
    const std::vector<std::size_t> rows = RowsToEdit(row);
    const std::size_t recorder = Recorder();
    // The step to undo is named, for example, "Set Quality of camera 3" or "Set Quality of 4
    // cameras".
    const QString description = rows.size() == 1
                                    ? tr("Set %1 of camera %2").arg(what).arg(rows.front() + 1)
                                    : tr("Set %1 of %2 cameras").arg(what).arg(rows.size());
    const std::optional<std::size_t> one =
        rows.size() == 1 ? std::optional<std::size_t>(rows.front()) : std::nullopt;
    m_document.EditRecorder(
        recorder, description,
        [&](plan::Recorder& edited) {
            for (std::size_t camera : rows) {
                change(edited.cameras[camera]);
            }
        },
        field.isEmpty() ? QString() : QStringLiteral("%1:%2:%3").arg(field).arg(recorder).arg(row),
        one);
}

bool CameraTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!IsCamera(index)) {
        return false;
    }
    const int column = index.column();
    // A check state is taken only for Recording and Audio; any other role but EditRole is refused.
    const bool check = role == Qt::CheckStateRole && (column == Recording || column == Audio);
    if (!check && role != Qt::EditRole) {
        return false;
    }
    const QString text = value.toString();
    const std::string chosen = ToStdString(text);
    bool ok = true;
    // Only the Hours/day column parses a number, and a text that is not one clears `ok`.
    const double hours = column == HoursPerDay ? text.toDouble(&ok) : 0.0;
    // Names are parsed before the edit, so an unknown source, codec or mode is refused without
    // touching the plan or adding a step to undo.
    const auto source = column == Source ? plan::SourceFromName(chosen) : std::nullopt;
    const auto codec = column == Codec ? plan::CodecFromName(chosen) : std::nullopt;
    const auto mode = column == Mode ? plan::RecordingFromName(chosen) : std::nullopt;
    std::optional<plan::CameraPreset> preset;
    if (column == Preset) {
        // The preset is looked up among the user's presets; a name not found there is refused.
        const plan::Presets user = UserPresets();
        if (const plan::CameraPreset* found = plan::FindPreset(user, chosen)) {
            preset = *found;
        }
    }
    if (!ok || (column == Source && !source) || (column == Codec && !codec) ||
        (column == Mode && !mode) || (column == Preset && !preset)) {
        return false;
    }
    // Only a Checked state switches on; any other value switches off.
    const bool on = check && value.toInt() == Qt::Checked;
    // The column heading names the setting in the step to undo, for example "Frame rate".
    const QString what = headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    EditCameras(index.row(), what, [&](plan::Camera& camera) {
        switch (column) {
        case Name:
            camera.name = ToStdString(text.trimmed());
            break;
        case ModelName:
            camera.modelName = ToStdString(text.trimmed());
            break;
        case Recording:
            camera.enabled = on;
            break;
        case Resolution:
            plan::SetResolution(camera, ToStdString(text.trimmed()));
            break;
        case Quality:
            camera.quality = chosen;
            break;
        case FrameRate:
            camera.frameRate = text.toInt();
            break;
        case Audio:
            camera.audio = on;
            break;
        case HoursPerDay:
            camera.hoursPerDay = hours;
            break;
        case Source:
            camera.source = *source;
            break;
        case Codec:
            camera.codec = *codec;
            break;
        case Mode:
            camera.recording = *mode;
            break;
        case Preset:
            plan::ApplyPreset(camera, *preset);
            break;
        default:
            break;
        }
    });
    return true;
}

void CameraTableModel::OnCurrentChanged() {
    // Nothing is changed between begin and end: the reset makes the views drop every row and read
    // the current recorder's cameras again.
    beginResetModel();
    endResetModel();
    // The count is taken after the reset, so the next change is compared with the rows now shown.
    m_rows = rowCount();
}

void CameraTableModel::OnChanged(const PlanChange& change) {
    // Changes to other recorders leave this table as it is.
    if (!change.Touches(Recorder())) {
        return;
    }
    const int rows = rowCount();
    // Added or removed cameras are handled by a full reset rather than by inserting or removing
    // rows.
    if (rows != m_rows) {
        OnCurrentChanged();
        return;
    }
    // Every row, even for an edit of one camera: the recorder's faults and figures, which every
    // row shows, may have come or gone with it.
    if (rows > 0) {
        emit dataChanged(index(0, 0), index(rows - 1, ColumnCount - 1));
    }
}

} // namespace nvr::planner
