// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "KnownKeys.h"
#include "plan/FileShape.h"
#include "plan/Plan.h"
#include "plan/PlanError.h"

namespace nvr::plan {

// Told by a PlanFileReader as it reads, so that a plan of any size is read in the memory of one
// recorder: each recorder is handed over as soon as its object ends, then dropped.
class RecorderListener {
public:
    virtual ~RecorderListener() = default;
    // The list of recorders begins; `head` holds the plan's own keys read so far, named in `seen`.
    virtual void RecordersBegin(const Plan& head, const std::set<std::string>& seen) = 0;
    // Recorder `position` (0-based) has been read whole, with the keys its file gives and the
    // faults the reader found in it.
    virtual void RecorderRead(const Recorder& recorder, std::size_t position,
                              const RecorderShape& keys, std::span<const PlanError> faults) = 0;
};

// The line and column (from 1) of a character of the document, by its offset from 0.
struct TextPlace {
    std::size_t line = 1;
    std::size_t column = 1;
};
using PlaceOfOffset = std::function<TextPlace(std::size_t offset)>;

// Reads a plan file as the JSON parser walks it, straight into a Plan, without building the
// document in memory first. Notes every key it does not know, every key given twice in one
// object and every value of the wrong type; such a value leaves its setting at the default. A
// syntax error, or a number beyond a double, ends the reading and is then the only fault.
class PlanFileReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    // `text` is the document parsed, for the line and column of a fault found in it.
    explicit PlanFileReader(std::string_view text);
    // A document read from elsewhere, a file read in pieces: `placeOf` places a character.
    explicit PlanFileReader(PlaceOfOffset placeOf);
    // Not copied or moved: the current key may be named by the reader's own copy of it.
    PlanFileReader(const PlanFileReader&) = delete;
    PlanFileReader& operator=(const PlanFileReader&) = delete;

    // From now on each recorder goes to `listener` as it is read, and the plan keeps none; its
    // faults stay in Errors().
    void HandRecordersTo(RecorderListener& listener) { m_listener = &listener; }

    // After the parse: the plan, and the faults found on the way.
    Plan& Result() { return m_plan; }
    PlanErrors& Errors() { return m_errors; }
    FileShape& Shape() { return m_shape; }
    bool WasObject() const { return m_wasObject; }

    bool null() override;
    bool boolean(bool value) override;
    bool number_integer(number_integer_t value) override;
    bool number_unsigned(number_unsigned_t value) override;
    bool number_float(number_float_t value, const string_t& text) override;
    bool string(string_t& value) override;
    bool binary(binary_t& value) override;
    bool start_object(std::size_t elements) override;
    bool key(string_t& key) override;
    bool end_object() override;
    bool start_array(std::size_t elements) override;
    bool end_array() override;
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& error) override;

private:
    // The keys the reader knows, numbered (defined beside the reader).
    using Key = KnownKey;

    // Where the parser is: which object or list the next value belongs to.
    enum class Level { Document, Top, Recorders, Recorder, Limits, Cameras, Camera };

    // One scalar value as the parser gave it.
    struct Scalar {
        enum class Kind { Null, Boolean, Integer, Unsigned, Float, Text } kind = Kind::Null;
        bool flag = false;
        std::int64_t integer = 0;
        std::uint64_t unsignedInteger = 0;
        double number = 0.0;
        std::string* text = nullptr; // the parser's text, which may be moved from
        const std::string* floatText = nullptr;
    };

    // An object or list read whole, for the few nested settings (a camera's motion, schedule
    // and second stream, the plan's model), then taken apart by Take*.
    struct Capture {
        nlohmann::json root;
        std::vector<nlohmann::json*> open; // the containers being filled
        std::string key;                   // the key of the next value in an object
        nlohmann::json ignored;            // a value given twice, read and dropped
        Camera* camera = nullptr;          // whose setting it is; none: the plan's model
        unsigned* given = nullptr;
        bool active = false;
    };
    void StartCapture(Camera* camera, unsigned* given);
    // Adds a value to the capture; a container is opened.
    void Captured(nlohmann::json value, bool container);
    void CaptureClosed();
    void TakeCaptured();
    void TakeMotion(const nlohmann::json& json, Motion& motion);
    void TakeSchedule(const nlohmann::json& json, std::vector<ScheduleBlock>& schedule);
    void TakeStream(const nlohmann::json& json, Stream& stream);
    void TakeModel(const nlohmann::json& json, BitRateModel& model);
    // The number at `key` of an object into `number`; a fault for another type.
    void TakeNumber(const nlohmann::json& json, const std::string& field, double& number);
    static std::string TypeOf(const nlohmann::json& json);

    bool Value(const Scalar& value);
    // Every value the parser meets, a scalar (`value`) or the start of a list or object
    // (`container`, kList or kObject), where the reader is.
    void Read(const Scalar* value, const char* container);
    static nlohmann::json JsonOf(const Scalar& value);
    // An object where the document or an entry of the recorders or cameras list begins.
    void OpenEntry();
    static Key KeyOf(std::string_view name);
    // Notes `key` (named `name`) in `given`; false when it was given there before.
    static bool Insert(GivenKeys& given, Key key, std::string_view name);
    // The next entry of the recorders or cameras list, with what is kept while it is read.
    void StartRecorder();
    void StartCamera();
    // A value of `type` ("a list", "the number 1") where the document or an entry of the recorders
    // or cameras list must be an object: a fault; an entry still counts.
    void NotAnObject(const std::string& type);
    // A list or object where the current key wants a scalar, or an unknown key's: skipped. Nothing
    // for a scalar (`container` null).
    void Skip(const char* container);
    // The current key's value is not of the type it `wanted` ("must be text"): a fault, and the
    // value skipped.
    void WrongType(const std::string& wanted, const Scalar* value, const char* container);
    void TopValue(const Scalar* value, const char* container);
    void RecorderValue(const Scalar* value, const char* container);
    void CameraValue(const Scalar* value, const char* container);
    void LimitsValue(const Scalar* value, const char* container);
    // A camera setting for this key, into `camera`; false for another key.
    bool CameraSetting(const Scalar* value, const char* container, Camera& camera, unsigned& given);
    void FinishRecorder();
    // The recorder read, to the listener if there is one.
    void HandOver();
    void FinishCamera();

    void ReadText(const Scalar* value, const char* container, std::string& text);
    void ReadBool(const Scalar* value, const char* container, bool& flag);
    void ReadInt(const Scalar* value, const char* container, int& number);
    // A whole number written with a fraction or an exponent ("16.0", "1.2e1") is that whole
    // number, as in JSON's data model; none for a fraction.
    static std::optional<double> WholeNumber(const Scalar* value);
    bool ReadNumber(const Scalar* value, const char* container, double& number);
    bool ReadDisk(const Scalar* value, const char* container, std::string& disk);
    void ReadOptionalNumber(const Scalar* value, const char* container,
                            std::optional<double>& number);
    void ReadOptionalInt(const Scalar* value, const char* container, std::optional<int>& number);
    void ReadLayout(const Scalar* value, const char* container, ArrayLayout& layout);
    // A name one of the FromName functions takes, into `setting`.
    template <typename Enum>
    void ReadName(const Scalar* value, const char* container, Enum& setting,
                  std::optional<Enum> (*fromName)(std::string_view),
                  std::string (*unknown)(std::string_view));
    static std::string TypeOf(const Scalar* value, const char* container);
    bool IsObjectLevel() const;

    void Fault(std::string_view field, std::string message);

    // The position in the plan of the recorder being read.
    std::size_t RecorderPosition() const;

    PlaceOfOffset m_placeOf;
    RecorderListener* m_listener = nullptr;
    std::size_t m_recordersHanded = 0; // to the listener, and no longer in m_plan
    Plan m_plan;
    PlanErrors m_errors;
    FileShape m_shape;
    std::set<std::string> m_topKeys; // the keys of the plan's own object read so far
    bool m_skipValue = false;        // the current key's value is not read
    std::vector<Level> m_levels;
    std::string_view m_key; // the current key: a known key's name in the table, or m_otherKey
    std::string m_otherKey;
    Key m_keyId{};
    int m_skipDepth = 0; // inside a skipped list or object
    bool m_wasObject = false;
    bool m_hasVersion = false;
    bool m_hasRecorders = false;
    // The recorder being read.
    Camera m_common;
    unsigned m_commonGiven = 0;
    bool m_hasCameras = false;
    std::vector<unsigned> m_cameraGiven;
    std::vector<Camera> m_spareCameras; // empty, with the room of a recorder handed over
    RecorderShape m_keys;               // the keys the recorder being read gives
    std::size_t m_recorderErrors = 0;   // the first of its errors
    std::size_t m_cameraErrors = 0;
    Capture m_capture;
};

} // namespace nvr::plan
