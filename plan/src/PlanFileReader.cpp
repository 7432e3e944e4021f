// SPDX-License-Identifier: MIT
#include "PlanFileReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "NetworkJson.h"
#include "plan/Capacity.h"
#include "plan/CommonSettings.h"
#include "plan/Keys.h"
#include "plan/Layout.h"
#include "plan/RecordingTime.h"
#include "plan/Rules.h"
#include "plan/StreamRate.h"
#include "plan/Validate.h"

namespace nvr::plan {

namespace {

// These tags are passed as `container` to tell an object from a list. They are compared by
// address, and TypeOf also returns them as the text describing the value.
constexpr const char* kList = "a list";
constexpr const char* kObject = "an object";

TextPlace PlaceIn(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    TextPlace place;
    place.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t lineStart = before.rfind('\n');
    place.column = before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return place;
}

} // namespace

// Key's values are used as positions in the known-key table: key() reads a name back from
// kKnownKeys by this number. The enum and the table must therefore keep the same order.
PlanFileReader::Key PlanFileReader::KeyOf(std::string_view name) {
    const std::optional<std::size_t> known = KnownKeyNumber(name);
    return known ? static_cast<Key>(*known) : Key::Unknown;
}

// Returns whether the key is new in that object, which key() uses to find repeats. Known keys are
// stored by number and all others by name.
bool PlanFileReader::Insert(GivenKeys& given, Key key, std::string_view name) {
    return key != Key::Unknown ? given.AddKnown(static_cast<std::size_t>(key))
                               : given.AddOther(name);
}

// The lambda keeps only a view of `text`, so the text must outlive the reader for any fault to be
// placed.
PlanFileReader::PlanFileReader(std::string_view text)
    : PlanFileReader([text](std::size_t offset) { return PlaceIn(text, offset); }) {}

PlanFileReader::PlanFileReader(PlaceOfOffset placeOf) : m_placeOf(std::move(placeOf)) {
    // The version stays 0 until it is read. If the top object ends without one, end_object sets
    // kPlanVersion.
    m_plan.version = 0;
    m_levels.reserve(8);
    // Document is the bottom of the level stack. Each container that is read pushes a level, and
    // its end pops it.
    m_levels.push_back(Level::Document);
}

// Each SAX callback wraps its value in a Scalar and passes it to Value. Returning true lets the
// parser go on. A default Scalar stands for null.
bool PlanFileReader::null() {
    return Value(Scalar{});
}

bool PlanFileReader::boolean(bool value) {
    Scalar scalar;
    scalar.kind = Scalar::Kind::Boolean;
    scalar.flag = value;
    return Value(scalar);
}

bool PlanFileReader::number_integer(number_integer_t value) {
    Scalar scalar;
    scalar.kind = Scalar::Kind::Integer;
    scalar.integer = value;
    return Value(scalar);
}

bool PlanFileReader::number_unsigned(number_unsigned_t value) {
    Scalar scalar;
    scalar.kind = Scalar::Kind::Unsigned;
    scalar.unsignedInteger = value;
    return Value(scalar);
}

bool PlanFileReader::number_float(number_float_t value, const string_t& text) {
    Scalar scalar;
    scalar.kind = Scalar::Kind::Float;
    scalar.number = value;
    // Keeps the float's text as written, for use in fault messages only. The pointer is valid only
    // during this callback.
    scalar.floatText = &text;
    return Value(scalar);
}

bool PlanFileReader::string(string_t& value) {
    Scalar scalar;
    scalar.kind = Scalar::Kind::Text;
    // Points at the parser's own string. ReadText and ReadDisk move out of it, so it must be used
    // before this callback returns.
    scalar.text = &value;
    return Value(scalar);
}

bool PlanFileReader::binary(binary_t&) {
    return true; // JSON text has no binary values
}

bool PlanFileReader::start_object(std::size_t) {
    Read(nullptr, kObject);
    return true;
}

bool PlanFileReader::start_array(std::size_t) {
    Read(nullptr, kList);
    return true;
}

bool PlanFileReader::Value(const Scalar& value) {
    Read(&value, nullptr);
    return true;
}

// Every value and container start comes through here, handled in this order. A capture takes
// everything as JSON. Skipping counts only nested containers, since a skipped scalar needs no end.
// A repeated key's value is skipped once. Otherwise the current level decides.
void PlanFileReader::Read(const Scalar* value, const char* container) {
    if (m_capture.active) {
        Captured(container == kObject   ? nlohmann::json::object()
                 : container != nullptr ? nlohmann::json::array()
                                        : JsonOf(*value),
                 container != nullptr);
        return;
    }
    if (m_skipDepth > 0) {
        // Each nested container inside a skipped value raises the depth, and its end_object or
        // end_array lowers it again.
        m_skipDepth += container != nullptr ? 1 : 0;
        return;
    }
    if (m_skipValue) {
        m_skipValue = false;
        Skip(container);
        return;
    }
    // The document, the recorders list and the cameras list take only objects as entries. Anything
    // else is reported and skipped, and no level is opened for it.
    switch (m_levels.back()) {
    case Level::Document:
    case Level::Recorders:
    case Level::Cameras:
        if (container == kObject) {
            OpenEntry();
        } else {
            NotAnObject(TypeOf(value, container));
            Skip(container);
        }
        break;
    case Level::Top:
        TopValue(value, container);
        break;
    case Level::Recorder:
        RecorderValue(value, container);
        break;
    case Level::Camera:
        CameraValue(value, container);
        break;
    case Level::Limits:
        LimitsValue(value, container);
        break;
    }
}

// Turns a captured scalar into JSON for the capture tree. A null Scalar becomes JSON null.
nlohmann::json PlanFileReader::JsonOf(const Scalar& value) {
    switch (value.kind) {
    case Scalar::Kind::Boolean:
        return value.flag;
    case Scalar::Kind::Integer:
        return value.integer;
    case Scalar::Kind::Unsigned:
        return value.unsignedInteger;
    case Scalar::Kind::Float:
        return value.number;
    case Scalar::Kind::Text:
        return *value.text;
    case Scalar::Kind::Null:
        break;
    }
    return nullptr;
}

// The document's object becomes the Top level and an object in the recorders list starts a
// recorder. Only the cameras list reaches the default branch, since Read calls this for the three
// entry levels alone.
void PlanFileReader::OpenEntry() {
    switch (m_levels.back()) {
    case Level::Document:
        m_wasObject = true;
        m_levels.push_back(Level::Top);
        break;
    case Level::Recorders:
        StartRecorder();
        m_levels.push_back(Level::Recorder);
        break;
    default:
        StartCamera();
        m_levels.push_back(Level::Camera);
        break;
    }
}

// Gives the current recorder's 0-based position in the whole file. With a listener, earlier
// recorders were handed over and cleared: after 3 have been handed over, the one left in the
// vector is at position 3.
std::size_t PlanFileReader::RecorderPosition() const {
    return m_recordersHanded + m_plan.recorders.size() - 1;
}

void PlanFileReader::StartRecorder() {
    // An entry before that was no object had nothing to end it: it is handed over as it is.
    HandOver();
    // Takes the spare camera vector. HandOver left it empty but with its storage kept.
    m_plan.recorders.emplace_back().cameras = std::move(m_spareCameras);
    m_shape.recorders.emplace_back();
    // Resets each piece of per-recorder state. m_recorderErrors marks where this recorder's faults
    // begin in m_errors. FinishRecorder names those faults, and HandOver passes them on as a span.
    m_keys.keys = GivenKeys{};
    m_keys.cameras.clear();
    m_common = Camera{};
    m_commonGiven = 0;
    m_hasCameras = false;
    m_cameraGiven.clear();
    m_recorderErrors = m_errors.size();
}

void PlanFileReader::StartCamera() {
    m_plan.recorders.back().cameras.emplace_back();
    m_keys.cameras.emplace_back();
    m_cameraGiven.push_back(0);
    // Marks where this camera's faults begin, so that FinishCamera can name them.
    m_cameraErrors = m_errors.size();
}

// At a list level the entry is counted even though it is no object. The fault is raised after
// StartRecorder or StartCamera so that it carries the new entry's position.
void PlanFileReader::NotAnObject(const std::string& type) {
    switch (m_levels.back()) {
    case Level::Recorders:
        StartRecorder(); // counted, so that the recorders after it keep their numbers
        Fault("", "a recorder is a JSON object, not " + type);
        break;
    case Level::Cameras:
        StartCamera();
        Fault("", "a camera is a JSON object, not " + type);
        break;
    default:
        Fault("", "a plan file holds one JSON object, not " + type);
        break;
    }
}

// Only a container needs skipping, because a scalar has already been consumed. Depth 1 stands for
// the container just opened, and its end brings the depth back to 0.
void PlanFileReader::Skip(const char* container) {
    if (container != nullptr) {
        m_skipDepth = 1;
    }
}

// The fault names the current key and what was given. For example "channels": "x" gives `must be a
// whole number, not the text "x"`. A list or object given in its place is skipped whole.
void PlanFileReader::WrongType(const std::string& wanted, const Scalar* value,
                               const char* container) {
    Fault(m_key, wanted + ", not " + TypeOf(value, container));
    Skip(container);
}

// Inside a capture, a key only names the next captured value. Inside a skipped value, keys are
// ignored.
bool PlanFileReader::key(string_t& key) {
    if (m_capture.active) {
        m_capture.key = key;
        return true;
    }
    if (m_skipDepth == 0) {
        const Level level = m_levels.back();
        // Each ...Value method switches on this number, at every level including limits.
        m_keyId = KeyOf(key);
        bool first = true; // the key's first time in this object
        if (level == Level::Limits) {
            // A limit's fault names the object it stands in, and a recorder has one object of
            // limits, so its keys are the recorder's own.
            m_otherKey = keys::LimitField(key);
            m_key = m_otherKey;
            first = Insert(m_keys.keys, Key::Unknown, m_key);
        } else {
            // A known key is named by the table, which needs no copy of the parser's text.
            if (m_keyId != Key::Unknown) {
                m_key = kKnownKeys[static_cast<std::size_t>(m_keyId)].name;
            } else {
                // An unknown key is copied, since the parser reuses its key string for the next
                // key.
                m_otherKey = key;
                m_key = m_otherKey;
            }
            if (level == Level::Recorder) {
                first = Insert(m_keys.keys, m_keyId, m_key);
            } else if (level == Level::Camera) {
                first = Insert(m_keys.cameras.back(), m_keyId, m_key);
            } else {
                // Keys of the top object are kept as strings in m_topKeys, which the listener also
                // receives.
                first = m_topKeys.insert(key).second;
            }
        }
        if (!first) {
            // The first value given for a key stands. Read skips this second value because of
            // m_skipValue.
            Fault(m_key, "given more than once");
            m_skipValue = true;
        }
    }
    return true;
}

// Captures and skipped values take their own ends. Any other end pops the level and finishes what
// that level read.
bool PlanFileReader::end_object() {
    if (m_capture.active) {
        CaptureClosed();
        return true;
    }
    if (m_skipDepth > 0) {
        --m_skipDepth;
        return true;
    }
    const Level level = m_levels.back();
    m_levels.pop_back();
    if (level == Level::Recorder) {
        FinishRecorder();
    } else if (level == Level::Camera) {
        FinishCamera();
    } else if (level == Level::Top) {
        if (!m_hasVersion) {
            Fault(keys::kVersion, "missing; this program reads versions " +
                                      std::to_string(kOldestPlanVersion) + " to " +
                                      std::to_string(kPlanVersion));
            // From here on the plan is judged by the current version instead of 0.
            m_plan.version = kPlanVersion;
        }
        if (!m_hasRecorders) {
            Fault(keys::kRecorders, "missing");
        }
    }
    return true;
}

// Captures and skipped values are handled as in end_object. Any other list end pops the Recorders
// or Cameras level.
bool PlanFileReader::end_array() {
    if (m_capture.active) {
        CaptureClosed();
        return true;
    }
    if (m_skipDepth > 0) {
        --m_skipDepth;
        return true;
    }
    if (m_levels.back() == Level::Recorders) {
        // With a listener, an object entry was already handed over and cleared by FinishRecorder,
        // so this call finds no recorder and does nothing. Without a listener HandOver never acts.
        HandOver(); // the last entry, when it was no object
    }
    m_levels.pop_back();
    return true;
}

// Returning false stops the parser. Both branches leave a single fault in m_errors.
bool PlanFileReader::parse_error(std::size_t position, const std::string& lastToken,
                                 const nlohmann::detail::exception& error) {
    // 406: a number beyond a double. The parser has read the number, which is `lastToken`; it is
    // placed like any value, and by the line and column where it begins.
    if (error.id == 406) {
        // Subtracting the token's length places the fault at the token's start, and min keeps the
        // offset from going below 0. A 5-byte token ending at offset 20 is placed at offset 15.
        const TextPlace place = m_placeOf(position - std::min(position, lastToken.size()));
        const std::size_t line = place.line;
        const std::size_t column = place.column;
        std::string field;
        // Inside an object or a skipped value, the fault is named by the current key. Inside a
        // recorders or cameras list it is named by that list's key. Otherwise it has no field.
        if (IsObjectLevel() || m_skipDepth > 0) {
            field = m_key; // a value of this key, or inside a list or object of it
        } else if (m_levels.back() == Level::Recorders) {
            field = keys::kRecorders;
        } else if (m_levels.back() == Level::Cameras) {
            field = keys::kCameras;
        }
        Fault(field, "the number " + lastToken + " is too large, at line " + std::to_string(line) +
                         ", column " + std::to_string(column));
        // Faults found so far are dropped, so that only the overflow is reported.
        PlanError only = std::move(m_errors.back());
        m_errors.clear();
        m_errors.push_back(std::move(only));
        return false;
    }
    std::string message = error.what();
    // "[json.exception.parse_error.101] parse error at line 1, ...": the tag says nothing.
    if (const std::size_t end = message.find("] "); end != std::string::npos) {
        message.erase(0, end + 2);
    }
    // Any other parse error replaces every fault with one "not JSON" fault that has no place.
    m_errors.assign(1, PlanError{std::nullopt, {}, std::nullopt, {}, {}, "not JSON: " + message});
    return false;
}

// Handles the value of each top-level key.
void PlanFileReader::TopValue(const Scalar* value, const char* container) {
    switch (m_keyId) {
    case Key::Version:
        // This is set before reading, so a version of the wrong type gets a type fault but not
        // also "missing".
        m_hasVersion = true;
        ReadInt(value, container, m_plan.version);
        return;
    case Key::Model:
        if (container == kObject) {
            // The object is captured whole and read by TakeCaptured once it closes.
            StartCapture(nullptr, nullptr);
        } else {
            WrongType("must be an object of the estimate's factors", value, container);
        }
        return;
    case Key::Network:
    case Key::Prices:
    case Key::Project:
        if (container == kObject) {
            StartCapture(nullptr, nullptr);
        } else {
            WrongType("must be an object", value, container);
        }
        return;
    case Key::CapacityRule: {
        std::string name;
        ReadText(value, container, name);
        // Only text is looked up as a rule name. A value of any other type has already been
        // reported by ReadText.
        if (value != nullptr && value->kind == Scalar::Kind::Text) {
            if (const std::optional<CapacityRule> rule = CapacityRuleFromName(name)) {
                m_plan.capacityRule = *rule;
            } else {
                Fault(m_key, UnknownCapacityRuleText(name));
            }
        }
        return;
    }
    case Key::Recorders:
        m_hasRecorders = true;
        if (container == kList) {
            m_levels.push_back(Level::Recorders);
            if (m_listener != nullptr) {
                // The listener gets the head as read so far, so top-level keys that come after the
                // recorders list are not yet in it.
                m_listener->RecordersBegin(m_plan, m_topKeys);
            }
        } else {
            WrongType("must be a list of recorders", value, container);
        }
        return;
    default:
        // A schema key is kept when its value is text and skipped otherwise, with no fault.
        if (m_keyId != Key::Schema) {
            Fault(m_key, "unknown key");
        } else if (value != nullptr && value->kind == Scalar::Kind::Text) {
            m_shape.schema = *value->text;
        }
        Skip(container);
    }
}

// Handles the value of each key of a recorder object.
void PlanFileReader::RecorderValue(const Scalar* value, const char* container) {
    Recorder& recorder = m_plan.recorders.back();
    switch (m_keyId) {
    case Key::Name:
        ReadText(value, container, recorder.name);
        return;
    case Key::Channels:
        ReadInt(value, container, recorder.channels);
        return;
    case Key::Disk:
        ReadDisk(value, container, recorder.storage.disk);
        return;
    case Key::Disks:
        ReadInt(value, container, recorder.storage.disks);
        return;
    case Key::Layout:
        ReadLayout(value, container, recorder.storage.layout);
        return;
    case Key::Groups:
        ReadInt(value, container, recorder.storage.groups);
        return;
    case Key::HotSpares:
        ReadInt(value, container, recorder.storage.hotSpares);
        return;
    case Key::ReservePercent:
        ReadOptionalNumber(value, container, recorder.storage.reservePercent);
        return;
    case Key::ReserveGB:
        ReadOptionalNumber(value, container, recorder.storage.reserveGB);
        return;
    case Key::RetentionMarginPercent:
        ReadNumber(value, container, recorder.retentionMarginPercent);
        return;
    case Key::Preset:
        ReadText(value, container, recorder.preset);
        return;
    case Key::Limits:
        if (container == kObject) {
            m_levels.push_back(Level::Limits);
        } else {
            WrongType("must be an object of limits", value, container);
        }
        return;
    case Key::RetentionDays: {
        double days = 0.0;
        if (ReadNumber(value, container, days)) {
            // retentionDays changes only when a number was read, so a wrong type leaves it as it
            // was.
            recorder.retentionDays = days;
        }
        return;
    }
    case Key::Cameras:
        if (container == kList) {
            m_hasCameras = true;
            // The cameras start again, along with their given bits and keys. Clearing keeps the
            // vectors' storage.
            recorder.cameras.clear();
            m_cameraGiven.clear();
            m_keys.cameras.clear();
            m_levels.push_back(Level::Cameras);
        } else {
            WrongType("must be a list of cameras", value, container);
        }
        return;
    default:
        // Any other key may be a camera setting given for all of the recorder's cameras. Its value
        // goes into m_common and its bit into m_commonGiven, for FinishRecorder.
        if (!CameraSetting(value, container, m_common, m_commonGiven)) {
            Fault(m_key, "unknown key");
            Skip(container);
        }
    }
}

// Handles the value of each key of a camera object. Settings other than name, enabled and preset
// go to CameraSetting with this camera's given bits.
void PlanFileReader::CameraValue(const Scalar* value, const char* container) {
    Camera& camera = m_plan.recorders.back().cameras.back();
    switch (m_keyId) {
    case Key::Name:
        ReadText(value, container, camera.name);
        return;
    case Key::Enabled:
        ReadBool(value, container, camera.enabled);
        return;
    case Key::Preset:
        // A camera's own: a recorder's "preset" names the recorder's preset.
        ReadText(value, container, camera.preset);
        return;
    default:
        if (!CameraSetting(value, container, camera, m_cameraGiven.back())) {
            Fault(m_key, "unknown key");
            Skip(container);
        }
    }
}

// The key's name was turned into a limit field in key(), but m_keyId still comes from the key as
// written.
void PlanFileReader::LimitsValue(const Scalar* value, const char* container) {
    Limits& limits = m_plan.recorders.back().limits;
    switch (m_keyId) {
    case Key::Cameras:
        ReadOptionalInt(value, container, limits.cameras);
        return;
    case Key::IncomingMbps:
        ReadOptionalNumber(value, container, limits.incomingMbps);
        return;
    case Key::Bays:
        ReadOptionalInt(value, container, limits.bays);
        return;
    case Key::LargestDisk: {
        std::string disk;
        // The disk limit is set only when the value reads as a disk, so a wrong type leaves
        // largestDisk as it was.
        if (ReadDisk(value, container, disk)) {
            limits.largestDisk = std::move(disk);
        }
        return;
    }
    default:
        Fault(m_key, "unknown key");
        Skip(container);
    }
}

// Reads one camera setting into `camera` and sets its bit in `given`. The bit is set even when the
// value fails to read, so the setting still counts as given by this object. Returns false only for
// a key that is no camera setting, which the caller reports.
bool PlanFileReader::CameraSetting(const Scalar* value, const char* container, Camera& camera,
                                   unsigned& given) {
    switch (m_keyId) {
    case Key::Resolution:
        ReadText(value, container, camera.resolution);
        given |= kResolutionGiven;
        return true;
    case Key::Quality:
        ReadText(value, container, camera.quality);
        given |= kQualityGiven;
        return true;
    case Key::FrameRate:
        ReadInt(value, container, camera.frameRate);
        given |= kFrameRateGiven;
        return true;
    case Key::Audio:
        ReadBool(value, container, camera.audio);
        given |= kAudioGiven;
        return true;
    case Key::HoursPerDay:
        ReadNumber(value, container, camera.hoursPerDay);
        given |= kHoursPerDayGiven;
        return true;
    case Key::Source:
        ReadName(value, container, camera.source, &SourceFromName, &UnknownSourceText);
        given |= kSourceGiven;
        return true;
    case Key::Codec:
        ReadName(value, container, camera.codec, &CodecFromName, &UnknownCodecText);
        given |= kCodecGiven;
        return true;
    case Key::Scene:
        ReadName(value, container, camera.scene, &SceneFromName, &UnknownSceneText);
        given |= kSceneGiven;
        return true;
    case Key::Recording:
        ReadName(value, container, camera.recording, &RecordingFromName, &UnknownRecordingText);
        given |= kRecordingGiven;
        return true;
    case Key::BitRate:
        ReadNumber(value, container, camera.bitRate);
        given |= kBitRateGiven;
        return true;
    case Key::PeakBitRate: {
        double peak = 0.0;
        if (ReadNumber(value, container, peak)) {
            camera.peakBitRate = peak;
        }
        given |= kPeakBitRateGiven;
        return true;
    }
    case Key::ModelName:
        ReadText(value, container, camera.modelName);
        given |= kModelNameGiven;
        return true;
    case Key::Motion:
    case Key::SecondStream:
        if (container == kObject) {
            // Motion, second stream and schedule are captured. TakeCaptured sets their bits once
            // the capture closes.
            StartCapture(&camera, &given);
        } else {
            WrongType("must be an object", value, container);
        }
        return true;
    case Key::Schedule:
        if (container == kList) {
            StartCapture(&camera, &given);
        } else {
            WrongType("must be a list of blocks", value, container);
        }
        return true;
    default:
        return false;
    }
}

// `camera` and `given` are null for top-level objects such as the network or prices. They are set
// for a camera's or recorder's motion, second stream or schedule.
void PlanFileReader::StartCapture(Camera* camera, unsigned* given) {
    m_capture.root = nlohmann::json();
    m_capture.open.clear();
    m_capture.key.clear();
    m_capture.camera = camera;
    m_capture.given = given;
    m_capture.active = true;
    // The container that started the capture.
    Captured(m_key == keys::kSchedule ? nlohmann::json::array() : nlohmann::json::object(), true);
}

// m_capture.open holds pointers to the open containers of the tree. New values only ever go into
// the deepest one, so pushing into an array never moves a container that is still open.
void PlanFileReader::Captured(nlohmann::json value, bool container) {
    nlohmann::json* placed = nullptr;
    if (m_capture.open.empty()) {
        m_capture.root = std::move(value);
        placed = &m_capture.root;
    } else if (nlohmann::json& parent = *m_capture.open.back(); parent.is_array()) {
        parent.push_back(std::move(value));
        placed = &parent.back();
    } else if (parent.contains(m_capture.key)) {
        // The first value stands; the object's field is named as the reader names it.
        Fault(std::string(m_key) + "." + m_capture.key, "given more than once");
        // A repeated field's value goes into m_capture.ignored. If it is a container it is pushed
        // as open, so its contents follow it there.
        placed = &m_capture.ignored;
        *placed = std::move(value);
    } else {
        placed = &(parent[m_capture.key] = std::move(value));
    }
    if (container) {
        m_capture.open.push_back(placed);
    }
}

// When the container that started the capture closes, capturing stops and the tree is read.
void PlanFileReader::CaptureClosed() {
    m_capture.open.pop_back();
    if (m_capture.open.empty()) {
        m_capture.active = false;
        TakeCaptured();
    }
}

// m_key still names the key that started the capture, because key() only sets m_capture.key while
// capturing.
void PlanFileReader::TakeCaptured() {
    const nlohmann::json& json = m_capture.root;
    if (m_capture.camera == nullptr) {
        const FaultSink fault = [this](const std::string& field, std::string message) {
            Fault(field, std::move(message));
        };
        if (m_key == keys::kNetwork) {
            // emplace replaces any earlier value with a fresh one before the fields are read into
            // it.
            ReadNetwork(json, m_plan.network.emplace(), fault);
        } else if (m_key == keys::kPrices) {
            ReadPrices(json, m_plan.prices.emplace(), fault);
        } else if (m_key == keys::kProject) {
            ReadProject(json, m_plan.project.emplace(), fault);
        } else {
            // Starts from BitRateModel's defaults unless a model is already set. Each factor given
            // then overwrites its default.
            m_plan.model = m_plan.model.value_or(BitRateModel{});
            TakeModel(json, *m_plan.model);
        }
        return;
    }
    Camera& camera = *m_capture.camera;
    unsigned& given = *m_capture.given;
    if (m_key == keys::kMotion) {
        // Field by field: the fields a camera leaves out come from its recorder's motion.
        for (const auto& item : json.items()) {
            given |= MotionFieldOf(item.key());
            if (m_levels.back() == Level::Camera) {
                // At camera level, each field is recorded among the camera's keys as the motion
                // key, a dot and the field. The file's shape then shows which motion fields the
                // camera gives itself. A recorder's motion adds no keys.
                Insert(m_keys.cameras.back(), Key::Unknown, std::string(m_key) + "." + item.key());
            }
        }
        TakeMotion(json, camera.motion);
    } else if (m_key == keys::kSchedule) {
        // The schedule is replaced whole, not merged with the recorder's.
        camera.schedule.clear();
        TakeSchedule(json, camera.schedule);
        given |= kScheduleGiven;
    } else {
        // The second stream starts from a default Stream, and only the fields given overwrite it.
        camera.secondStream = Stream{};
        TakeStream(json, *camera.secondStream);
        given |= kSecondStreamGiven;
    }
}

// Takes integers and floats alike. On a fault the number keeps its earlier value.
void PlanFileReader::TakeNumber(const nlohmann::json& json, const std::string& field,
                                double& number) {
    if (json.is_number()) {
        number = json.get<double>();
    } else {
        Fault(field, "must be a number, not " + TypeOf(json));
    }
}

void PlanFileReader::TakeMotion(const nlohmann::json& json, Motion& motion) {
    for (const auto& item : json.items()) {
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        const std::string field = std::string(keys::kMotion) + "." + key;
        if (key == keys::kActivityPercent) {
            TakeNumber(value, field, motion.activityPercent);
        } else if (key == keys::kPreRecordSeconds) {
            TakeNumber(value, field, motion.preRecordSeconds);
        } else if (key == keys::kPostRecordSeconds) {
            TakeNumber(value, field, motion.postRecordSeconds);
        } else if (key == keys::kEventsPerHour) {
            TakeNumber(value, field, motion.eventsPerHour);
        } else {
            Fault(field, "unknown key");
        }
    }
}

// Blocks are numbered from 1 before each one is added. A non-object entry still adds a default
// block, so later blocks keep their numbers: in [1, {...}] the object is block 2.
void PlanFileReader::TakeSchedule(const nlohmann::json& json,
                                  std::vector<ScheduleBlock>& schedule) {
    for (const nlohmann::json& entry : json) {
        const std::string block = "schedule block " + std::to_string(schedule.size() + 1);
        schedule.emplace_back();
        ScheduleBlock& taken = schedule.back();
        if (!entry.is_object()) {
            Fault(keys::kSchedule, block + " must be an object, not " + TypeOf(entry));
            continue;
        }
        for (const auto& item : entry.items()) {
            const std::string& key = item.key();
            const nlohmann::json& value = item.value();
            if (key == keys::kDays && value.is_array()) {
                for (const nlohmann::json& day : value) {
                    const auto found =
                        day.is_string() ? DayFromName(day.get<std::string>()) : std::nullopt;
                    if (found) {
                        // Each day sets its own bit, so a day given twice sets it once.
                        taken.days |= 1u << *found;
                    } else {
                        Fault(keys::kSchedule, block +
                                                   ": a day must be mon, tue, wed, thu, fri, sat "
                                                   "or sun, not " +
                                                   TypeOf(day));
                    }
                }
            } else if ((key == keys::kFrom || key == keys::kTo) && value.is_string()) {
                const auto minute = MinuteFromText(value.get<std::string>());
                if (!minute) {
                    std::string message = block;
                    message.append(": ").append(key).append(
                        " must be a time HH:MM from 00:00 to 24:00, not ");
                    message += TypeOf(value);
                    Fault(keys::kSchedule, std::move(message));
                } else {
                    (key == keys::kFrom ? taken.fromMinute : taken.toMinute) = *minute;
                }
            } else if (key == keys::kMode && value.is_string()) {
                const auto mode = RecordingFromName(value.get<std::string>());
                // Schedule is itself a Recording value but is refused as a block's mode. A name
                // that is not known is refused too.
                if (mode && *mode != Recording::Schedule) {
                    taken.mode = *mode;
                } else {
                    Fault(keys::kSchedule,
                          block + ": mode must be continuous or motion, not " + TypeOf(value));
                }
            } else if (key == keys::kDays || key == keys::kFrom || key == keys::kTo ||
                       key == keys::kMode) {
                // A known key with a value of the wrong type gets its own message: days must be a
                // list, and from, to and mode must be text.
                std::string message = block;
                message.append(": ").append(key).append(" must be ");
                message.append(key == keys::kDays ? "a list of days" : "text").append(", not ");
                message += TypeOf(value);
                Fault(keys::kSchedule, std::move(message));
            } else {
                Fault(keys::kSchedule, block + ": unknown key " + Quoted(key));
            }
        }
    }
}

void PlanFileReader::TakeStream(const nlohmann::json& json, Stream& stream) {
    for (const auto& item : json.items()) {
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        const std::string field = std::string(keys::kSecondStream) + "." + key;
        // Reads a named setting: the value must be text, and its name must be one that fromName
        // knows.
        const auto name = [&](auto& setting, auto fromName, auto unknown) {
            if (!value.is_string()) {
                Fault(field, "must be text, not " + TypeOf(value));
            } else if (const auto found = fromName(value.template get<std::string>())) {
                setting = *found;
            } else {
                Fault(field, unknown(value.template get<std::string>()));
            }
        };
        if (key == keys::kSource) {
            name(stream.source, &SourceFromName, &UnknownSourceText);
        } else if (key == keys::kCodec) {
            name(stream.codec, &CodecFromName, &UnknownCodecText);
        } else if (key == keys::kScene) {
            name(stream.scene, &SceneFromName, &UnknownSceneText);
        } else if (key == keys::kResolution || key == keys::kQuality) {
            if (value.is_string()) {
                (key == keys::kResolution ? stream.resolution : stream.quality) =
                    value.get<std::string>();
            } else {
                Fault(field, "must be text, not " + TypeOf(value));
            }
        } else if (key == keys::kFrameRate) {
            if (value.is_number_integer()) {
                // Whole numbers out of int's range are clamped to its nearest end. A fraction is
                // reported as not a whole number.
                stream.frameRate = static_cast<int>(std::clamp<std::int64_t>(
                    value.get<std::int64_t>(), std::numeric_limits<int>::min(),
                    std::numeric_limits<int>::max()));
            } else {
                Fault(field, "must be a whole number, not " + TypeOf(value));
            }
        } else if (key == keys::kBitRate) {
            TakeNumber(value, field, stream.bitRate);
        } else if (key == keys::kPeakBitRate) {
            double peak = 0.0;
            TakeNumber(value, field, peak);
            // The peak is set only when TakeNumber accepted a number, so a wrong type leaves
            // peakBitRate as it was.
            if (value.is_number()) {
                stream.peakBitRate = peak;
            }
        } else {
            Fault(field, "unknown key");
        }
    }
}

void PlanFileReader::TakeModel(const nlohmann::json& json, BitRateModel& model) {
    for (const auto& item : json.items()) {
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        const std::string field = std::string(keys::kModel) + "." + key;
        // A factor for each name of a list: {"h265": 0.45}.
        const auto factors = [&](auto& array, auto nameOf) {
            if (!value.is_object()) {
                Fault(field, "must be an object of factors, not " + TypeOf(value));
                return;
            }
            for (const auto& entry : value.items()) {
                const std::string& name = entry.key();
                const nlohmann::json& factor = entry.value();
                bool known = false;
                for (std::size_t index = 0; index < array.size(); ++index) {
                    if (name == nameOf(index)) {
                        TakeNumber(factor, std::string(field).append(".").append(name),
                                   array[index]);
                        known = true;
                    }
                }
                if (!known) {
                    Fault(std::string(field).append(".").append(name), "unknown key");
                }
            }
        };
        if (key == keys::kReferenceBitRate) {
            TakeNumber(value, field, model.referenceKbps);
        } else if (key == keys::kPixelExponent) {
            TakeNumber(value, field, model.pixelExponent);
        } else if (key == keys::kPeakFactor) {
            TakeNumber(value, field, model.peakFactor);
        } else if (key == keys::kCodec) {
            factors(model.codec,
                    [](std::size_t index) { return CodecName(static_cast<Codec>(index)); });
        } else if (key == keys::kScene) {
            factors(model.scene,
                    [](std::size_t index) { return SceneName(static_cast<Scene>(index)); });
        } else if (key == keys::kQuality) {
            factors(model.quality,
                    [](std::size_t index) { return std::string_view(QualityTexts()[index]); });
        } else {
            Fault(field, "unknown key");
        }
    }
}

std::string PlanFileReader::TypeOf(const nlohmann::json& json) {
    return JsonTypeText(json);
}

// Faults raised before the camera's name was read are given the name now.
void PlanFileReader::FinishCamera() {
    // Errors found before the camera's name was read carry it too.
    const std::string& name = m_plan.recorders.back().cameras.back().name;
    const std::size_t position = m_plan.recorders.back().cameras.size() - 1;
    for (std::size_t error = m_cameraErrors; error < m_errors.size(); ++error) {
        // Only faults placed at this camera are named. Its faults start at m_cameraErrors.
        if (m_errors[error].camera == position) {
            m_errors[error].cameraName = name;
        }
    }
}

// Completes the recorder: builds or updates its cameras, names its faults, and keeps or hands over
// what it read.
void PlanFileReader::FinishRecorder() {
    Recorder& recorder = m_plan.recorders.back();
    // Camera settings given for the recorder apply to each of its cameras, as the window's ALL
    // row sets every row; a camera's own settings stay.
    if (!m_hasCameras) {
        // With no cameras list, the recorder gets one copy of its common settings per channel:
        // channels 8 gives 8 cameras. A channel count that IsChannelCount refuses gives none.
        recorder.cameras.assign(
            IsChannelCount(recorder.channels) ? static_cast<std::size_t>(recorder.channels) : 0,
            m_common);
    } else {
        ApplyCommonSettings(recorder.cameras, m_common, m_commonGiven, m_cameraGiven);
    }
    // Every fault since this recorder started gets its name, including those raised before its
    // name key.
    for (std::size_t error = m_recorderErrors; error < m_errors.size(); ++error) {
        m_errors[error].recorderName = recorder.name;
    }
    if (m_listener == nullptr) {
        // The keys are started again for the next recorder.
        m_shape.recorders.back() = std::move(m_keys);
    }
    HandOver();
}

// Passes the last recorder to the listener, then empties the plan's recorders so that a
// listener-driven read holds only one recorder at a time.
void PlanFileReader::HandOver() {
    if (m_listener == nullptr || m_plan.recorders.empty()) {
        return;
    }
    // Faults stay in m_errors. The span covers those raised since this recorder started.
    m_listener->RecorderRead(m_plan.recorders.back(), RecorderPosition(), m_keys,
                             std::span(m_errors).subspan(m_recorderErrors));
    // The next recorder's cameras take the room of these, which a new list would grow again.
    m_spareCameras = std::move(m_plan.recorders.back().cameras);
    m_spareCameras.clear();
    m_plan.recorders.clear();
    m_shape.recorders.clear();
    // Keeps RecorderPosition counting across recorders that have been cleared.
    ++m_recordersHanded;
}

void PlanFileReader::ReadText(const Scalar* value, const char* container, std::string& text) {
    if (value != nullptr && value->kind == Scalar::Kind::Text) {
        // Moves out of the parser's string, which is not read again after this callback.
        text = std::move(*value->text);
    } else {
        WrongType("must be text", value, container);
    }
}

void PlanFileReader::ReadBool(const Scalar* value, const char* container, bool& flag) {
    if (value != nullptr && value->kind == Scalar::Kind::Boolean) {
        flag = value->flag;
    } else {
        WrongType("must be true or false", value, container);
    }
}

// Top, Recorder and Camera are the object levels whose values parse_error names by the current
// key.
bool PlanFileReader::IsObjectLevel() const {
    const Level level = m_levels.back();
    return level == Level::Top || level == Level::Recorder || level == Level::Camera;
}

// A float with no fractional part counts as whole: 8.0 gives 8, and 8.5 gives none. Integer kinds
// are handled by the callers.
std::optional<double> PlanFileReader::WholeNumber(const Scalar* value) {
    if (value != nullptr && value->kind == Scalar::Kind::Float &&
        std::trunc(value->number) == value->number) {
        return value->number;
    }
    return std::nullopt;
}

// A whole float, unsigned or integer value is clamped into int's range. For example 3e10 gives
// INT_MAX, and -5e12 gives INT_MIN.
void PlanFileReader::ReadInt(const Scalar* value, const char* container, int& number) {
    // Out of int's range a value cannot be any count or rate; the nearest end keeps it wrong.
    if (const std::optional<double> whole = WholeNumber(value)) {
        number = static_cast<int>(std::clamp(*whole, double{std::numeric_limits<int>::min()},
                                             double{std::numeric_limits<int>::max()}));
    } else if (value != nullptr && value->kind == Scalar::Kind::Unsigned) {
        number = static_cast<int>(
            std::min<std::uint64_t>(value->unsignedInteger, std::numeric_limits<int>::max()));
    } else if (value != nullptr && value->kind == Scalar::Kind::Integer) {
        number = static_cast<int>(std::clamp<std::int64_t>(
            value->integer, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    } else {
        WrongType("must be a whole number", value, container);
    }
}

// Returns true when a number was stored. Otherwise it reports a wrong type and returns false,
// leaving `number` as it was.
bool PlanFileReader::ReadNumber(const Scalar* value, const char* container, double& number) {
    if (value != nullptr) {
        switch (value->kind) {
        case Scalar::Kind::Integer:
            number = static_cast<double>(value->integer);
            return true;
        case Scalar::Kind::Unsigned:
            number = static_cast<double>(value->unsignedInteger);
            return true;
        case Scalar::Kind::Float:
            number = value->number;
            return true;
        default:
            break;
        }
    }
    WrongType("must be a number", value, container);
    return false;
}

void PlanFileReader::ReadOptionalNumber(const Scalar* value, const char* container,
                                        std::optional<double>& number) {
    double read = 0.0;
    if (ReadNumber(value, container, read)) {
        number = read;
    }
}

// Only integer kinds are taken. A whole float such as 4.0 counts as a wrong type here, though
// ReadInt would take it.
void PlanFileReader::ReadOptionalInt(const Scalar* value, const char* container,
                                     std::optional<int>& number) {
    if (value != nullptr &&
        (value->kind == Scalar::Kind::Integer || value->kind == Scalar::Kind::Unsigned)) {
        int read = 0;
        ReadInt(value, container, read);
        number = read;
    } else {
        WrongType("must be a whole number", value, container);
    }
}

// Takes a disk size as text, or a whole number turned into its digits. For example 1e20 gives
// "100000000000000000000", so the plan's rules judge it like the same number written out. Returns
// false after a wrong type.
bool PlanFileReader::ReadDisk(const Scalar* value, const char* container, std::string& disk) {
    if (value != nullptr && value->kind == Scalar::Kind::Text) {
        disk = std::move(*value->text);
    } else if (value != nullptr && value->kind == Scalar::Kind::Unsigned) {
        disk = std::to_string(value->unsignedInteger);
    } else if (value != nullptr && value->kind == Scalar::Kind::Integer) {
        disk = std::to_string(value->integer); // negative: the plan's rules say so
    } else if (const std::optional<double> whole = WholeNumber(value)) {
        // Every digit of the whole number, however large, so that the plan's rules judge it as
        // they judge the same number written in digits.
        std::array<char, 400> digits{};
        const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), *whole,
                                           std::chars_format::fixed, 0);
        disk.assign(digits.data(), written.ptr);
    } else {
        WrongType("must be a disk size such as \"4 TB\" or a whole number of GB", value, container);
        return false;
    }
    return true;
}

// Reads a name into an enum setting. A value that is not text is a wrong type, and an unknown name
// is reported with the message `unknown` builds.
template <typename Enum>
void PlanFileReader::ReadName(const Scalar* value, const char* container, Enum& setting,
                              std::optional<Enum> (*fromName)(std::string_view),
                              std::string (*unknown)(std::string_view)) {
    if (value == nullptr || value->kind != Scalar::Kind::Text) {
        WrongType("must be text", value, container);
        return;
    }
    if (const std::optional<Enum> found = fromName(*value->text)) {
        setting = *found;
        return;
    }
    Fault(m_key, unknown(*value->text));
}

void PlanFileReader::ReadLayout(const Scalar* value, const char* container, ArrayLayout& layout) {
    if (value == nullptr || value->kind != Scalar::Kind::Text) {
        WrongType("must be text", value, container);
        return;
    }
    if (const std::optional<ArrayLayout> found = LayoutFromName(*value->text)) {
        layout = *found;
        return;
    }
    Fault(m_key, UnknownLayoutText(*value->text));
}

std::string PlanFileReader::TypeOf(const Scalar* value, const char* container) {
    if (value == nullptr) {
        return container;
    }
    switch (value->kind) {
    case Scalar::Kind::Null:
        return "null";
    case Scalar::Kind::Boolean:
        return value->flag ? "true" : "false";
    case Scalar::Kind::Integer:
        return "the number " + std::to_string(value->integer);
    case Scalar::Kind::Unsigned:
        return "the number " + std::to_string(value->unsignedInteger);
    case Scalar::Kind::Float:
        return "the fraction " + *value->floatText;
    case Scalar::Kind::Text:
        return "the text " + Quoted(*value->text);
    }
    return {};
}

// Places a fault where the parser is. Inside a recorder it gets RecorderPosition, and inside that
// recorder's cameras list it gets the last camera's index. Names known so far are added, and
// FinishCamera and FinishRecorder fill in names read later.
void PlanFileReader::Fault(std::string_view field, std::string message) {
    PlanError error{std::nullopt, {}, std::nullopt, {}, std::string(field), std::move(message)};
    // The place is where the parser is: inside a recorder, and maybe inside one of its cameras.
    for (const Level level : m_levels) {
        if (level == Level::Recorders && !m_plan.recorders.empty()) {
            error.recorder = RecorderPosition();
        }
        if (level == Level::Cameras && !m_plan.recorders.back().cameras.empty()) {
            error.camera = m_plan.recorders.back().cameras.size() - 1;
        }
    }
    if (error.recorder) {
        error.recorderName = m_plan.recorders.back().name;
    }
    if (error.camera) {
        error.cameraName = m_plan.recorders.back().cameras.back().name;
    }
    m_errors.push_back(std::move(error));
}

} // namespace nvr::plan
