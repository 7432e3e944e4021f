// SPDX-License-Identifier: MIT
#include "DescriptorOutput.h"

#include <cerrno>
#include <unistd.h>

namespace nvr::estimate {

DescriptorOutput::DescriptorOutput(int descriptor) : m_descriptor(descriptor) {
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type character) {
    if (!WriteBuffered()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(character);
        pbump(1);
    }
    return traits_type::not_eof(character);
}

int DescriptorOutput::sync() {
    return WriteBuffered() ? 0 : -1;
}

bool DescriptorOutput::WriteBuffered() {
    const char* next = pbase();
    while (m_error == 0 && next < pptr()) {
        const ssize_t written =
            ::write(m_descriptor, next, static_cast<std::size_t>(pptr() - next));
        if (written > 0) {
            next += written;
        } else if (written == 0) {
            m_error = EIO; // no progress and no reason: never wait on it
        } else if (errno != EINTR) {
            m_error = errno;
        }
    }
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return m_error == 0;
}

} // namespace nvr::estimate
