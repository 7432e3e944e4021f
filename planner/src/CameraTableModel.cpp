// SPDX-License-Identifier: MIT
#include "planner/CameraTableModel.h"

#include <algorithm>
#include <array>
#include <optional>

#include <QCoreApplication>
#include <QItemSelectionModel>

#include "Texts.h"
#include "plan/Keys.h"
#include "plan/Rules.h"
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

constexpr std::array<ColumnFacts, CameraTableModel::ColumnCount> kColumns{{
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "Camera"), plan::keys::kName},
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "Recording"), plan::keys::kEnabled},
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "Resolution"), plan::keys::kResolution},
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "Quality"), plan::keys::kQuality},
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "Frame rate"), plan::keys::kFrameRate},
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "Audio"), plan::keys::kAudio},
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "Hours/day"), plan::keys::kHoursPerDay},
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "MB/hour"), ""},
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "GB/day"), ""},
    {QT_TRANSLATE_NOOP("nvr::planner::CameraTableModel", "Mbit/s"), ""},
}};

const ColumnFacts* FactsOf(int column) {
    return column >= 0 && column < CameraTableModel::ColumnCount
               ? &kColumns[static_cast<std::size_t>(column)]
               : nullptr;
}

const char* FieldOf(int column) {
    const ColumnFacts* facts = FactsOf(column);
    return facts != nullptr ? facts->field : "";
}

QStringList FrameRateTexts(const std::string& resolution) {
    QStringList texts;
    for (int rate : plan::OfferedFrameRates(resolution)) {
        texts << QString::number(rate);
    }
    return texts;
}

} // namespace

CameraTableModel::CameraTableModel(PlanDocument& document, QObject* parent)
    : QAbstractTableModel(parent), m_document(document) {
    connect(&m_document, &PlanDocument::Changed, this, &CameraTableModel::OnChanged);
    connect(&m_document, &PlanDocument::CurrentRecorderChanged, this,
            &CameraTableModel::OnCurrentChanged);
    m_rows = rowCount();
}

std::size_t CameraTableModel::Recorder() const {
    return m_document.CurrentRecorder();
}

bool CameraTableModel::HasRecorder() const {
    return Recorder() < m_document.Plan().recorders.size();
}

int CameraTableModel::rowCount(const QModelIndex& parent) const {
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
        return QString::number(section + 1);
    }
    const ColumnFacts* facts = FactsOf(section);
    return facts != nullptr ? QVariant(tr(facts->heading)) : QVariant();
}

Qt::ItemFlags CameraTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    switch (index.column()) {
    case Recording:
    case Audio:
        return flags | Qt::ItemIsUserCheckable;
    case MBPerHour:
    case GBPerDay:
    case Mbits:
        return flags;
    default:
        return flags | Qt::ItemIsEditable;
    }
}

QVariant CameraTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !HasRecorder() || index.row() >= rowCount()) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    const plan::Camera& camera = m_document.Plan().recorders[Recorder()].cameras[row];
    const PlanEvaluation& evaluation = m_document.Evaluation();
    const auto& result = evaluation.recorders[Recorder()];
    const int column = index.column();

    if (role == Qt::CheckStateRole) {
        if (column == Recording) {
            return camera.enabled ? Qt::Checked : Qt::Unchecked;
        }
        if (column == Audio) {
            return camera.audio ? Qt::Checked : Qt::Unchecked;
        }
        return {};
    }
    if (role == ChoicesRole) {
        switch (column) {
        case Resolution:
            return ToQStringList(plan::ResolutionTexts());
        case Quality:
            return ToQStringList(plan::QualityTexts());
        case FrameRate:
            return FrameRateTexts(camera.resolution);
        default:
            return {};
        }
    }
    if (role == Qt::ToolTipRole) {
        QStringList lines;
        for (const plan::PlanError* error :
             ErrorsOf(evaluation, Recorder(), FieldOf(column), row)) {
            lines << ToQString(error->message);
        }
        return lines.isEmpty() ? QVariant() : QVariant(lines.join('\n'));
    }
    if (role == Qt::AccessibleTextRole) {
        return tr("%1, camera %2: %3")
            .arg(headerData(column, Qt::Horizontal, Qt::DisplayRole).toString())
            .arg(index.row() + 1)
            .arg(data(index, Qt::DisplayRole).toString());
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    const plan::CameraResult* figures =
        result && row < result->cameras.size() ? &result->cameras[row] : nullptr;
    switch (column) {
    case Name:
        return role == Qt::EditRole || !camera.name.empty()
                   ? ToQString(camera.name)
                   : ToQString(plan::CameraTitle(camera, row));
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
        return FigureText(camera.hoursPerDay);
    case MBPerHour:
        return figures ? ToQString(figures->mbPerHourText).trimmed() : QString();
    case GBPerDay:
        return figures ? ToQString(figures->gbPerDayText).trimmed() : QString();
    case Mbits:
        return figures && camera.enabled && figures->supported
                   ? ToQString(plan::MbitText(figures->mbitPerSecond))
                   : QString();
    default:
        return {};
    }
}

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
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool CameraTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || !HasRecorder() || index.row() >= rowCount()) {
        return false;
    }
    const int column = index.column();
    const bool check = role == Qt::CheckStateRole && (column == Recording || column == Audio);
    if (!check && role != Qt::EditRole) {
        return false;
    }
    const std::vector<std::size_t> rows = RowsToEdit(index.row());
    const std::size_t recorder = Recorder();
    const QString text = value.toString();
    bool ok = true;
    const double hours = column == HoursPerDay ? text.toDouble(&ok) : 0.0;
    if (!ok) {
        return false;
    }
    const bool on = check && value.toInt() == Qt::Checked;
    const QString what = headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const QString description = rows.size() == 1
                                    ? tr("Set %1 of camera %2").arg(what).arg(rows.front() + 1)
                                    : tr("Set %1 of %2 cameras").arg(what).arg(rows.size());
    const std::optional<std::size_t> one =
        rows.size() == 1 ? std::optional<std::size_t>(rows.front()) : std::nullopt;
    m_document.EditRecorder(
        recorder, description,
        [&](plan::Recorder& edited) {
            for (std::size_t row : rows) {
                plan::Camera& camera = edited.cameras[row];
                switch (column) {
                case Name:
                    camera.name = ToStdString(text.trimmed());
                    break;
                case Recording:
                    camera.enabled = on;
                    break;
                case Resolution:
                    plan::SetResolution(camera, ToStdString(text));
                    break;
                case Quality:
                    camera.quality = ToStdString(text);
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
                default:
                    break;
                }
            }
        },
        {}, one);
    return true;
}

void CameraTableModel::OnCurrentChanged() {
    beginResetModel();
    endResetModel();
    m_rows = rowCount();
}

void CameraTableModel::OnChanged(const PlanChange& change) {
    if (!change.Touches(Recorder())) {
        return;
    }
    const int rows = rowCount();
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
