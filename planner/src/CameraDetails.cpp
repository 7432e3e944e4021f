// SPDX-License-Identifier: MIT
#include "CameraDetails.h"

#include <memory>
#include <optional>
#include <utility>
#include <variant>

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>

#include "FormRows.h"
#include "ShowInList.h"
#include "Texts.h"
#include "UndoKeysToDocument.h"
#include "WheelNeedsFocus.h"
#include "plan/CameraPresets.h"
#include "plan/Keys.h"
#include "plan/RecordingTime.h"
#include "plan/Rules.h"
#include "plan/StreamRate.h"
#include "plan/Validate.h"
#include "planner/CameraTableModel.h"
#include "planner/PlanDocument.h"
#include "planner/SaveFile.h"
#include "window/DropDownList.h"
#include "window/StaticText.h"

namespace nvr::planner {

namespace {

// Fills a list with `texts` unless it holds them already, and shows `current` in it.
void ShowChoices(QComboBox* list, const QStringList& texts, const QString& current) {
    // Compares the list's entries with the wanted ones and refills it only when they differ.
    // Refreshes run often and mostly find the same entries. The frame rates are the case that
    // changes: they follow the stream's source and resolution.
    QStringList held;
    for (int item = 0; item < list->count(); ++item) {
        held << list->itemText(item);
    }
    if (held != texts) {
        list->clear();
        list->addItems(texts);
    }
    ShowInList(list, current);
}

// Sets the number only when it differs from what the box shows, so a refresh that changes nothing
// leaves the field alone.
void ShowNumber(QDoubleSpinBox* number, double value) {
    if (number->value() != value) {
        number->setValue(value);
    }
}

// Shows `text` in a field that does not hold it yet. Setting a field's text tells screen readers
// that it was taken out and put in, even when it is the same: choosing a recorder refreshes the
// panel three times, and those needless changes were enough for Orca to count a flood of events
// and drop the notification of the recorder's figures.
void ShowText(QLineEdit* field, const QString& text) {
    if (field->text() != text) {
        field->setText(text);
    }
}

// The frame rates offered depend on both the stream's source and its resolution, so this list is
// built anew for each refresh and handed to ShowChoices.
QStringList FrameRateTexts(const plan::Stream& stream) {
    QStringList texts;
    for (int rate : plan::FrameRateChoices(stream.source, stream.resolution)) {
        texts << QString::number(rate);
    }
    return texts;
}

// The plan's names come as string views, so each is first made a std::string for ToQString.
QString Name(std::string_view text) {
    return ToQString(std::string(text));
}

} // namespace

// Builds the form top to bottom, giving each field the plan key its faults are found under. It
// then connects each field to an edit of the current camera. It refreshes whenever the current
// recorder, the camera table or the table's current row changes.
CameraDetails::CameraDetails(PlanDocument& document, CameraTableModel& model, QTableView& table,
                             QWidget* parent)
    : QGroupBox(tr("Current camera"), parent), m_document(document), m_model(model),
      m_table(table) {
    auto* form = new QFormLayout(this);
    // Fields keep their own width, so the fault text beside each one, which has the row's stretch,
    // takes the spare room.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);

    // The product the camera is, free text within the plan's limit, which the plan's rules judge.
    m_modelName = new QLineEdit(this);
    m_modelName->setAccessibleName(tr("Model name"));
    m_modelName->setPlaceholderText(tr("4 MP dome"));
    // Thirty average characters, so that a typical model name fits without scrolling; the schedule
    // field below uses the same width.
    m_modelName->setMinimumWidth(m_modelName->fontMetrics().averageCharWidth() * 30);
    AddField(form, tr("Model:"), m_modelName, plan::keys::kModelName);

    // The main stream's keys are the camera's own, such as kSource. The second stream's keys start
    // with kSecondStream and a dot. This is how RefreshFaults tells the faults of the two streams
    // apart.
    m_main.prefix = "";
    BuildStream(form, m_main, QString());

    m_recording = AddList(form, tr("Records:"), tr("Recording mode"), plan::keys::kRecording);
    m_recording->addItems(ToQStringList(plan::RecordingTexts()));
    m_hours = AddNumber(form, tr("Hours a day:"), tr("Hours a day"), plan::keys::kHoursPerDay,
                        plan::kHoursPerDayRange.minimum, plan::kHoursPerDayRange.maximum,
                        plan::kHoursPerDayRange.step);
    // Motion settings sit under kMotion in the plan, so their keys join it to the setting's key
    // with a dot, the same form as the second stream's prefix.
    const auto motionKey = [](const char* key) {
        return std::string(plan::keys::kMotion) + "." + key;
    };
    m_activity =
        AddNumber(form, tr("Activity:"), tr("Activity in percent of the time"),
                  motionKey(plan::keys::kActivityPercent), plan::kActivityPercentRange.minimum,
                  plan::kActivityPercentRange.maximum, plan::kActivityPercentRange.step);
    m_activity->setSuffix(tr(" %"));
    m_preRecord =
        AddNumber(form, tr("Before each event:"), tr("Seconds kept before each event"),
                  motionKey(plan::keys::kPreRecordSeconds), plan::kPrePostSecondsRange.minimum,
                  plan::kPrePostSecondsRange.maximum, plan::kPrePostSecondsRange.step);
    m_preRecord->setSuffix(tr(" s"));
    m_postRecord =
        AddNumber(form, tr("After each event:"), tr("Seconds kept after each event"),
                  motionKey(plan::keys::kPostRecordSeconds), plan::kPrePostSecondsRange.minimum,
                  plan::kPrePostSecondsRange.maximum, plan::kPrePostSecondsRange.step);
    m_postRecord->setSuffix(tr(" s"));
    m_events = AddNumber(form, tr("Events an hour:"), tr("Events an hour"),
                         motionKey(plan::keys::kEventsPerHour), plan::kEventsPerHourRange.minimum,
                         plan::kEventsPerHourRange.maximum, plan::kEventsPerHourRange.step);
    m_schedule = new QLineEdit(this);
    m_schedule->setAccessibleName(tr("Weekly schedule"));
    m_schedule->setPlaceholderText(tr("mon-fri 08:00-18:00; sat,sun 00:00-24:00 motion"));
    m_schedule->setMinimumWidth(m_schedule->fontMetrics().averageCharWidth() * 30);
    AddField(form, tr("Schedule:"), m_schedule, plan::keys::kSchedule);

    m_hasSecond = new QCheckBox(tr("Second stream, recorded all day"), this);
    form->addRow(m_hasSecond);
    m_second.prefix = std::string(plan::keys::kSecondStream) + ".";
    BuildStream(form, m_second, tr("Second stream "));

    auto* presetRow = new QHBoxLayout;
    m_savePreset = new QPushButton(tr("Save as preset..."), this);
    m_presetSaved = new nvr::window::StaticText(this);
    m_presetSaved->setObjectName(QStringLiteral("Preset saved"));
    m_presetSaved->setAccessibleName(tr("Preset saved"));
    m_presetSaved->setTextFormat(Qt::PlainText);
    m_presetSaved->setWordWrap(true);
    presetRow->addWidget(m_savePreset);
    presetRow->addWidget(m_presetSaved, 1);
    form->addRow(presetRow);

    // Connected only now that every field exists, since ConnectStream reaches the fields
    // BuildStream made for both streams.
    ConnectStream(m_main);
    ConnectStream(m_second);
    // activated is sent for a user's choice, and not for the entries Refresh shows. A name that
    // maps to no recording mode leaves the plan as it is.
    connect(m_recording, &QComboBox::activated, this, [this] {
        const auto mode = plan::RecordingFromName(ToStdString(m_recording->currentText()));
        if (mode) {
            Edit(tr("recording mode"), [&](plan::Camera& camera) { camera.recording = *mode; });
        }
    });
    // The four motion numbers differ only in the member they set, so one loop connects them all.
    // Each edit is described by the box's accessible name in lower case.
    const std::pair<QDoubleSpinBox*, double plan::Motion::*> motion[] = {
        {m_activity, &plan::Motion::activityPercent},
        {m_preRecord, &plan::Motion::preRecordSeconds},
        {m_postRecord, &plan::Motion::postRecordSeconds},
        {m_events, &plan::Motion::eventsPerHour}};
    // Structured bindings cannot be captured before C++20, so the init-captures copy the box and
    // the member pointer into each lambda.
    for (const auto& [number, member] : motion) {
        connect(number, &QDoubleSpinBox::valueChanged, this,
                [this, number = number, member = member](double value) {
                    Edit(
                        number->accessibleName().toLower(),
                        [&](plan::Camera& camera) { camera.motion.*member = value; },
                        number->accessibleName());
                });
    }
    connect(m_hours, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        Edit(
            tr("hours a day"), [&](plan::Camera& camera) { camera.hoursPerDay = value; },
            QStringLiteral("hours"));
    });
    // The schedule is parsed only when the field is left or Return is pressed. Half-typed text
    // would not read, and each keystroke would otherwise be an edit.
    connect(m_schedule, &QLineEdit::editingFinished, this, &CameraDetails::CommitSchedule);
    connect(m_modelName, &QLineEdit::editingFinished, this, [this] {
        const std::string name = ToStdString(m_modelName->text().trimmed());
        Edit(tr("model name"), [&](plan::Camera& camera) { camera.modelName = name; });
    });
    // Switching on keeps a second stream the camera already has and makes a new one only when
    // there is none. Switching off drops it with all its settings.
    connect(m_hasSecond, &QCheckBox::toggled, this, [this](bool on) {
        Edit(tr("second stream"), [&](plan::Camera& camera) {
            if (!on) {
                camera.secondStream.reset();
            } else if (!camera.secondStream) {
                camera.secondStream = plan::NewSecondStream();
            }
        });
    });
    connect(m_savePreset, &QPushButton::clicked, this, &CameraDetails::SaveAsPreset);

    // A change to another recorder cannot touch the current camera, so it causes no refresh.
    connect(&m_document, &PlanDocument::Changed, this, [this](const PlanChange& change) {
        if (change.Touches(m_document.CurrentRecorder())) {
            Refresh();
        }
    });
    connect(&m_document, &PlanDocument::CurrentRecorderChanged, this, &CameraDetails::Refresh);
    // A reset model or a new current row in the table means a different camera may be the current
    // one.
    connect(&m_model, &QAbstractItemModel::modelReset, this, &CameraDetails::Refresh);
    connect(m_table.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &CameraDetails::Refresh);
    ColourFaultsIn(this);
    Refresh();
}

// The fault texts' colour comes from the palette, so it is set again when the palette changes, as
// it was once in the constructor.
void CameraDetails::changeEvent(QEvent* event) {
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        ColourFaultsIn(this);
    }
}

// Adds a labelled row holding the widget and, to its right, its fault text. The text is named
// after the widget, such as "Codec fault". The key stored with the field is what RefreshFaults
// looks its faults up by.
CameraDetails::Field& CameraDetails::AddField(QFormLayout* form, const QString& label,
                                              QWidget* widget, std::string key) {
    Field field;
    field.label = new QLabel(label, this);
    // The label names the field for screen readers, and is its sibling, as Qt asks.
    field.label->setBuddy(widget);
    field.input = {widget, widget->accessibleName() + tr(" fault"), this};
    field.key = std::move(key);
    // On a page that scrolls, the wheel turns a field only once the user has chosen it.
    WheelNeedsFocus::InstallOn(widget);
    auto* row = new QHBoxLayout;
    row->addWidget(widget);
    row->addWidget(field.input.Fault(), 1);
    form->addRow(field.label, row);
    m_fields.push_back(field);
    return m_fields.back();
}

QComboBox* CameraDetails::AddList(QFormLayout* form, const QString& label, const QString& name,
                                  std::string key) {
    auto* list = new nvr::window::DropDownList(this);
    list->setAccessibleName(name);
    AddField(form, label, list, std::move(key));
    return list;
}

// Every number has two decimals unless its caller sets fewer, as the bit rates do. Its range and
// step are the ones the plan's rules give that setting.
QDoubleSpinBox* CameraDetails::AddNumber(QFormLayout* form, const QString& label,
                                         const QString& name, std::string key, double minimum,
                                         double maximum, double step) {
    auto* number = new QDoubleSpinBox(this);
    number->setRange(minimum, maximum);
    number->setSingleStep(step);
    number->setDecimals(2);
    number->setAccessibleName(name);
    // Ctrl+Z and Ctrl+Y undo the plan, which each step of the number changed.
    number->installEventFilter(new UndoKeysToDocument(number));
    AddField(form, label, number, std::move(key));
    return number;
}

// Makes the same eight fields for either stream. Only the source's label and the spoken names
// differ. For example, namePrefix "Second stream " and "Codec" give "Second stream codec".
void CameraDetails::BuildStream(QFormLayout* form, StreamFields& fields,
                                const QString& namePrefix) {
    const auto key = [&fields](const char* name) { return fields.prefix + name; };
    // The names run on from the prefix: "Source" alone, "Second stream source" after it.
    const auto named = [&namePrefix](const QString& name) {
        return namePrefix.isEmpty() ? name : namePrefix + name.toLower();
    };
    fields.source = AddList(form, namePrefix.isEmpty() ? tr("Bit rate from:") : tr("Second from:"),
                            named(tr("Source of the bit rate")), key(plan::keys::kSource));
    fields.source->addItems(ToQStringList(plan::SourceTexts()));
    fields.bitRate = AddNumber(form, tr("Bit rate:"), named(tr("Given bit rate in kbit/s")),
                               key(plan::keys::kBitRate), plan::kGivenKbpsRange.minimum,
                               plan::kGivenKbpsRange.maximum, plan::kGivenKbpsRange.step);
    fields.bitRate->setDecimals(0);
    fields.bitRate->setSuffix(tr(" kbit/s"));
    fields.peakBitRate = AddNumber(form, tr("Peak:"), named(tr("Given peak bit rate in kbit/s")),
                                   key(plan::keys::kPeakBitRate), plan::kGivenKbpsRange.minimum,
                                   plan::kGivenKbpsRange.maximum, plan::kGivenKbpsRange.step);
    fields.peakBitRate->setDecimals(0);
    fields.peakBitRate->setSuffix(tr(" kbit/s"));
    // Without a peak of its own, the model's peak factor gives it.
    fields.peakBitRate->setSpecialValueText(tr("from the average"));
    // The resolution list is editable, so a size can be typed as well as chosen. NoInsert keeps
    // typed sizes out of the list, which ShowChoices fills from the source's choices.
    fields.resolution = new QComboBox(this);
    fields.resolution->setEditable(true);
    fields.resolution->setInsertPolicy(QComboBox::NoInsert);
    fields.resolution->setAccessibleName(named(tr("Resolution, or type WIDTHxHEIGHT")));
    AddField(form, tr("Resolution:"), fields.resolution, key(plan::keys::kResolution));
    fields.codec = AddList(form, tr("Codec:"), named(tr("Codec")), key(plan::keys::kCodec));
    fields.codec->addItems(ToQStringList(plan::CodecTexts()));
    fields.scene =
        AddList(form, tr("Scene:"), named(tr("Scene activity")), key(plan::keys::kScene));
    fields.scene->addItems(ToQStringList(plan::SceneTexts()));
    fields.quality =
        AddList(form, tr("Quality:"), named(tr("Picture quality")), key(plan::keys::kQuality));
    fields.quality->addItems(ToQStringList(plan::QualityTexts()));
    fields.frameRate = AddList(form, tr("Frame rate:"), named(tr("Frames per second")),
                               key(plan::keys::kFrameRate));
}

// The lambdas keep a pointer to m_main or m_second, members of this box, so it outlives every
// connection made here.
void CameraDetails::ConnectStream(StreamFields& fields) {
    const StreamFields* set = &fields;
    connect(fields.source, &QComboBox::activated, this, [this, set] {
        const auto source = plan::SourceFromName(ToStdString(set->source->currentText()));
        if (source) {
            EditStream(*set, tr("bit rate source"),
                       [&](plan::Stream& stream) { stream.source = *source; });
        }
    });
    connect(fields.bitRate, &QDoubleSpinBox::valueChanged, this, [this, set](double value) {
        EditStream(
            *set, tr("given bit rate"), [&](plan::Stream& stream) { stream.bitRate = value; },
            set->bitRate->accessibleName());
    });
    connect(fields.peakBitRate, &QDoubleSpinBox::valueChanged, this, [this, set](double value) {
        EditStream(
            *set, tr("given peak bit rate"),
            [&](plan::Stream& stream) {
                // The range's minimum stands for "no peak of its own" and is stored as none.
                // RefreshStream shows none as that minimum again, where the box shows its special
                // text.
                stream.peakBitRate = value > plan::kGivenKbpsRange.minimum
                                         ? std::optional<double>(value)
                                         : std::nullopt;
            },
            set->peakBitRate->accessibleName());
    });
    // A chosen size counts when it is activated, a typed one when the line is left or Return is
    // pressed. Either way the trimmed text goes to SetResolution.
    const auto setResolution = [this, set] {
        const std::string resolution = ToStdString(set->resolution->currentText().trimmed());
        EditStream(*set, tr("resolution"),
                   [&](plan::Stream& stream) { plan::SetResolution(stream, resolution); });
    };
    connect(fields.resolution, &QComboBox::activated, this, setResolution);
    connect(fields.resolution->lineEdit(), &QLineEdit::editingFinished, this, setResolution);
    connect(fields.codec, &QComboBox::activated, this, [this, set] {
        const auto codec = plan::CodecFromName(ToStdString(set->codec->currentText()));
        if (codec) {
            EditStream(*set, tr("codec"), [&](plan::Stream& stream) { stream.codec = *codec; });
        }
    });
    connect(fields.scene, &QComboBox::activated, this, [this, set] {
        const auto scene = plan::SceneFromName(ToStdString(set->scene->currentText()));
        if (scene) {
            EditStream(*set, tr("scene"), [&](plan::Stream& stream) { stream.scene = *scene; });
        }
    });
    connect(fields.quality, &QComboBox::activated, this, [this, set] {
        const std::string quality = ToStdString(set->quality->currentText());
        EditStream(*set, tr("quality"), [&](plan::Stream& stream) { stream.quality = quality; });
    });
    // Only entries that read as whole numbers are taken; any other text changes nothing.
    connect(fields.frameRate, &QComboBox::activated, this, [this, set] {
        bool number = false;
        const int rate = set->frameRate->currentText().toInt(&number);
        if (number) {
            EditStream(*set, tr("frame rate"),
                       [&](plan::Stream& stream) { stream.frameRate = rate; });
        }
    });
}

// -1 when the recorder has no cameras. Otherwise it is the table's current row if valid and within
// the model, and row 0 if not. For example, a current row 5 in a table of 3 cameras gives 0.
int CameraDetails::Row() const {
    const int rows = m_model.rowCount();
    if (rows == 0) {
        return -1;
    }
    const QModelIndex current = m_table.currentIndex();
    return current.isValid() && current.row() < rows ? current.row() : 0;
}

// Null when there is no camera, or when the current recorder index lies beyond the plan's
// recorders. The pointer points into the document's plan, so it is read again after any edit
// rather than kept.
const plan::Camera* CameraDetails::Current() const {
    const int row = Row();
    const auto& recorders = m_document.Plan().recorders;
    if (row < 0 || m_document.CurrentRecorder() >= recorders.size()) {
        return nullptr;
    }
    return &recorders[m_document.CurrentRecorder()].cameras[static_cast<std::size_t>(row)];
}

void CameraDetails::Edit(const QString& what, const std::function<void(plan::Camera&)>& change,
                         const QString& field) {
    m_model.EditCameras(Row(), what, change, field);
}

// The main stream is read out of the camera with MainStream, changed, and written back with
// SetMainStream. The second stream is changed in place, and only when the camera has one. The
// description gains "second stream " for the second, such as "second stream codec".
void CameraDetails::EditStream(const StreamFields& fields, const QString& what,
                               const std::function<void(plan::Stream&)>& change,
                               const QString& field) {
    const bool main = &fields == &m_main;
    Edit(
        main ? what : tr("second stream %1").arg(what),
        [&](plan::Camera& camera) {
            if (main) {
                plan::Stream stream = plan::MainStream(camera);
                change(stream);
                plan::SetMainStream(camera, stream);
            } else if (camera.secondStream) {
                change(*camera.secondStream);
            }
        },
        field.isEmpty() ? QString() : field);
}

// Finds the form row whose field is `widget` and shows or hides it. This happens only when its
// visibility would change, so repeated refreshes do not relayout the form.
void CameraDetails::ShowRow(QWidget* widget, bool shown) {
    auto* form = qobject_cast<QFormLayout*>(layout());
    for (const Field& field : m_fields) {
        if (field.input.Field() == widget && field.label->isVisibleTo(this) != shown) {
            form->setRowVisible(field.label, shown);
        }
    }
}

// Every field of the stream, and the resolution's line edit, stays silent while it is filled. A
// value shown here must not come back through valueChanged or editingFinished as an edit of the
// plan.
void CameraDetails::RefreshStream(const StreamFields& fields, const plan::Stream& stream) {
    std::vector<QWidget*> widgets = {fields.source,     fields.bitRate,  fields.peakBitRate,
                                     fields.resolution, fields.codec,    fields.scene,
                                     fields.quality,    fields.frameRate};
    std::vector<std::unique_ptr<QSignalBlocker>> blocks;
    blocks.reserve(widgets.size());
    for (QWidget* widget : widgets) {
        blocks.push_back(std::make_unique<QSignalBlocker>(widget));
    }
    const QSignalBlocker blockLine(fields.resolution->lineEdit());
    ShowChoices(fields.source, ToQStringList(plan::SourceTexts()),
                Name(plan::SourceName(stream.source)));
    ShowNumber(fields.bitRate, stream.bitRate);
    ShowNumber(fields.peakBitRate, stream.peakBitRate.value_or(plan::kGivenKbpsRange.minimum));
    // The resolutions offered depend on the source, as the frame rates do.
    ShowChoices(fields.resolution, ToQStringList(plan::ResolutionChoices(stream.source)),
                ToQString(stream.resolution));
    ShowChoices(fields.codec, ToQStringList(plan::CodecTexts()),
                Name(plan::CodecName(stream.codec)));
    ShowChoices(fields.scene, ToQStringList(plan::SceneTexts()),
                Name(plan::SceneName(stream.scene)));
    ShowChoices(fields.quality, ToQStringList(plan::QualityTexts()), ToQString(stream.quality));
    ShowChoices(fields.frameRate, FrameRateTexts(stream), QString::number(stream.frameRate));
    // Each source asks for its own settings: the table its five lists, a given rate the figures
    // and what the picture is, the estimate everything its model weighs.
    const bool given = stream.source == plan::RateSource::Given;
    const bool estimated = stream.source == plan::RateSource::Estimated;
    // For example, a given rate shows bit rate, peak and codec and hides scene and quality. An
    // estimate shows codec, scene and quality. Any other source shows quality but neither rates,
    // codec nor scene.
    ShowRow(fields.bitRate, given);
    ShowRow(fields.peakBitRate, given);
    ShowRow(fields.codec, given || estimated);
    ShowRow(fields.scene, estimated);
    ShowRow(fields.quality, !given);
}

// With no current camera the whole box is disabled and keeps what it last showed. The title is set
// only when it changes, for the same reason as ShowText.
void CameraDetails::Refresh() {
    const plan::Camera* camera = Current();
    setEnabled(camera != nullptr);
    if (camera == nullptr) {
        return;
    }
    const QString title =
        tr("Current camera: %1")
            .arg(ToQString(plan::CameraTitle(*camera, static_cast<std::size_t>(Row()))));
    if (title != this->title()) {
        setTitle(title);
    }
    RefreshStream(m_main, plan::MainStream(*camera));
    {
        // These blockers end at the closing brace. Showing the plan's values must not set off the
        // connected edits, and setChecked would otherwise toggle the second stream.
        const QSignalBlocker blockRecording(m_recording);
        const QSignalBlocker blockHours(m_hours);
        const QSignalBlocker blockActivity(m_activity);
        const QSignalBlocker blockPre(m_preRecord);
        const QSignalBlocker blockPost(m_postRecord);
        const QSignalBlocker blockEvents(m_events);
        const QSignalBlocker blockSecond(m_hasSecond);
        ShowChoices(m_recording, ToQStringList(plan::RecordingTexts()),
                    Name(plan::RecordingName(camera->recording)));
        ShowNumber(m_hours, camera->hoursPerDay);
        ShowNumber(m_activity, camera->motion.activityPercent);
        ShowNumber(m_preRecord, camera->motion.preRecordSeconds);
        ShowNumber(m_postRecord, camera->motion.postRecordSeconds);
        ShowNumber(m_events, camera->motion.eventsPerHour);
        // The text being typed is not overwritten while the field has focus; the plan's text comes
        // back once it is left.
        if (!m_modelName->hasFocus()) {
            ShowText(m_modelName, ToQString(camera->modelName));
        }
        // The schedule as typed stays while it does not read; otherwise the plan's.
        if (m_scheduleTypedFault.isEmpty() && !m_schedule->hasFocus()) {
            ShowText(m_schedule, ToQString(plan::ScheduleText(camera->schedule)));
        }
        m_hasSecond->setChecked(camera->secondStream.has_value());
    }
    // Continuous recording hides the four motion settings, and a weekly schedule hides hours a day
    // and shows the schedule field. Any other mode shows hours and motion and hides the schedule.
    const bool continuous = camera->recording == plan::Recording::Continuous;
    const bool schedule = camera->recording == plan::Recording::Schedule;
    ShowRow(m_hours, !schedule);
    for (QWidget* motion : {static_cast<QWidget*>(m_activity), static_cast<QWidget*>(m_preRecord),
                            static_cast<QWidget*>(m_postRecord), static_cast<QWidget*>(m_events)}) {
        ShowRow(motion, !continuous);
    }
    ShowRow(m_schedule, schedule);
    // With no second stream, the fields are filled from a new one, so they hold proper entries
    // when the box is ticked. All their rows are then hidden.
    const plan::Stream second = camera->secondStream.value_or(plan::NewSecondStream());
    RefreshStream(m_second, second);
    if (!camera->secondStream) {
        for (QWidget* widget :
             {static_cast<QWidget*>(m_second.source), static_cast<QWidget*>(m_second.bitRate),
              static_cast<QWidget*>(m_second.peakBitRate),
              static_cast<QWidget*>(m_second.resolution), static_cast<QWidget*>(m_second.codec),
              static_cast<QWidget*>(m_second.scene), static_cast<QWidget*>(m_second.quality),
              static_cast<QWidget*>(m_second.frameRate)}) {
            ShowRow(widget, false);
        }
    }
    RefreshFaults();
}

// Gathers, for each field, the messages the evaluation holds for the current recorder, the field's
// key and the current row. A schedule that did not read adds its parse error at the top.
void CameraDetails::RefreshFaults() {
    const PlanEvaluation& evaluation = m_document.Evaluation();
    const auto row = static_cast<std::size_t>(Row());
    for (const Field& field : m_fields) {
        QStringList lines;
        for (const plan::PlanError* error :
             ErrorsOf(evaluation, m_document.CurrentRecorder(), field.key, row)) {
            lines << ToQString(error->message);
        }
        if (field.input.Field() == m_schedule && !m_scheduleTypedFault.isEmpty()) {
            lines.prepend(m_scheduleTypedFault);
        }
        // Changed only where the faults changed: each change is an event screen readers hear of.
        if (field.input.Fault()->text() != lines.join('\n')) {
            field.input.ShowFaultTexts(lines);
        }
    }
}

// On a parse error the typed text stays in the field with its error and the plan is unchanged.
// Success clears that error before the edit. Faults are shown again either way, so the typed error
// appears or goes.
void CameraDetails::CommitSchedule() {
    std::string error;
    const std::vector<plan::ScheduleBlock> schedule =
        plan::ScheduleFromText(ToStdString(m_schedule->text()), error);
    m_scheduleTypedFault = ToQString(error);
    if (!error.empty()) {
        RefreshFaults();
        return;
    }
    Edit(tr("schedule"), [&](plan::Camera& camera) { camera.schedule = schedule; });
    RefreshFaults();
}

void CameraDetails::SaveAsPreset() {
    const plan::Camera* camera = Current();
    if (camera == nullptr) {
        return;
    }
    // The settings are copied before the dialog, since its event loop can let the plan change and
    // leave `camera` pointing at something else.
    const plan::Camera settings = *camera;
    bool ok = false;
    const QString name =
        QInputDialog::getText(this, tr("Save as Preset"), tr("Name of the preset:"),
                              QLineEdit::Normal, QString(), &ok)
            .trimmed();
    if (!ok || name.isEmpty()) {
        return;
    }
    // An empty path means no configuration folder is known. A presets file that is there but does
    // not read is left untouched, and its faults are shown instead.
    const std::string path = plan::UserPresetsPath();
    plan::PresetsOrErrors read = plan::ReadUserPresets();
    if (path.empty() || std::holds_alternative<plan::PlanErrors>(read)) {
        // A file with faults is left as it is, for its author to put right.
        QStringList faults;
        if (const auto* errors = std::get_if<plan::PlanErrors>(&read)) {
            for (const plan::PlanError& error : *errors) {
                faults << ToQString(error.Text());
            }
        }
        m_presetSaved->SetShownText(
            path.empty()
                ? tr("Not saved: no configuration folder is known (HOME is not set).")
                : tr("Not saved: %1 has faults: %2").arg(ToQString(path), faults.join(' ')));
        return;
    }
    auto& presets = std::get<plan::Presets>(read);
    // The preset is put, under its name, into the presets just read, and the whole file is written
    // again.
    plan::PutPreset(presets, plan::PresetOf(settings, ToStdString(name)));
    const QString file = ToQString(path);
    // The folder may not exist before the first preset. SaveFile then writes the file so that a
    // failure leaves the old presets whole.
    QDir().mkpath(QFileInfo(file).absolutePath());
    const SaveOutcome outcome =
        SaveFile(file, QByteArray::fromStdString(plan::WritePresets(presets)));
    m_presetSaved->SetShownText(outcome.Saved() ? tr("Saved as preset \"%1\".").arg(name)
                                                : tr("Not saved: %1").arg(outcome.error));
}

} // namespace nvr::planner
