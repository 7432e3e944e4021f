// SPDX-License-Identifier: MIT
#include "plan/PlanError.h"

#include <nlohmann/json.hpp>

namespace nvr::plan {

namespace {

// Writes a place as its kind, its number counted from 1 and, when it has a name, that name quoted.
// Position 0 named Lobby gives `recorder 1 "Lobby"`, and an empty name leaves just `recorder 1`.
void AppendPlace(std::string& text, std::string_view what, std::size_t position,
                 const std::string& name) {
    text += what;
    text += ' ';
    text += std::to_string(position + 1);
    if (!name.empty()) {
        text += ' ';
        text += Quoted(name);
    }
}

// The length of the UTF-8 sequence at the start of `text`, 0 when it is not one (RFC 3629: no
// overlong forms, no surrogates, nothing above U+10FFFF).
std::size_t SequenceLength(std::string_view text) {
    // Callers pass non-empty text. The size check comes first in the condition below, so byte(1)
    // and later bytes are read only when the text holds the whole sequence.
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80; // the second byte's range, narrowed for some leads
    unsigned char high = 0xbf;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        // With a lead byte of E0, a second byte of at least A0 rejects overlong three-byte forms.
        // With ED, a second byte of at most 9F keeps out the surrogate range.
        low = lead == 0xe0 ? 0xa0 : low;
        high = lead == 0xed ? 0x9f : high;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        // With F0, a second byte of at least 90 rejects overlong four-byte forms. With F4, a
        // second byte of at most 8F stops the range at U+10FFFF.
        low = lead == 0xf0 ? 0x90 : low;
        high = lead == 0xf4 ? 0x8f : high;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    // The second byte was checked against the narrowed range above. Every later byte must be a
    // plain continuation byte from 80 to BF.
    for (std::size_t at = 2; at < length; ++at) {
        if (byte(at) < 0x80 || byte(at) > 0xbf) {
            return 0;
        }
    }
    return length;
}

} // namespace

// Copies text, writing each byte that starts no valid sequence as \xNN and each control character
// as the hex of all its bytes. A bad byte is taken alone, so the next byte is tried afresh. For
// example "a\tb" becomes a\x09b, and a lone 0xff becomes \xff.
std::string Visible(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = SequenceLength(text);
        const auto lead = static_cast<unsigned char>(text.front());
        // C1 controls are U+0080 to U+009F: 0xc2 followed by 0x80 to 0x9f.
        const bool control =
            lead < 0x20 || lead == 0x7f ||
            (length == 2 && lead == 0xc2 && static_cast<unsigned char>(text[1]) < 0xa0);
        const std::size_t taken = length == 0 ? 1 : length;
        if (length == 0 || control) {
            for (std::size_t at = 0; at < taken; ++at) {
                const auto value = static_cast<unsigned char>(text[at]);
                shown += "\\x";
                shown += kHex[value >> 4];
                shown += kHex[value & 0xf];
            }
        } else {
            shown.append(text.substr(0, taken));
        }
        text.remove_prefix(taken);
    }
    return shown;
}

// Joins names into a list that ends with "or". {"a","b","c"} gives "a, b or c", two names give "a
// or b", one gives that name alone, and none give empty text.
std::string OneOfText(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t index = 0; index < names.size(); ++index) {
        text += index == 0 ? "" : index + 1 == names.size() ? " or " : ", ";
        text += names[index];
    }
    return text;
}

std::string Quoted(std::string_view text) {
    // Gives the JSON string form, with quotes and escapes. Non-ASCII characters stay as they are,
    // and invalid UTF-8 is replaced with U+FFFD instead of throwing.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Builds the report line from the place, the field and the message. Recorder 0 "Lobby", camera 2,
// field fps gives `recorder 1 "Lobby", camera 3: fps: message`. With no recorder the line starts
// with `plan`.
std::string PlanError::Text() const {
    std::string text;
    if (recorder) {
        AppendPlace(text, "recorder", *recorder, recorderName);
    } else {
        text += "plan";
    }
    if (camera) {
        text += ", ";
        AppendPlace(text, "camera", *camera, cameraName);
    }
    text += ": ";
    if (!field.empty()) {
        text += Visible(field); // an unknown key is the file's own text
        text += ": ";
    }
    text += message;
    return text;
}

} // namespace nvr::plan
