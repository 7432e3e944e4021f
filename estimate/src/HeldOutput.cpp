// SPDX-License-Identifier: MIT
#include "HeldOutput.h"

namespace nvr::estimate {

bool HeldOutput::Discard() {
    m_held.clear();
    return m_passing;
}

void HeldOutput::Release() {
    m_target.write(m_held.data(), static_cast<std::streamsize>(m_held.size()));
    m_held.clear();
    m_held.shrink_to_fit();
    m_passing = true;
}

std::streamsize HeldOutput::xsputn(const char* text, std::streamsize count) {
    if (m_passing) {
        m_target.write(text, count);
        return count;
    }
    m_held.append(text, static_cast<std::size_t>(count));
    if (m_held.size() > m_limit) {
        Release();
    }
    return count;
}

HeldOutput::int_type HeldOutput::overflow(int_type character) {
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
        const char byte = traits_type::to_char_type(character);
        xsputn(&byte, 1);
    }
    return traits_type::not_eof(character);
}

} // namespace nvr::estimate
