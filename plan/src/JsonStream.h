// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace nvr::plan {

// A JSON document written as it goes, none of it held: the same bytes the library's dump with an
// indent writes of the whole, its objects, lists, commas, indentation and keys written here and
// each value (number, text, true, false, null) by the library's own serializer.
class JsonStream {
public:
    // Spaces per level, as the library's dump is given them.
    explicit JsonStream(unsigned indent);
    JsonStream(const JsonStream&) = delete;
    JsonStream& operator=(const JsonStream&) = delete;
    JsonStream(JsonStream&&) = delete;
    JsonStream& operator=(JsonStream&&) = delete;
    ~JsonStream() = default;

    // An object or a list as the document itself or as an item of the list open, or as a member
    // of the object open; End closes the one opened last.
    void BeginObject();
    void BeginObject(std::string_view key);
    void BeginList();
    void BeginList(std::string_view key);
    void End();

    // A member of the object open. The key is one of the program's own ASCII names, which need
    // no escape, so it is written as it is.
    template <typename Value> void Put(std::string_view key, const Value& value) {
        Key(key);
        Write(value);
    }
    // An item of the list open.
    template <typename Value> void Add(const Value& value) {
        Next();
        Write(value);
    }

    // A member or an item filled by `fill`, which is given this stream.
    template <typename Fill> void Object(std::string_view key, const Fill& fill) {
        BeginObject(key);
        fill(*this);
        End();
    }
    template <typename Fill> void List(std::string_view key, const Fill& fill) {
        BeginList(key);
        fill(*this);
        End();
    }
    template <typename Fill> void AddObject(const Fill& fill) {
        BeginObject();
        fill(*this);
        End();
    }
    // A member that is a list of objects, one for each of `items`, each filled by
    // `fill(stream, item)`.
    template <typename Items, typename Fill>
    void ObjectList(std::string_view key, const Items& items, const Fill& fill) {
        BeginList(key);
        for (const auto& item : items) {
            BeginObject();
            fill(*this, item);
            End();
        }
        End();
    }
    // A member that is a list of the values of `items`.
    template <typename Items> void ValueList(std::string_view key, const Items& items) {
        BeginList(key);
        for (const auto& item : items) {
            Add(item);
        }
        End();
    }

    // What was written since the last Clear; the nesting carries on after it.
    const std::string& Text() const { return m_text; }
    void Clear() { m_text.clear(); }

private:
    using Json = nlohmann::ordered_json;

    template <typename T> struct IsOptional : std::false_type {};
    template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};

    template <typename Value> void Write(const Value& value) {
        if constexpr (std::is_same_v<Value, std::nullptr_t>) {
            WriteValue(Json(nullptr));
        } else if constexpr (IsOptional<Value>::value) {
            if (value) {
                Write(*value);
            } else {
                WriteValue(Json(nullptr));
            }
        } else if constexpr (std::is_convertible_v<const Value&, std::string_view>) {
            WriteText(value);
        } else {
            static_assert(std::is_arithmetic_v<Value>, "a value, not a document");
            WriteValue(Json(value));
        }
    }

    void Open(char bracket, bool list);
    void Key(std::string_view key);
    // Writes the break before an item of the list open, if one is open.
    void Next();
    // The line break and indentation before a member or an item of the object or list open,
    // after a comma from the second; it counts as written.
    std::string_view Break();
    // ",\n" and the indentation of `depth` levels, from which every break is taken in one piece.
    const char* Breaks(std::size_t depth);
    void WriteText(std::string_view text);
    void WriteValue(const Json& value);

    // An object or list open, and whether anything is in it yet: an empty one is written "{}".
    struct Level {
        bool list = false;
        bool any = false;
    };

    unsigned m_indent;
    std::string m_text;
    nlohmann::detail::serializer<Json> m_serializer;
    // A text value whose room is kept for the next, so that a long text is not a new string.
    Json m_textValue = Json::string_t();
    std::vector<Level> m_open;
    std::string m_breaks = ",\n";
};

} // namespace nvr::plan
