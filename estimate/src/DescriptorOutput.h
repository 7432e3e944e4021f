// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <streambuf>

namespace nvr::estimate {

// An output stream's buffer that writes to a file descriptor and keeps the system's reason for
// the first write that failed, so that the program can say why its report is missing.
class DescriptorOutput final : public std::streambuf {
public:
    explicit DescriptorOutput(int descriptor);

    // 0 while every write succeeded; otherwise the errno of the first that failed, after which
    // nothing more is written.
    int Error() const { return m_error; }

protected:
    int_type overflow(int_type character) override;
    int sync() override;

private:
    bool WriteBuffered();

    int m_descriptor;
    int m_error = 0;
    std::array<char, 65536> m_buffer{};
};

} // namespace nvr::estimate
