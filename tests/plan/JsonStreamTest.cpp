// SPDX-License-Identifier: MIT
// The JSON report's writer lays out a document as the library's own dump does: each row is a
// document written through the writer, a piece at a time, and compared with the library's dump
// of the same document, which decides the bytes.

#include "plan/src/JsonStream.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;
using nvr::plan::JsonStream;

std::string LibraryDump(const Json& document, unsigned indent) {
    return document.dump(static_cast<int>(indent), ' ', false, Json::error_handler_t::replace);
}

// Writes `value` through the writer, as a member under `key` or, without one, as an item or the
// document itself; what is written is taken after every call, as the report takes it after each
// recorder, so that the nesting has to carry on past each Clear.
class Writing {
public:
    explicit Writing(unsigned indent) : m_stream(indent) {}

    void Value(const Json& value, const std::string* key) {
        switch (value.type()) {
        case Json::value_t::object:
            if (key != nullptr) {
                m_stream.BeginObject(*key);
            } else {
                m_stream.BeginObject();
            }
            Take();
            for (const auto& [name, member] : value.items()) {
                Value(member, &name);
            }
            m_stream.End();
            break;
        case Json::value_t::array:
            if (key != nullptr) {
                m_stream.BeginList(*key);
            } else {
                m_stream.BeginList();
            }
            Take();
            for (const Json& item : value) {
                Value(item, nullptr);
            }
            m_stream.End();
            break;
        case Json::value_t::string:
            Scalar(key, value.get_ref<const std::string&>());
            break;
        case Json::value_t::boolean:
            Scalar(key, value.get<bool>());
            break;
        case Json::value_t::number_integer:
            Scalar(key, value.get<std::int64_t>());
            break;
        case Json::value_t::number_unsigned:
            Scalar(key, value.get<std::uint64_t>());
            break;
        case Json::value_t::number_float:
            Scalar(key, value.get<double>());
            break;
        default:
            Scalar(key, nullptr);
            break;
        }
        Take();
    }

    const std::string& Written() const { return m_written; }

private:
    template <typename Plain> void Scalar(const std::string* key, const Plain& value) {
        if (key != nullptr) {
            m_stream.Put(*key, value);
        } else {
            m_stream.Add(value);
        }
    }

    void Take() {
        m_written += m_stream.Text();
        m_stream.Clear();
    }

    JsonStream m_stream;
    std::string m_written;
};

struct Document {
    const char* name;
    Json json;
    unsigned indent = 2;
};

void PrintTo(const Document& document, std::ostream* out) {
    *out << document.name;
}

class JsonStreamWrites : public testing::TestWithParam<Document> {};

TEST_P(JsonStreamWrites, TheLibrarysDumpOfTheSameDocument) {
    Writing writing(GetParam().indent);
    writing.Value(GetParam().json, nullptr);
    EXPECT_EQ(writing.Written(), LibraryDump(GetParam().json, GetParam().indent));
}

const Document kDocuments[] = {
    {"EmptyList", Json::parse("[]")},
    {"EmptyObject", Json::parse("{}")},
    {"EmptyOnesInside", Json::parse(R"({"list": [], "object": {}, "items": [[], {}, []]})")},
    {"Nested", Json::parse(R"({"a": {"b": [1, [2, [3]], {"c": {"d": [4]}}]}, "e": 5})")},
    {"NestedIndentOfFour", Json::parse(R"({"a": {"b": [1, [], {"c": [2, {}]}]}, "d": "e"})"), 4},
    {"ListOfObjects", Json::parse(R"([{"a": 1}, {"b": 2}, {}])")},
    {"Null", Json::parse(R"({"value": null, "items": [null, null]})")},
    {"Booleans", Json::parse(R"({"yes": true, "no": false, "both": [true, false]})")},
    {"TextNeedingEscapes",
     Json::parse(R"({"text": "quote \" backslash \\ slash / tab \t line\n return\r bell \u0007 )"
                 R"(nul \u0000 delete \u007f"})")},
    // Büro – 東京 📷: two, three and four bytes a character, written as they are.
    {"NonAsciiText", Json::parse("{\"text\": \"B\u00fcro \u2013 \u6771\u4eac \U0001f4f7\"}")},
    // A byte that begins no character: the report's texts replace it with U+FFFD.
    {"TextNotUtf8", Json{{"text", std::string("Gate\xff"
                                              "B")}}},
    {"WholeNumbers", Json::parse("[0, -3, 2147483648, -9223372036854775808, "
                                 "18446744073709551615]")},
    {"FractionalNumbers", Json::parse("[24.0, 12.5, 0.1, -0.0, 1e300, 5e-324, "
                                      "1.7976931348623157e308, 0.30000000000000004, 1e-7]")},
    {"NumbersNotFinite",
     Json{{"nan", std::nan("")}, {"infinite", std::numeric_limits<double>::infinity()}}},
    // A key longer than the writer lays out in one piece, and one nested deeper than any report.
    {"LongKey", Json{{std::string(200, 'k'), Json{{"short", 1}, {std::string(120, 'l'), 2}}}}},
    {"DeepNesting",
     Json::parse(
         R"({"a": [{"b": [{"c": [{"d": [{"e": [{"f": [{"g": [{"h": [{"i": 1}]}]}]}]}]}]}]}]})"),
     8},
    {"TextAlone", Json("text")},
    {"NumberAlone", Json(2.5)},
};

INSTANTIATE_TEST_SUITE_P(Rows, JsonStreamWrites, testing::ValuesIn(kDocuments),
                         [](const testing::TestParamInfo<Document>& row) {
                             return std::string(row.param.name);
                         });

// The report's way of writing members: filled in place, a value that may be missing written as
// null, texts of any kind.
TEST(JsonStream, FillsObjectsAndListsInPlaceAndWritesAMissingValueAsNull) {
    JsonStream stream(2);
    stream.BeginObject();
    stream.Object("model", [](JsonStream& model) {
        model.Put("name", std::string("Dome"));
        model.Put("budget", std::optional<double>());
        model.Put("price", std::optional<double>(12.5));
        model.Put("kind", "switch");
    });
    stream.List("lines", [](JsonStream& lines) {
        lines.AddObject([](JsonStream& line) { line.Put("quantity", 3); });
        lines.Add(std::optional<int>());
        lines.Add(std::string_view("uplink"));
    });
    stream.End();
    const Json expected = Json::parse(R"({"model": {"name": "Dome", "budget": null, "price": 12.5,
        "kind": "switch"}, "lines": [{"quantity": 3}, null, "uplink"]})");
    EXPECT_EQ(stream.Text(), LibraryDump(expected, 2));
}

// A list of objects made from a list of items, and a list of values, empty or not: as the
// library writes the same lists.
TEST(JsonStream, WritesAListOfObjectsOrOfValuesFromTheItemsGiven) {
    struct Line {
        std::string item;
        int quantity;
    };
    const std::vector<Line> lines = {{"Dome", 4}, {"Disk", 2}};
    const std::vector<std::string> faults = {"port 3 over", "no budget"};
    JsonStream stream(2);
    stream.BeginObject();
    stream.ObjectList("lines", lines, [](JsonStream& object, const Line& line) {
        object.Put("item", line.item);
        object.Put("quantity", line.quantity);
    });
    stream.ObjectList("none", std::vector<Line>(), [](JsonStream&, const Line&) {});
    stream.ValueList("faults", faults);
    stream.ValueList("no-faults", std::vector<std::string>());
    stream.End();
    const Json expected = Json::parse(R"({"lines": [{"item": "Dome", "quantity": 4},
        {"item": "Disk", "quantity": 2}], "none": [], "faults": ["port 3 over", "no budget"],
        "no-faults": []})");
    EXPECT_EQ(stream.Text(), LibraryDump(expected, 2));
}

} // namespace
