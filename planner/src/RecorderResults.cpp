// SPDX-License-Identifier: MIT
#include "RecorderResults.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QGridLayout>
#include <QLabel>
#include <QStringList>

#include "FormRows.h"
#include "Texts.h"
#include "plan/Capacity.h"
#include "plan/Keys.h"
#include "plan/Layout.h"
#include "plan/ModelFactors.h"
#include "plan/ReportWriters.h"
#include "planner/PlanDocument.h"
#include "window/StaticText.h"

namespace nvr::planner {

namespace {

// What a fault is about, as the window labels it.
QString FaultTitle(const plan::PlanError& error) {
    // A camera's fault is titled by its name, or by its 1-based number when it has no name: index
    // 2 with no name gives "Camera 3".
    if (error.camera) {
        return error.cameraName.empty() ? QObject::tr("Camera %1").arg(*error.camera + 1)
                                        : QObject::tr("Camera %1").arg(ToQString(error.cameraName));
    }
    // Static and built once; QT_TR_NOOP marks the titles for translation, and tr translates them
    // at lookup.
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
    // A field not in the map is shown by its key as it stands.
    return title != titles.end() ? QObject::tr(title->second) : ToQString(error.field);
}

QString Trimmed(const std::string& text) {
    return ToQString(text).trimmed();
}

// Surrounding spaces are trimmed from the figure text before the unit is added.
QString GBText(const std::string& text) {
    return QObject::tr("%1 GB").arg(Trimmed(text));
}

} // namespace

// Builds a two-column grid: the fault note across the top row, one titled figure on each following
// row, then the units and the model note across the bottom.
RecorderResults::RecorderResults(const PlanDocument& document, QWidget* parent)
    : QGroupBox(tr("Results"), parent), m_document(document) {
    // A grid, not a form: a form lays out figures that wrap a line short of the height it asked
    // for.
    auto* grid = new QGridLayout(this);
    // Only the figures' column stretches, so the titles keep their width.
    grid->setColumnStretch(1, 1);
    m_noFigures = MakeFaultLabel(tr("Why there are no results"), this);
    grid->addWidget(m_noFigures, 0, 0, 1, 2);
    m_totalMBPerHour = MakeFigure(tr("Total MB per hour"), this);
    m_totalGBPerDay = MakeFigure(tr("Total GB per day"), this);
    m_totalMbits = MakeFigure(tr("Total bit rate"), this);
    m_array = MakeFigure(tr("Disk array"), this);
    m_raw = MakeFigure(tr("Raw capacity"), this);
    m_usable = MakeFigure(tr("Usable capacity"), this);
    m_reserve = MakeFigure(tr("Reserve"), this);
    m_recordable = MakeFigure(tr("Recordable capacity"), this);
    m_hours = MakeFigure(tr("Hours until full"), this);
    m_days = MakeFigure(tr("Days until full"), this);
    m_retentionMet = MakeFigure(tr("Retention target met"), this);
    m_needed = MakeFigure(tr("Capacity needed"), this);
    m_smallestDisk = MakeFigure(tr("Smallest single disk"), this);
    m_disksNeeded = MakeFigure(tr("Disks needed"), this);
    m_limits = MakeFigure(tr("Limits"), this);
    m_recordersNeeded = MakeFigure(tr("Recorders needed"), this);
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
    // Row 0 holds the fault note, so the figures start at row 1; the 16 figures fill rows 1 to 16
    // and the units go to row 17.
    int row = 1;
    for (const auto& [text, figure] : results) {
        auto* title = new QLabel(text, this);
        title->setBuddy(figure);
        grid->addWidget(title, row, 0, Qt::AlignLeft | Qt::AlignTop);
        grid->addWidget(figure, row, 1);
        // The smallest-disk title is kept so that RefreshRetention can hide it together with its
        // figure.
        if (figure == m_smallestDisk) {
            m_smallestDiskTitle = title;
        }
        ++row;
    }
    // The units and the model note sit below the last figure, across both columns.
    m_units = MakeFigure(tr("Units"), this);
    grid->addWidget(m_units, row, 0, 1, 2);
    m_modelChanged = MakeFigure(tr("Bit-rate model"), this);
    // Hidden until Refresh finds that the plan sets a model.
    m_modelChanged->setVisible(false);
    grid->addWidget(m_modelChanged, row + 1, 0, 1, 2);
}

// Built from the texts the figures show, so it is current only after Refresh.
QString RecorderResults::Verdict() const {
    QStringList said;
    const std::vector<const plan::PlanError*> errors =
        ErrorsOf(m_document.Evaluation(), m_document.CurrentRecorder());
    // With faults, each fault becomes "title: message." and the no-figures note closes the text;
    // no figures are read out.
    if (!errors.empty()) {
        for (const plan::PlanError* error : errors) {
            said << tr("%1: %2.").arg(FaultTitle(*error), ToQString(error->message));
        }
        said << m_noFigures->text();
        // The sentences are joined with single spaces into one text for a screen reader.
        return said.join(' ');
    }
    // Without faults it reads the daily volume, the days until full and the retention verdict from
    // the labels, as in "Total GB per day: 48.2.".
    said << tr("Total GB per day: %1.").arg(m_totalGBPerDay->text())
         << tr("Days until full: %1.").arg(m_days->text())
         << tr("Retention target: %1.").arg(m_retentionMet->text());
    // When the evaluation has no result for the recorder, nothing is said about limits or
    // recorders needed.
    if (const auto& result = m_document.Evaluation().recorders[m_document.CurrentRecorder()]) {
        for (const plan::LimitCheck& limit : result->limits) {
            if (limit.broken) {
                said << tr("Limit broken: %1.").arg(ToQString(limit.text));
            }
        }
        // One recorder is not mentioned; only a need for more than one is.
        if (result->recordersNeeded > 1) {
            said << tr("Recorders needed: %1.").arg(m_recordersNeeded->text());
        }
    }
    return said.join(' ');
}

void RecorderResults::Refresh() {
    // A reference into the evaluation's entries; indexing assumes the current recorder is in
    // range, which the caller ensures.
    const std::optional<plan::RecorderResult>& result =
        m_document.Evaluation().recorders[m_document.CurrentRecorder()];
    const std::vector<const plan::PlanError*> errors =
        ErrorsOf(m_document.Evaluation(), m_document.CurrentRecorder());
    // The note counts the faults: one gives the singular sentence, and three give "the 3 faults".
    m_noFigures->SetShownText(
        errors.empty() ? QString()
        : errors.size() == 1
            ? tr("No figures until the fault marked above is put right.")
            : tr("No figures until the %1 faults marked above are put right.").arg(errors.size()));
    m_noFigures->setVisible(!errors.empty());
    m_units->setText(
        tr("Units: %1.").arg(ToQString(plan::UnitsText(m_document.Plan().capacityRule))));
    // The model note shows whenever the plan holds a model of its own, with faults or without.
    const bool modelChanged = m_document.Plan().model.has_value();
    m_modelChanged->setText(modelChanged ? QString::fromUtf8(plan::kModelChangedText) : QString());
    m_modelChanged->setVisible(modelChanged);
    const QString none = tr("-");
    // With no result every figure shows a dash, so no figures of an earlier recorder stay on
    // screen.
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
    // Raw capacity reads in both units, as "2000 GB = 2 TB".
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
    // Days follow the same rule as hours: with no recording, never.
    m_days->setText(result->recording ? Trimmed(result->daysText) : tr("never"));
    RefreshRetention(*result);
    RefreshLimits(*result);
}

void RecorderResults::RefreshRetention(const plan::RecorderResult& result) {
    // The smallest-disk row is shown for single-disk storage only, even when no retention target
    // is set.
    const bool single = plan::SingleDisk(result.storage);
    m_smallestDisk->setVisible(single);
    m_smallestDiskTitle->setVisible(single);
    const QString none = tr("-");
    // With no retention target, the three target rows show dashes and the verdict says none is
    // set.
    if (!result.retention) {
        m_retentionMet->setText(tr("none set"));
        for (nvr::window::StaticText* label : {m_needed, m_smallestDisk, m_disksNeeded}) {
            label->setText(none);
        }
        return;
    }
    const plan::RetentionResult& retention = *result.retention;
    // The margin is spelt out only when it is above zero: 30 days with a 10 % margin and 33 days
    // reads "30 days + 10 % margin = 33 days".
    const QString target =
        retention.marginPercent > 0.0
            ? tr("%1 days + %2 % margin = %3 days")
                  .arg(FigureText(retention.days), FigureText(retention.marginPercent),
                       FigureText(retention.daysWithMargin))
            : tr("%1 days").arg(FigureText(retention.days));
    // Days held to two decimals, so 12.5 shows as "12.50", whatever text the result itself
    // carries.
    const QString held = QString::number(result.days, 'f', 2);
    // Without recording, nothing is held against the target, so the verdict names only the target.
    if (!result.recording) {
        m_retentionMet->setText(
            tr("nothing to keep: no camera is recording; target %1").arg(target));
    } else {
        m_retentionMet->setText(retention.met
                                    ? tr("met: %1 days held, target %2").arg(held, target)
                                    : tr("NOT met: %1 days held, target %2").arg(held, target));
    }
    // The capacity needed shows its volume and margin parts only when a margin is set.
    m_needed->setText(retention.marginPercent > 0.0
                          ? tr("%1 + %2 margin = %3")
                                .arg(GBText(retention.volumeGBText), GBText(retention.marginGBText),
                                     GBText(retention.neededGBText))
                          : GBText(retention.neededGBText));
    // An absent label means no listed disk size holds the capacity needed.
    m_smallestDisk->setText(retention.smallestLabel ? ToQString(*retention.smallestLabel)
                                                    : tr("none of the disk sizes is large enough"));
    m_disksNeeded->setText(ToQString(plan::NeededArrayText(retention)));
}

void RecorderResults::RefreshLimits(const plan::RecorderResult& result) {
    QStringList lines;
    bool broken = false;
    // Each limit is one line; broken records whether any limit was broken.
    for (const plan::LimitCheck& limit : result.limits) {
        lines << (limit.broken ? tr("BROKEN: %1") : tr("kept: %1")).arg(ToQString(limit.text));
        broken = broken || limit.broken;
    }
    m_limits->setText(lines.isEmpty() ? tr("none stated") : lines.join('\n'));
    // Chosen in order: a need for more recorders gives the plan's text; otherwise a broken limit
    // means one recorder with smaller disks; otherwise one recorder, noting whether any limits
    // exist.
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

} // namespace nvr::planner
