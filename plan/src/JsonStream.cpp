// SPDX-License-Identifier: MIT
#include "JsonStream.h"

#include <array>
#include <cstring>

namespace nvr::plan {

// m_text is declared before m_serializer, so it already exists when the output adapter takes it.
// Each value the serializer dumps then lands in m_text after the brackets and keys written here,
// and invalid UTF-8 is replaced rather than thrown.
JsonStream::JsonStream(unsigned indent)
    : m_indent(indent), m_serializer(nlohmann::detail::output_adapter<char>(m_text), ' ',
                                     Json::error_handler_t::replace) {}

void JsonStream::BeginObject() {
    Next();
    Open('{', false);
}

void JsonStream::BeginObject(std::string_view key) {
    Key(key);
    Open('{', false);
}

void JsonStream::BeginList() {
    Next();
    Open('[', true);
}

void JsonStream::BeginList(std::string_view key) {
    Key(key);
    Open('[', true);
}

// A level with anything in it closes on a new line, indented one level out; an empty one closes
// right after its opening bracket, as "{}" or "[]".
void JsonStream::End() {
    const Level level = m_open.back();
    m_open.pop_back();
    if (level.any) {
        // Skipping the first character of Breaks drops the comma, and m_open.size() is already the
        // outer depth. Example: with indent 4 and one level still open, this appends a newline and
        // 4 spaces.
        m_text.append(Breaks(m_open.size()) + 1, 1 + m_open.size() * m_indent);
    }
    m_text += level.list ? ']' : '}';
}

// The new level starts with nothing in it, so Break puts no comma before its first member.
void JsonStream::Open(char bracket, bool list) {
    m_text += bracket;
    m_open.push_back(Level{list, false});
}

void JsonStream::Key(std::string_view key) {
    // Most of what is written: the break, the indentation and "key": laid out here, then added
    // to the text in one piece.
    const std::string_view breakText = Break();
    // Break needs an object open. The break, two quotes, the key, the colon and the space are
    // counted as breakText + key + 4, and text that would not fit in 128 bytes is appended piece
    // by piece.
    std::array<char, 128> line;
    if (breakText.size() + key.size() + 4 > line.size()) {
        m_text += breakText;
        m_text += '"';
        m_text += key;
        m_text += "\": ";
        return;
    }
    // Example: with indent 2, a second member "name" at depth 1 lays out a comma, a newline, two
    // spaces, then "name": and a space.
    char* const out = line.data();
    std::memcpy(out, breakText.data(), breakText.size());
    out[breakText.size()] = '"';
    std::memcpy(out + breakText.size() + 1, key.data(), key.size());
    char* const end = out + breakText.size() + 1 + key.size();
    end[0] = '"';
    end[1] = ':';
    end[2] = ' ';
    m_text.append(out, breakText.size() + key.size() + 4);
}

// With nothing open, the document's first value is written with no break before it.
void JsonStream::Next() {
    if (!m_open.empty()) {
        m_text += Break();
    }
}

// The break is taken from the shared m_breaks: from its second character for a level's first
// member, from its first (with the comma) after that. Example: indent 2, depth 1 gives a newline
// and 2 spaces (length 3), then a comma, a newline and 2 spaces (length 4). The view points into
// m_breaks, so it must be appended before Breaks can grow it again.
std::string_view JsonStream::Break() {
    Level& level = m_open.back();
    const std::size_t comma = level.any ? 1 : 0;
    level.any = true;
    return {Breaks(m_open.size()) + 1 - comma, comma + 1 + m_open.size() * m_indent};
}

// m_breaks only grows, padded with spaces to a comma, a newline and depth × indent spaces.
// Shallower levels take a shorter prefix of the same text, and a returned pointer lasts only until
// the next growth.
const char* JsonStream::Breaks(std::size_t depth) {
    const std::size_t length = 2 + depth * m_indent;
    if (m_breaks.size() < length) {
        m_breaks.resize(length, ' ');
    }
    return m_breaks.data();
}

// The text is assigned into the string kept in m_textValue, reusing its capacity, then dumped like
// any other value.
void JsonStream::WriteText(std::string_view text) {
    m_textValue.get_ref<Json::string_t&>().assign(text);
    WriteValue(m_textValue);
}

void JsonStream::WriteValue(const Json& value) {
    // Not ASCII-only, invalid UTF-8 replaced: as the report's dump has always been.
    m_serializer.dump(value, true, false, m_indent);
}

} // namespace nvr::plan
