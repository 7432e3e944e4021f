// SPDX-License-Identifier: MIT
#include "RecorderOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "plan/CameraPresets.h"
#include "plan/Capacity.h"
#include "plan/CommonSettings.h"
#include "plan/Keys.h"
#include "plan/Layout.h"
#include "plan/ModelFactors.h"
#include "plan/RecorderPresets.h"
#include "plan/RecordingTime.h"
#include "plan/Rules.h"
#include "plan/StreamRate.h"
#include "plan/Validate.h"

namespace nvr::estimate {

namespace {

namespace keys = plan::keys;

template <typename Number> std::optional<Number> NumberFrom(const std::string& text) {
    Number number{};
    const char* const end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || ptr != end || text.empty()) {
        return std::nullopt;
    }
    return number;
}

// A fault of the options, placed as the plan's own faults are.
void AddFault(plan::PlanErrors& faults, std::optional<int> camera, const std::string& field,
              std::string message) {
    std::optional<std::size_t> position;
    if (camera) {
        position = static_cast<std::size_t>(*camera - 1);
    }
    faults.push_back(plan::PlanError{std::size_t{0}, {}, position, {}, field, std::move(message)});
}

// "must be a number of GB, not \"x\"": the fault of a value that is not one of those expected.
std::string NotExpected(const std::string& expected, const std::string& value) {
    return "must be " + expected + ", not " + plan::Quoted(value);
}

// The object and the field a pointer to a member names.
template <typename> struct MemberOf;
template <typename Object, typename Field> struct MemberOf<Field Object::*> {
    using ObjectType = Object;
    using FieldType = Field;
};
template <auto Member> using ObjectOf = typename MemberOf<decltype(Member)>::ObjectType;
template <auto Member> using FieldOf = typename MemberOf<decltype(Member)>::FieldType;

template <typename> inline constexpr bool kIsOptional = false;
template <typename Value> inline constexpr bool kIsOptional<std::optional<Value>> = true;

// Each reads a value into one field of a camera or stream and says whether it could; a field it
// cannot read becomes 0 (none, for an optional one; unchanged, for a named choice).

// A number: "25", "0.5".
template <auto Member> bool Number(const std::string& value, ObjectOf<Member>& object) {
    using Field = FieldOf<Member>;
    if constexpr (kIsOptional<Field>) {
        object.*Member = NumberFrom<typename Field::value_type>(value);
        return (object.*Member).has_value();
    } else {
        const auto number = NumberFrom<Field>(value);
        object.*Member = number.value_or(Field{});
        return number.has_value();
    }
}

// One of the names the plan gives a choice: "h265", "motion".
template <auto Member, auto FromName>
bool Named(const std::string& value, ObjectOf<Member>& object) {
    const auto named = FromName(value);
    object.*Member = named.value_or(object.*Member);
    return named.has_value();
}

// A text as given; the plan's own rules judge it, as for a plan file.
template <auto Member> bool Text(const std::string& value, ObjectOf<Member>& object) {
    object.*Member = value;
    return true;
}

// A number of the camera's motion.
template <auto Member> bool MotionNumber(const std::string& value, plan::Camera& camera) {
    return Number<Member>(value, camera.motion);
}

bool Audio(const std::string& value, plan::Camera& camera) {
    camera.audio = value == "on";
    return value == "on" || value == "off";
}

bool Schedule(const std::string& value, plan::Camera& camera) {
    std::string error;
    camera.schedule = plan::ScheduleFromText(value, error);
    return error.empty();
}

// Reads one KEY=VALUE of a second stream into `stream`; false for an unknown key or value.
bool SetStreamKey(plan::Stream& stream, std::string_view key, const std::string& value) {
    using plan::Stream;
    if (key == keys::kSource) {
        return Named<&Stream::source, plan::SourceFromName>(value, stream);
    }
    if (key == keys::kCodec) {
        return Named<&Stream::codec, plan::CodecFromName>(value, stream);
    }
    if (key == keys::kScene) {
        return Named<&Stream::scene, plan::SceneFromName>(value, stream);
    }
    if (key == keys::kResolution) {
        return Text<&Stream::resolution>(value, stream);
    }
    if (key == keys::kQuality) {
        return Text<&Stream::quality>(value, stream);
    }
    if (key == keys::kFrameRate) {
        return Number<&Stream::frameRate>(value, stream);
    }
    if (key == keys::kBitRate) {
        return Number<&Stream::bitRate>(value, stream);
    }
    if (key == keys::kPeakBitRate) {
        return Number<&Stream::peakBitRate>(value, stream);
    }
    return false;
}

// "source=given,bit-rate=512": a second stream's keys, each as a plan file names it.
std::optional<plan::Stream> StreamFromText(const std::string& text) {
    plan::Stream stream;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string pair = text.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos ||
            !SetStreamKey(stream, std::string_view(pair).substr(0, equals),
                          pair.substr(equals + 1))) {
            return std::nullopt;
        }
        start = end + 1;
    }
    return stream;
}

bool SecondStream(const std::string& value, plan::Camera& camera) {
    camera.secondStream = StreamFromText(value);
    return camera.secondStream.has_value();
}

// One KEY=VALUE of the model: "reference-bit-rate=3000", "codec.h265=0.45".
bool SetModelKey(plan::BitRateModel& model, const std::string& text) {
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
        return false;
    }
    const std::string key = text.substr(0, equals);
    const auto value = NumberFrom<double>(text.substr(equals + 1));
    if (!value) {
        return false;
    }
    const std::vector<plan::ModelFactor>& factors = plan::ModelFactors();
    for (std::size_t factor = 0; factor < factors.size(); ++factor) {
        if (factors[factor].key == key) {
            plan::SetFactor(model, factor, *value);
            return true;
        }
    }
    return false;
}

// A number of the recorder's into `target`, when given, or a fault naming the field.
template <typename Target>
void ReadNumber(const std::string& text, const std::string& field, Target& target,
                const std::string& expected, plan::PlanErrors& faults) {
    if (text.empty()) {
        return;
    }
    using Value = std::conditional_t<
        std::is_same_v<Target, int> || std::is_same_v<Target, std::optional<int>>, int, double>;
    if (const auto value = NumberFrom<Value>(text)) {
        target = *value;
    } else {
        AddFault(faults, std::nullopt, field, NotExpected(expected, text));
    }
}

// The option of a plan file's key: "--disk" for "disk".
std::string Long(const char* key) {
    return std::string("--") + key;
}

// The option of a recorder's limit: "--limit-bays" for "bays".
std::string LimitOption(const char* key) {
    return std::string("--limit-") + key;
}

// The option that names camera N, and the one that switches it off; a plan file has neither key.
const std::string kCameraNameField = "camera-name";
const std::string kOffField = "off";

// The help's note on options that may be given for one camera.
const std::string kEach = "; N:VALUE for camera N only";

// A setting of one option, either for every camera or, written N:VALUE, for camera N.
struct Setting {
    std::optional<int> camera; // 1-based
    std::string value;
};

std::vector<Setting> Split(const std::vector<std::string>& values) {
    std::vector<Setting> settings;
    for (const std::string& value : values) {
        const std::size_t colon = value.find(':');
        if (colon != std::string::npos && colon > 0) {
            if (const auto camera = NumberFrom<int>(value.substr(0, colon))) {
                settings.push_back(Setting{camera, value.substr(colon + 1)});
                continue;
            }
        }
        settings.push_back(Setting{std::nullopt, value});
    }
    return settings;
}

// Reads one option's value into a camera; false when it cannot.
using Setter = std::function<bool(const std::string&, plan::Camera&)>;

// The camera settings the options give: a camera's own goes into it at once, the recorder's (no
// camera number) waits until every option is read, for the plan's rule to give it to the cameras.
class GivenSettings {
public:
    GivenSettings(std::vector<plan::Camera>& cameras, plan::PlanErrors& faults)
        : m_cameras(cameras), m_cameraGiven(cameras.size(), 0U), m_faults(faults) {}

    // Each setting of one option, marked as `given`; a fault for each one it cannot read.
    void Read(const std::vector<std::string>& values, const std::string& field, unsigned given,
              const Setter& set, const std::string& expected) {
        const std::size_t count = m_cameras.size();
        for (const Setting& setting : Split(values)) {
            if (setting.camera &&
                (*setting.camera < 1 || static_cast<std::size_t>(*setting.camera) > count)) {
                AddFault(m_faults, std::nullopt, field,
                         "camera " + std::to_string(*setting.camera) + " is not among the " +
                             std::to_string(count) + " cameras");
                continue;
            }
            plan::Camera probe;
            if (!set(setting.value, probe)) {
                AddFault(m_faults, setting.camera, field, NotExpected(expected, setting.value));
                continue;
            }
            if (setting.camera) {
                const auto camera = static_cast<std::size_t>(*setting.camera - 1);
                set(setting.value, m_cameras[camera]);
                m_cameraGiven[camera] |= given;
            } else {
                set(setting.value, m_common);
                m_commonGiven |= given;
            }
        }
    }

    // Gives the recorder's settings to the cameras by the plan's rule; returns the settings each
    // camera gave itself.
    std::vector<unsigned> ApplyRecorders() {
        plan::ApplyCommonSettings(m_cameras, m_common, m_commonGiven, m_cameraGiven);
        return m_cameraGiven;
    }

private:
    std::vector<plan::Camera>& m_cameras;
    plan::Camera m_common;
    unsigned m_commonGiven = 0;
    std::vector<unsigned> m_cameraGiven;
    plan::PlanErrors& m_faults;
};

// The user's camera presets, or none and their faults.
plan::Presets UserPresets(plan::PlanErrors& faults) {
    plan::PresetsOrErrors read = plan::ReadUserPresets();
    if (auto* errors = std::get_if<plan::PlanErrors>(&read)) {
        for (plan::PlanError& error : *errors) {
            AddFault(faults, std::nullopt, keys::kPreset, error.message);
        }
        return {};
    }
    return std::get<plan::Presets>(std::move(read));
}

// A figure of the plan's rules as the help gives it: the shortest decimal that reads back as it,
// never in exponent form ("10000000", "0.2").
std::string Figure(double value) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return std::string(text, written.ptr);
}

// "0 to 100 (30)": the values an option takes, as the plan's rule for them says, and the value
// a camera has without it.
std::string RangeText(const plan::NumberRange& range, double byDefault) {
    return Figure(range.minimum) + " to " + Figure(range.maximum) + " (" + Figure(byDefault) + ")";
}

} // namespace

RecorderOptions::RecorderOptions(CLI::App& app) {
    AddRecorderOptions(app);
    AddCameraOptions(app);
    AddStorageOptions(app);
    AddTargetOptions(app);
    AddPresetOption(app);
}

template <typename Target>
CLI::Option* RecorderOptions::Add(CLI::App& app, const std::string& name, Target& target,
                                  const std::string& help) {
    CLI::Option* option = app.add_option(name, target, help)->group("Recorder (without PLAN)");
    m_options.push_back(option);
    return option;
}

void RecorderOptions::AddRecorderOptions(CLI::App& app) {
    Add(app, Long(keys::kName), m_recorder.name, "Name of the recorder");
    Add(app, Long(keys::kChannels), m_recorder.channels,
        "Channel count, " + plan::ChannelCountsText() +
            "; more than 8 picks the window's second bit-rate table for table cameras (" +
            std::to_string(plan::Recorder{}.channels) + ")")
        ->type_name("N");
    Add(app, Long(keys::kCameras), m_recorder.cameras,
        "Number of cameras, up to the channel count (all channels)")
        ->type_name("N");
}

void RecorderOptions::AddCameraOptions(CLI::App& app) {
    // Each may be given again, for another camera or for all.
    const auto repeated = [&](const std::string& name, std::vector<std::string>& target,
                              const std::string& help, const std::string& type) {
        Add(app, name, target, help)->type_name(type)->allow_extra_args(false);
    };
    repeated(Long(keys::kCameraPresetOption), m_camera.preset,
             "A camera preset's settings, copied before the other options (see --presets)" + kEach,
             "[N:]NAME");
    repeated(Long(keys::kSource), m_camera.source,
             "Where the bit rate comes from: table (the window's), given (--bit-rate) or "
             "estimated (from resolution, frame rate, codec, scene and quality) (table)" +
                 kEach,
             "[N:]SOURCE");
    repeated(Long(keys::kBitRate), m_camera.bitRate,
             "A given camera's average bit rate in kbit/s, more than " +
                 Figure(plan::kGivenKbpsRange.minimum) + " and at most " +
                 Figure(plan::kGivenKbpsRange.maximum) + kEach,
             "[N:]KBPS");
    repeated(Long(keys::kPeakBitRate), m_camera.peakBitRate,
             "A given camera's peak in kbit/s, at least its average (the average x the model's "
             "peak factor, " +
                 Figure(plan::BitRateModel{}.peakFactor) + ")" + kEach,
             "[N:]KBPS");
    repeated(Long(keys::kCodec), m_camera.codec,
             plan::OneOfText(plan::CodecTexts()) + " (" +
                 std::string(plan::CodecName(plan::Camera{}.codec)) + ")" + kEach,
             "[N:]CODEC");
    repeated(Long(keys::kScene), m_camera.scene,
             "The scene's activity: " + plan::OneOfText(plan::SceneTexts()) + " (" +
                 std::string(plan::SceneName(plan::Camera{}.scene)) + ")" + kEach,
             "[N:]SCENE");
    repeated(Long(keys::kRecording), m_camera.recording,
             "continuous (all its hours a day), motion or schedule (continuous)" + kEach,
             "[N:]MODE");
    repeated(Long(keys::kActivityPercent), m_camera.activityPercent,
             "On motion: the share of time with activity, " +
                 RangeText(plan::kActivityPercentRange, plan::Motion{}.activityPercent) + kEach,
             "[N:]PERCENT");
    repeated(Long(keys::kPreRecordSeconds), m_camera.preRecordSeconds,
             "On motion: seconds kept before each event, " +
                 RangeText(plan::kPrePostSecondsRange, plan::Motion{}.preRecordSeconds) + kEach,
             "[N:]SECONDS");
    repeated(Long(keys::kPostRecordSeconds), m_camera.postRecordSeconds,
             "On motion: seconds kept after each event, " +
                 RangeText(plan::kPrePostSecondsRange, plan::Motion{}.postRecordSeconds) + kEach,
             "[N:]SECONDS");
    repeated(Long(keys::kEventsPerHour), m_camera.eventsPerHour,
             "On motion: events an hour, " +
                 RangeText(plan::kEventsPerHourRange, plan::Motion{}.eventsPerHour) + kEach,
             "[N:]COUNT");
    repeated(Long(keys::kSchedule), m_camera.schedule,
             "A weekly schedule: blocks \"DAYS FROM-TO [continuous|motion]\" separated by \";\", "
             "such as \"mon-fri 08:00-18:00; sat,sun 00:00-24:00 motion\"; blocks must not "
             "overlap" +
                 kEach,
             "[N:]BLOCKS");
    repeated(Long(keys::kSecondStream), m_camera.secondStream,
             "A second stream recorded all day beside the main one, as KEY=VALUE pairs of "
             "source, resolution, quality, frame-rate, codec, scene, bit-rate, peak-bit-rate, "
             "such as \"source=estimated,resolution=640x360,frame-rate=10\"" +
                 kEach,
             "[N:]PAIRS");
    // The model is the plan's, not a camera's, but its help belongs among the bit rate's.
    repeated(Long(keys::kModel), m_model,
             "A factor of the bit-rate estimate: reference-bit-rate (" +
                 Figure(plan::BitRateModel{}.referenceKbps) + " kbit/s), pixel-exponent (" +
                 Figure(plan::BitRateModel{}.pixelExponent) + "), peak-factor (" +
                 Figure(plan::BitRateModel{}.peakFactor) +
                 "), codec.NAME, scene.NAME or quality.NAME (" + Figure(plan::kMinFactor) + " to " +
                 Figure(plan::kMaxFactor) + "); the report then says the model was changed",
             "KEY=VALUE");
    repeated(Long(keys::kResolution), m_camera.resolution,
             "Table: 1920x1080, 1280x720, 640x352, 640x480 or 704x480; given or estimated: "
             "WIDTHxHEIGHT from " +
                 std::to_string(plan::kMinWidth) + "x" + std::to_string(plan::kMinHeight) + " to " +
                 std::to_string(plan::kMaxWidth) + "x" + std::to_string(plan::kMaxHeight) +
                 " or 2MP, 3MP, 4MP, 5MP, 6MP, 8MP, 12MP "
                 "(1920x1080)" +
                 kEach,
             "[N:]TEXT");
    repeated(Long(keys::kQuality), m_camera.quality,
             "Highest, High, Standard, Low or Lowest (Highest)" + kEach, "[N:]TEXT");
    repeated(Long(keys::kFrameRate), m_camera.frameRate,
             "Table: frames per second as the window offers them at the resolution: 30, 25, 15, "
             "12, 7, 6, 3, 2, 1; 3 and 2 only at 1920x1080 and 640x352; given or estimated: " +
                 std::to_string(plan::kMinFrameRate) + " to " +
                 std::to_string(plan::kMaxFrameRate) + " (" +
                 std::to_string(plan::Camera{}.frameRate) + ")" + kEach,
             "[N:]FPS");
    repeated(Long(keys::kAudio), m_camera.audio, "on or off (on)" + kEach, "[N:]on|off");
    repeated(Long(keys::kHoursPerDay), m_camera.hoursPerDay,
             "Hours a day the camera records, " +
                 RangeText(plan::kHoursPerDayRange, plan::Camera{}.hoursPerDay) + kEach,
             "[N:]HOURS");
    repeated("--" + kCameraNameField, m_camera.name, "Name of camera N", "N:TEXT");
    repeated(Long(keys::kModelName), m_camera.modelName,
             "The product the camera is, such as \"4 MP dome\", at most " +
                 std::to_string(plan::kMaxModelNameCharacters) +
                 " characters; shown beside its name, and the bill of materials counts cameras "
                 "by it" +
                 kEach,
             "[N:]TEXT");
    Add(app, "--" + kOffField, m_camera.off,
        "Camera N switched off, as the window's enable box cleared")
        ->type_name("N")
        ->allow_extra_args(false)
        ->delimiter(',');
}

void RecorderOptions::AddStorageOptions(CLI::App& app) {
    m_storage.diskOption = Add(app, Long(keys::kDisk), m_storage.disk,
                               "Disk size as sold: N TB (N x 10^12 bytes) or N GB (N x 10^9), N "
                               "a decimal, 1 GB to " +
                                   Figure(plan::kMaxDiskTB) + " TB; digits alone are GB (2 TB)")
                               ->type_name("SIZE");
    Add(app, Long(keys::kDisks), m_storage.disks, "Disks of that size in each RAID group (1)")
        ->type_name("N");
    Add(app, Long(keys::kLayout), m_storage.layout,
        "single (or jbod), raid0, raid1 (mirrors all disks), raid5 (3 or more disks), raid6 "
        "(4 or more), raid10 (an even number, 4 or more) (single)")
        ->type_name("LAYOUT");
    Add(app, Long(keys::kGroups), m_storage.groups,
        "RAID groups of that layout and size, " +
            RangeText(plan::kGroupsRange, plan::Storage{}.groups))
        ->type_name("N");
    Add(app, Long(keys::kHotSpares), m_storage.hotSpares,
        "Hot spares: take bays, add no capacity (0)")
        ->type_name("N");
    Add(app, Long(keys::kReservePercent), m_storage.reservePercent,
        "Share of the usable capacity kept free, " + Figure(plan::kReservePercentRange.minimum) +
            " to " + Figure(plan::kReservePercentRange.maximum) + " % (" +
            Figure(plan::kDefaultReservePercent) + " %; 0 with --capacity-rule window)")
        ->type_name("PERCENT");
    Add(app, Long(keys::kReserveGB), m_storage.reserveGB,
        "GB (1024 x 1024 KB) kept free besides, " + Figure(plan::kReserveGBRange.minimum) + " to " +
            Figure(plan::kReserveGBRange.maximum) + " (" + Figure(plan::kDefaultReserveGB) +
            " GB; 0 with --capacity-rule window)")
        ->type_name("GB");
}

void RecorderOptions::AddTargetOptions(CLI::App& app) {
    Add(app, Long(keys::kRetentionDays), m_target.retentionDays,
        "Days the recordings must be kept: reports the capacity needed and the disks, groups "
        "and bays that hold it")
        ->type_name("DAYS");
    Add(app, Long(keys::kRetentionMarginPercent), m_target.marginPercent,
        "Safety margin added to what the retention target needs, " +
            Figure(plan::kMarginPercentRange.minimum) + " to " +
            Figure(plan::kMarginPercentRange.maximum) + " % (0)")
        ->type_name("PERCENT");
    Add(app, LimitOption(keys::kLimitCameras), m_target.limitCameras,
        "Most cameras the recorder takes (no limit)")
        ->type_name("N");
    Add(app, LimitOption(keys::kIncomingMbps), m_target.limitMbps,
        "Most incoming bit rate in Mbit/s (1 Mbit = 1000 kbit), against the sum of the cameras' "
        "peak rates (no limit)")
        ->type_name("MBPS");
    Add(app, LimitOption(keys::kBays), m_target.limitBays,
        "Disk bays: the groups' disks and the hot spares must fit (no limit)")
        ->type_name("N");
    Add(app, LimitOption(keys::kLargestDisk), m_target.limitDisk,
        "Largest disk size the recorder takes (no limit)")
        ->type_name("SIZE");
}

void RecorderOptions::AddPresetOption(CLI::App& app) {
    std::string presets;
    for (const plan::RecorderPreset& preset : plan::RecorderPresets()) {
        presets += (presets.empty() ? "" : ", ") + plan::Quoted(preset.name);
    }
    Add(app, Long(keys::kPreset), m_recorder.preset,
        "Start from a generic recorder: its channels and limits (" + presets +
            "); the other options change them")
        ->type_name("NAME");
}

bool RecorderOptions::AnyGiven() const {
    return !GivenNames().empty();
}

std::string RecorderOptions::GivenNames() const {
    std::string names;
    for (const CLI::Option* option : m_options) {
        if (option->count() > 0) {
            names += names.empty() ? "" : ", ";
            names += option->get_name();
        }
    }
    return names;
}

plan::PlanOrErrors RecorderOptions::BuildPlan() const {
    plan::PlanErrors faults;
    plan::Recorder recorder;
    ReadRecorder(recorder, faults);
    const std::vector<unsigned> cameraGiven = ReadCameras(recorder, faults);
    ReadSwitchedOff(recorder, faults);
    ReadStorage(recorder.storage, faults);
    ReadTargets(recorder, faults);
    plan::Plan plan;
    ReadModel(plan, faults);
    plan.recorders.push_back(std::move(recorder));
    if (!faults.empty()) {
        return faults;
    }
    plan::PlanErrors errors = plan::Validate(plan);
    // A fault of a setting the recorder gave its cameras is said once, for the recorder.
    plan::SayRecorderFaultsOnce(
        errors, [&cameraGiven](std::size_t, std::size_t camera, std::string_view key) {
            const unsigned setting = plan::CameraSettingOf(key);
            return setting == 0U ||
                   (camera < cameraGiven.size() && (cameraGiven[camera] & setting) != 0U);
        });
    if (!errors.empty()) {
        return errors;
    }
    return plan;
}

void RecorderOptions::ReadRecorder(plan::Recorder& recorder, plan::PlanErrors& faults) const {
    recorder.name = m_recorder.name;
    if (!m_recorder.preset.empty()) {
        if (const plan::RecorderPreset* preset = plan::FindRecorderPreset(m_recorder.preset)) {
            plan::ApplyRecorderPreset(recorder, *preset);
        } else {
            AddFault(faults, std::nullopt, keys::kPreset,
                     "no recorder preset is named " + plan::Quoted(m_recorder.preset));
        }
    }
    if (!m_recorder.channels.empty()) {
        if (const auto channels = NumberFrom<int>(m_recorder.channels)) {
            recorder.channels = *channels;
        } else {
            AddFault(faults, std::nullopt, keys::kChannels,
                     NotExpected(plan::ChannelCountsText(), m_recorder.channels));
        }
    }
    int cameraCount = recorder.channels;
    if (!m_recorder.cameras.empty()) {
        const auto cameras = NumberFrom<int>(m_recorder.cameras);
        if (cameras && *cameras >= 0 && *cameras <= recorder.channels) {
            cameraCount = *cameras;
        } else if (cameras && *cameras > recorder.channels) {
            AddFault(faults, std::nullopt, keys::kCameras,
                     std::to_string(*cameras) + " cameras are more than " +
                         plan::ChannelsText(recorder.channels));
        } else {
            AddFault(faults, std::nullopt, keys::kCameras,
                     NotExpected("a whole number up to the channel count", m_recorder.cameras));
        }
    }
    if (cameraCount < 0 || cameraCount > plan::MaxChannels()) {
        cameraCount = 0; // an unknown channel count is reported above
    }
    recorder.cameras.resize(static_cast<std::size_t>(cameraCount));
}

std::vector<unsigned> RecorderOptions::ReadCameras(plan::Recorder& recorder,
                                                   plan::PlanErrors& faults) const {
    using plan::Camera;
    GivenSettings settings(recorder.cameras, faults);
    // A preset's settings come first, so that every other option changes them.
    const plan::Presets presets = m_camera.preset.empty() ? plan::Presets{} : UserPresets(faults);
    settings.Read(
        m_camera.preset, keys::kPreset, plan::kPresetSettings,
        [&presets](const std::string& value, Camera& camera) {
            const plan::CameraPreset* preset = plan::FindPreset(presets, value);
            if (preset != nullptr) {
                plan::ApplyPreset(camera, *preset);
            }
            return preset != nullptr;
        },
        "the name of a preset (nvr-estimate --presets lists them)");
    settings.Read(m_camera.source, keys::kSource, plan::kSourceGiven,
                  Named<&Camera::source, plan::SourceFromName>,
                  plan::OneOfText(plan::SourceTexts()));
    settings.Read(m_camera.bitRate, keys::kBitRate, plan::kBitRateGiven, Number<&Camera::bitRate>,
                  "a number of kbit/s");
    settings.Read(m_camera.peakBitRate, keys::kPeakBitRate, plan::kPeakBitRateGiven,
                  Number<&Camera::peakBitRate>, "a number of kbit/s");
    settings.Read(m_camera.codec, keys::kCodec, plan::kCodecGiven,
                  Named<&Camera::codec, plan::CodecFromName>, plan::OneOfText(plan::CodecTexts()));
    settings.Read(m_camera.scene, keys::kScene, plan::kSceneGiven,
                  Named<&Camera::scene, plan::SceneFromName>, plan::OneOfText(plan::SceneTexts()));
    settings.Read(m_camera.recording, keys::kRecording, plan::kRecordingGiven,
                  Named<&Camera::recording, plan::RecordingFromName>,
                  plan::OneOfText(plan::RecordingTexts()));
    settings.Read(m_camera.activityPercent, keys::kActivityPercent, plan::kActivityPercentGiven,
                  MotionNumber<&plan::Motion::activityPercent>, "a number from 0 to 100");
    settings.Read(m_camera.preRecordSeconds, keys::kPreRecordSeconds, plan::kPreRecordSecondsGiven,
                  MotionNumber<&plan::Motion::preRecordSeconds>, "a number of seconds");
    settings.Read(m_camera.postRecordSeconds, keys::kPostRecordSeconds,
                  plan::kPostRecordSecondsGiven, MotionNumber<&plan::Motion::postRecordSeconds>,
                  "a number of seconds");
    settings.Read(m_camera.eventsPerHour, keys::kEventsPerHour, plan::kEventsPerHourGiven,
                  MotionNumber<&plan::Motion::eventsPerHour>, "a number of events");
    settings.Read(m_camera.schedule, keys::kSchedule, plan::kScheduleGiven, Schedule,
                  "blocks \"DAYS FROM-TO [continuous|motion]\" separated by \";\"");
    settings.Read(m_camera.secondStream, keys::kSecondStream, plan::kSecondStreamGiven,
                  SecondStream,
                  "KEY=VALUE pairs of source, resolution, quality, frame-rate, codec, scene, "
                  "bit-rate, peak-bit-rate");
    settings.Read(m_camera.modelName, keys::kModelName, plan::kModelNameGiven,
                  Text<&Camera::modelName>, "");
    settings.Read(m_camera.resolution, keys::kResolution, plan::kResolutionGiven,
                  Text<&Camera::resolution>, "");
    settings.Read(m_camera.quality, keys::kQuality, plan::kQualityGiven, Text<&Camera::quality>,
                  "");
    settings.Read(m_camera.frameRate, keys::kFrameRate, plan::kFrameRateGiven,
                  Number<&Camera::frameRate>, "a whole number of frames per second");
    settings.Read(m_camera.audio, keys::kAudio, plan::kAudioGiven, Audio, "on or off");
    settings.Read(m_camera.hoursPerDay, keys::kHoursPerDay, plan::kHoursPerDayGiven,
                  Number<&Camera::hoursPerDay>, "a number of hours from 0 to 24");
    std::vector<std::string> named;
    for (const std::string& value : m_camera.name) {
        // A name is for one camera only: N:TEXT.
        if (Split({value}).front().camera) {
            named.push_back(value);
        } else {
            AddFault(faults, std::nullopt, kCameraNameField,
                     NotExpected("N:TEXT, the number of the camera and its name", value));
        }
    }
    settings.Read(named, kCameraNameField, 0U, Text<&Camera::name>, "");
    return settings.ApplyRecorders();
}

void RecorderOptions::ReadSwitchedOff(plan::Recorder& recorder, plan::PlanErrors& faults) const {
    const int cameraCount = static_cast<int>(recorder.cameras.size());
    for (const std::string& value : m_camera.off) {
        const auto camera = NumberFrom<int>(value);
        if (!camera || *camera < 1 || *camera > cameraCount) {
            AddFault(
                faults, std::nullopt, kOffField,
                NotExpected("a camera number from 1 to " + std::to_string(cameraCount), value));
            continue;
        }
        recorder.cameras[static_cast<std::size_t>(*camera - 1)].enabled = false;
    }
}

void RecorderOptions::ReadStorage(plan::Storage& storage, plan::PlanErrors& faults) const {
    if (m_storage.diskOption->count() > 0) {
        storage.disk = m_storage.disk; // an empty size too, which the plan's rules refuse
    }
    ReadNumber(m_storage.disks, keys::kDisks, storage.disks, "a whole number of disks", faults);
    if (!m_storage.layout.empty()) {
        if (const auto layout = plan::LayoutFromName(m_storage.layout)) {
            storage.layout = *layout;
        } else {
            AddFault(faults, std::nullopt, keys::kLayout,
                     plan::UnknownLayoutText(m_storage.layout));
        }
    }
    ReadNumber(m_storage.groups, keys::kGroups, storage.groups, "a whole number of groups", faults);
    ReadNumber(m_storage.hotSpares, keys::kHotSpares, storage.hotSpares, "a whole number of disks",
               faults);
    ReadNumber(m_storage.reservePercent, keys::kReservePercent, storage.reservePercent,
               "a percentage", faults);
    ReadNumber(m_storage.reserveGB, keys::kReserveGB, storage.reserveGB, "a number of GB", faults);
}

void RecorderOptions::ReadTargets(plan::Recorder& recorder, plan::PlanErrors& faults) const {
    ReadNumber(m_target.marginPercent, keys::kRetentionMarginPercent,
               recorder.retentionMarginPercent, "a percentage", faults);
    ReadNumber(m_target.limitCameras, keys::LimitField(keys::kLimitCameras),
               recorder.limits.cameras, "a whole number of cameras", faults);
    ReadNumber(m_target.limitMbps, keys::LimitField(keys::kIncomingMbps),
               recorder.limits.incomingMbps, "a number of Mbit/s", faults);
    ReadNumber(m_target.limitBays, keys::LimitField(keys::kBays), recorder.limits.bays,
               "a whole number of bays", faults);
    if (!m_target.limitDisk.empty()) {
        recorder.limits.largestDisk = m_target.limitDisk;
    }
    ReadNumber(m_target.retentionDays, keys::kRetentionDays, recorder.retentionDays,
               "a number of days", faults);
}

void RecorderOptions::ReadModel(plan::Plan& plan, plan::PlanErrors& faults) const {
    for (const std::string& value : m_model) {
        plan.model = plan.model.value_or(plan::BitRateModel{});
        if (!SetModelKey(*plan.model, value)) {
            AddFault(faults, std::nullopt, keys::kModel,
                     NotExpected("KEY=VALUE with a key of the model and a number", value));
        }
    }
}

} // namespace nvr::estimate
