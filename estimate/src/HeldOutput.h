// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>

namespace nvr::estimate {

// An output stream's buffer that holds back the first `limit` bytes of a report, then passes
// everything on to `target` as it comes. A plan refused before its report outgrew the limit
// (every plan of a few hundred recorders) leaves nothing on the output; a larger one is written
// while it is read, in memory that does not grow with it.
class HeldOutput final : public std::streambuf {
public:
    HeldOutput(std::ostream& target, std::size_t limit) : m_target(target), m_limit(limit) {}

    // Drops what is still held back; returns whether anything had been passed on before.
    bool Discard();
    // Passes on what is held back.
    void Release();

protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int_type overflow(int_type character) override;

private:
    std::ostream& m_target;
    std::size_t m_limit;
    std::string m_held;
    bool m_passing = false; // the limit was reached: bytes go straight on
};

} // namespace nvr::estimate
