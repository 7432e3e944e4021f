// SPDX-License-Identifier: MIT
#include "plan/PlanFileReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "plan/CommonSettings.h"
#include "plan/Keys.h"
#include "plan/Layout.h"
#include "plan/Rules.h"

namespace nvr::plan {

namespace {

constexpr const char* kList = "a list";
constexpr const char* kObject = "an object";

} // namespace

PlanFileReader::PlanFileReader(std::string_view text) : m_text(text) {
    m_plan.version = 0;
    m_levels.reserve(8);
    m_levels.push_back(Level::Document);
}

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
    scalar.floatText = &text;
    return Value(scalar);
}

bool PlanFileReader::string(string_t& value) {
    Scalar scalar;
    scalar.kind = Scalar::Kind::Text;
    scalar.text = &value;
    return Value(scalar);
}

bool PlanFileReader::binary(binary_t&) {
    return true; // JSON text has no binary values
}

bool PlanFileReader::Value(const Scalar& value) {
    if (m_skipDepth > 0) {
        return true;
    }
    if (m_skipValue) {
        m_skipValue = false;
        return true;
    }
    switch (m_levels.back()) {
    case Level::Document:
    case Level::Recorders:
    case Level::Cameras:
        NotAnObject(TypeOf(&value, nullptr));
        break;
    case Level::Top:
        TopValue(&value, nullptr);
        break;
    case Level::Recorder:
        RecorderValue(&value, nullptr);
        break;
    case Level::Camera:
        CameraValue(&value, nullptr);
        break;
    }
    return true;
}

bool PlanFileReader::start_object(std::size_t) {
    if (m_skipDepth > 0) {
        ++m_skipDepth;
        return true;
    }
    if (m_skipValue) {
        m_skipValue = false;
        m_skipDepth = 1;
        return true;
    }
    switch (m_levels.back()) {
    case Level::Document:
        m_wasObject = true;
        m_levels.push_back(Level::Top);
        break;
    case Level::Recorders:
        StartRecorder();
        m_levels.push_back(Level::Recorder);
        break;
    case Level::Cameras:
        StartCamera();
        m_levels.push_back(Level::Camera);
        break;
    case Level::Top:
        TopValue(nullptr, kObject);
        break;
    case Level::Recorder:
        RecorderValue(nullptr, kObject);
        break;
    case Level::Camera:
        CameraValue(nullptr, kObject);
        break;
    }
    return true;
}

bool PlanFileReader::start_array(std::size_t) {
    if (m_skipDepth > 0) {
        ++m_skipDepth;
        return true;
    }
    if (m_skipValue) {
        m_skipValue = false;
        m_skipDepth = 1;
        return true;
    }
    switch (m_levels.back()) {
    case Level::Document:
    case Level::Recorders:
    case Level::Cameras:
        NotAnObject(kList);
        Skip(kList);
        break;
    case Level::Top:
        TopValue(nullptr, kList);
        break;
    case Level::Recorder:
        RecorderValue(nullptr, kList);
        break;
    case Level::Camera:
        CameraValue(nullptr, kList);
        break;
    }
    return true;
}

void PlanFileReader::StartRecorder() {
    m_plan.recorders.emplace_back();
    m_shape.recorders.emplace_back();
    m_common = Camera{};
    m_commonGiven = 0;
    m_hasCameras = false;
    m_cameraGiven.clear();
    m_recorderErrors = m_errors.size();
}

void PlanFileReader::StartCamera() {
    m_plan.recorders.back().cameras.emplace_back();
    m_shape.recorders.back().cameras.emplace_back();
    m_cameraGiven.push_back(0);
    m_cameraErrors = m_errors.size();
}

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

void PlanFileReader::Skip(const char* container) {
    if (container != nullptr) {
        m_skipDepth = 1;
    }
}

void PlanFileReader::WrongType(const std::string& wanted, const Scalar* value,
                               const char* container) {
    Fault(m_key, wanted + ", not " + TypeOf(value, container));
    Skip(container);
}

bool PlanFileReader::key(string_t& key) {
    if (m_skipDepth == 0) {
        m_key = key;
        bool first = true; // the key's first time in this object
        if (m_levels.back() == Level::Recorder) {
            first = m_shape.recorders.back().keys.insert(key).second;
        } else if (m_levels.back() == Level::Camera) {
            first = m_shape.recorders.back().cameras.back().insert(key).second;
        } else {
            first = m_topKeys.insert(key).second;
        }
        if (!first) {
            Fault(m_key, "given more than once");
            m_skipValue = true;
        }
    }
    return true;
}

bool PlanFileReader::end_object() {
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
            Fault(keys::kVersion,
                  "missing; this program reads version " + std::to_string(kPlanVersion));
            m_plan.version = kPlanVersion;
        }
        if (!m_hasRecorders) {
            Fault(keys::kRecorders, "missing");
        }
    }
    return true;
}

bool PlanFileReader::end_array() {
    if (m_skipDepth > 0) {
        --m_skipDepth;
        return true;
    }
    m_levels.pop_back();
    return true;
}

bool PlanFileReader::parse_error(std::size_t position, const std::string& lastToken,
                                 const nlohmann::detail::exception& error) {
    // 406: a number beyond a double. The parser has read the number, which is `lastToken`; it is
    // placed like any value, and by the line and column where it begins.
    if (error.id == 406) {
        const std::size_t start =
            std::min(position - std::min(position, lastToken.size()), m_text.size());
        const std::string_view before = m_text.substr(0, start);
        const std::size_t line =
            1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
        const std::size_t lineStart = before.rfind('\n');
        const std::size_t column =
            start - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
        std::string field;
        if (IsObjectLevel() || m_skipDepth > 0) {
            field = m_key; // a value of this key, or inside a list or object of it
        } else if (m_levels.back() == Level::Recorders) {
            field = keys::kRecorders;
        } else if (m_levels.back() == Level::Cameras) {
            field = keys::kCameras;
        }
        Fault(field, "the number " + lastToken + " is too large, at line " + std::to_string(line) +
                         ", column " + std::to_string(column));
        PlanError only = std::move(m_errors.back());
        m_errors.assign(1, std::move(only));
        return false;
    }
    std::string message = error.what();
    // "[json.exception.parse_error.101] parse error at line 1, ...": the tag says nothing.
    if (const std::size_t end = message.find("] "); end != std::string::npos) {
        message.erase(0, end + 2);
    }
    m_errors.assign(1, PlanError{std::nullopt, {}, std::nullopt, {}, {}, "not JSON: " + message});
    return false;
}

void PlanFileReader::TopValue(const Scalar* value, const char* container) {
    if (m_key == keys::kVersion) {
        m_hasVersion = true;
        ReadInt(value, container, m_plan.version);
    } else if (m_key == keys::kRecorders) {
        m_hasRecorders = true;
        if (container == kList) {
            m_levels.push_back(Level::Recorders);
        } else {
            WrongType("must be a list of recorders", value, container);
        }
    } else {
        if (m_key != keys::kSchema) {
            Fault(m_key, "unknown key");
        } else if (value != nullptr && value->kind == Scalar::Kind::Text) {
            m_shape.schema = *value->text;
        }
        Skip(container);
    }
}

void PlanFileReader::RecorderValue(const Scalar* value, const char* container) {
    Recorder& recorder = m_plan.recorders.back();
    if (m_key == keys::kName) {
        ReadText(value, container, recorder.name);
    } else if (m_key == keys::kChannels) {
        ReadInt(value, container, recorder.channels);
    } else if (m_key == keys::kDisk) {
        ReadDisk(value, container, recorder.storage.disk);
    } else if (m_key == keys::kDisks) {
        ReadInt(value, container, recorder.storage.disks);
    } else if (m_key == keys::kLayout) {
        ReadLayout(value, container, recorder.storage.layout);
    } else if (m_key == keys::kRetentionDays) {
        double days = 0.0;
        if (ReadNumber(value, container, days)) {
            recorder.retentionDays = days;
        }
    } else if (m_key == keys::kCameras) {
        if (container == kList) {
            m_hasCameras = true;
            recorder.cameras.clear();
            m_cameraGiven.clear();
            m_shape.recorders.back().cameras.clear();
            m_levels.push_back(Level::Cameras);
        } else {
            WrongType("must be a list of cameras", value, container);
        }
    } else if (!CameraSetting(value, container, m_common, m_commonGiven)) {
        Fault(m_key, "unknown key");
        Skip(container);
    }
}

void PlanFileReader::CameraValue(const Scalar* value, const char* container) {
    Camera& camera = m_plan.recorders.back().cameras.back();
    if (m_key == keys::kName) {
        ReadText(value, container, camera.name);
    } else if (m_key == keys::kEnabled) {
        ReadBool(value, container, camera.enabled);
    } else if (!CameraSetting(value, container, camera, m_cameraGiven.back())) {
        Fault(m_key, "unknown key");
        Skip(container);
    }
}

bool PlanFileReader::CameraSetting(const Scalar* value, const char* container, Camera& camera,
                                   unsigned& given) {
    if (m_key == keys::kResolution) {
        ReadText(value, container, camera.resolution);
        given |= kResolutionGiven;
    } else if (m_key == keys::kQuality) {
        ReadText(value, container, camera.quality);
        given |= kQualityGiven;
    } else if (m_key == keys::kFrameRate) {
        ReadInt(value, container, camera.frameRate);
        given |= kFrameRateGiven;
    } else if (m_key == keys::kAudio) {
        ReadBool(value, container, camera.audio);
        given |= kAudioGiven;
    } else if (m_key == keys::kHoursPerDay) {
        ReadNumber(value, container, camera.hoursPerDay);
        given |= kHoursPerDayGiven;
    } else {
        return false;
    }
    return true;
}

void PlanFileReader::FinishCamera() {
    // Errors found before the camera's name was read carry it too.
    const std::string& name = m_plan.recorders.back().cameras.back().name;
    const std::size_t position = m_plan.recorders.back().cameras.size() - 1;
    for (std::size_t error = m_cameraErrors; error < m_errors.size(); ++error) {
        if (m_errors[error].camera == position) {
            m_errors[error].cameraName = name;
        }
    }
}

void PlanFileReader::FinishRecorder() {
    Recorder& recorder = m_plan.recorders.back();
    // Camera settings given for the recorder apply to each of its cameras, as the window's ALL
    // row sets every row; a camera's own settings stay.
    if (!m_hasCameras) {
        recorder.cameras.assign(
            IsChannelCount(recorder.channels) ? static_cast<std::size_t>(recorder.channels) : 0,
            m_common);
    } else {
        ApplyCommonSettings(recorder.cameras, m_common, m_commonGiven, m_cameraGiven);
    }
    for (std::size_t error = m_recorderErrors; error < m_errors.size(); ++error) {
        m_errors[error].recorderName = recorder.name;
    }
}

void PlanFileReader::ReadText(const Scalar* value, const char* container, std::string& text) {
    if (value != nullptr && value->kind == Scalar::Kind::Text) {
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

bool PlanFileReader::IsObjectLevel() const {
    const Level level = m_levels.back();
    return level == Level::Top || level == Level::Recorder || level == Level::Camera;
}

std::optional<double> PlanFileReader::WholeNumber(const Scalar* value) {
    if (value != nullptr && value->kind == Scalar::Kind::Float &&
        std::trunc(value->number) == value->number) {
        return value->number;
    }
    return std::nullopt;
}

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

void PlanFileReader::ReadDisk(const Scalar* value, const char* container, std::string& disk) {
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
        WrongType("must be a disk label or a whole number of GB", value, container);
    }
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

void PlanFileReader::Fault(const std::string& field, std::string message) {
    PlanError error{std::nullopt, {}, std::nullopt, {}, field, std::move(message)};
    // The place is where the parser is: inside a recorder, and maybe inside one of its cameras.
    for (const Level level : m_levels) {
        if (level == Level::Recorders && !m_plan.recorders.empty()) {
            error.recorder = m_plan.recorders.size() - 1;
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
