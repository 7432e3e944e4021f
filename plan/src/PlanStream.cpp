// SPDX-License-Identifier: MIT
#include "plan/PlanStream.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <string_view>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "PlanFaults.h"
#include "PlanFileReader.h"
#include "plan/CommonSettings.h"
#include "plan/Keys.h"
#include "plan/Validate.h"

namespace nvr::plan {

namespace {

constexpr std::size_t kChunk = 1 << 16;

// The bytes of a file from its start, read a chunk at a time, as an input iterator the JSON
// parser takes; the end iterator is a default-constructed one. The iterator keeps the chunk's
// bounds itself, so that a byte costs the parser what a byte of a string in memory costs.
class FileBytes {
public:
    explicit FileBytes(int descriptor) : m_descriptor(descriptor) {}

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = char;
        using difference_type = std::ptrdiff_t;
        using pointer = const char*;
        using reference = const char&;

        Iterator() = default;
        explicit Iterator(FileBytes* bytes) : m_bytes(bytes) {}

        reference operator*() const { return *m_next; }
        Iterator& operator++() {
            ++m_next;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++m_next;
            return before;
        }
        // Only ever compared with the end, which is where the file has no more bytes.
        bool operator==(const Iterator& other) const { return AtEnd() == other.AtEnd(); }

    private:
        bool AtEnd() const {
            return m_next == m_last && (m_bytes == nullptr || !m_bytes->Refill(m_next, m_last));
        }

        FileBytes* m_bytes = nullptr;
        // The rest of the chunk read last; refilled, so mutable, when a comparison finds it used.
        mutable const char* m_next = nullptr;
        mutable const char* m_last = nullptr;
    };

    Iterator begin() { return Iterator(this); }
    static Iterator end() { return Iterator(); }
    int Error() const { return m_error; }

private:
    bool Refill(const char*& next, const char*& last) {
        for (;;) {
            const ssize_t got = ::read(m_descriptor, m_buffer.data(), m_buffer.size());
            if (got > 0) {
                next = m_buffer.data();
                last = next + got;
                return true;
            }
            if (got == 0 || errno != EINTR) {
                m_error = got == 0 ? 0 : errno;
                return false;
            }
        }
    }

    int m_descriptor;
    int m_error = 0;
    std::array<char, kChunk> m_buffer{};
};

// Two bytes as one number, the first the high byte.
std::size_t PairAt(const char* bytes) {
    return std::size_t{static_cast<unsigned char>(bytes[0])} << 8U |
           static_cast<unsigned char>(bytes[1]);
}

// 0x80 in each byte of `word` that is zero, and nothing in the others.
constexpr std::uint64_t ZeroBytes(std::uint64_t word) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    return ~(((word & kLow7) + kLow7) | word | kLow7);
}

// Each of `needles` (at most 32, each at least two bytes long) that the file holds somewhere,
// found in one pass a chunk at a time: a needle is compared only where the file has its first
// two bytes, which a table of byte pairs tells in one look. When the needles begin with few
// different bytes (a key's quote, a backslash), the places of those bytes are found eight bytes
// at a time.
std::vector<bool> FileHolds(int descriptor, const std::vector<std::string>& needles) {
    std::size_t longest = 0;
    std::array<bool, 256> starts{};            // the needles' first bytes
    std::vector<std::uint32_t> pairs(1 << 16); // by their first two bytes, the needles they begin
    // Up to two first bytes, each in all eight bytes of a word (the one twice when it is alone);
    // with more, a byte at a time is as quick.
    std::array<std::uint64_t, 2> wordFirsts{};
    std::size_t firstBytes = 0;
    constexpr std::uint64_t kEachByte = 0x0101010101010101ULL;
    for (std::size_t needle = 0; needle < needles.size(); ++needle) {
        const std::string& sought = needles[needle];
        longest = std::max(longest, sought.size());
        const auto first = static_cast<unsigned char>(sought[0]);
        if (!starts[first]) {
            if (firstBytes < wordFirsts.size()) {
                wordFirsts[firstBytes] = first * kEachByte;
            }
            ++firstBytes;
        }
        starts[first] = true;
        pairs[PairAt(sought.data())] |= std::uint32_t{1} << needle;
    }
    if (firstBytes == 1) {
        wordFirsts[1] = wordFirsts[0];
    }
    std::uint32_t found = 0;
    const auto answer = [&needles, &found](bool all) {
        std::vector<bool> held(needles.size());
        for (std::size_t needle = 0; needle < needles.size(); ++needle) {
            held[needle] = all || (found >> needle & 1U) != 0;
        }
        return held;
    };
    // A needle across two chunks: the end of the one before is kept in front of the next.
    std::vector<char> window(longest - 1 + kChunk);
    std::size_t kept = 0;
    off_t offset = 0;
    for (;;) {
        const ssize_t got = ::pread(descriptor, window.data() + kept, kChunk, offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return answer(got < 0); // unread: it may hold anything
        }
        offset += got;
        const std::size_t size = kept + static_cast<std::size_t>(got);
        const std::string_view text(window.data(), size);
        // A place where a needle may begin: one of the needles there is compared.
        const auto compare = [&](std::size_t at) {
            for (std::uint32_t maybe = pairs[PairAt(text.data() + at)] & ~found; maybe != 0;
                 maybe &= maybe - 1) {
                const auto needle = static_cast<std::size_t>(std::countr_zero(maybe));
                if (text.substr(at).starts_with(needles[needle])) {
                    found |= std::uint32_t{1} << needle;
                }
            }
        };
        // Every place but the last, which has no pair of bytes.
        const std::size_t places = size - 1;
        std::size_t at = 0;
        if (firstBytes <= wordFirsts.size()) {
            constexpr std::size_t kWord = sizeof(std::uint64_t);
            constexpr unsigned kBitsPerByte = 8;
            for (; at + kWord <= places; at += kWord) {
                std::uint64_t word = 0;
                std::memcpy(&word, text.data() + at, kWord);
                std::uint64_t flagged =
                    ZeroBytes(word ^ wordFirsts[0]) | ZeroBytes(word ^ wordFirsts[1]);
                for (; flagged != 0; flagged &= flagged - 1) {
                    // The word's first byte is its lowest on a little-endian machine.
                    const auto byte =
                        static_cast<std::size_t>(std::countr_zero(flagged)) / kBitsPerByte;
                    compare(at +
                            (std::endian::native == std::endian::little ? byte : kWord - 1 - byte));
                }
            }
        }
        for (; at < places; ++at) {
            if (starts[static_cast<unsigned char>(text[at])]) {
                compare(at);
            }
        }
        kept = std::min(size, longest - 1);
        std::copy(window.data() + size - kept, window.data() + size, window.data());
    }
}

// Listens to a reading of the plan: checks each recorder as it ends and hands it on while the
// plan has no fault and its head is known.
class Reading final : public RecorderListener {
public:
    Reading(const PlanSource& source, bool ruleGiven, PlanConsumer& consumer,
            std::optional<PlanHead> knownHead)
        : m_source(source), m_ruleGiven(ruleGiven), m_consumer(consumer),
          m_head(std::move(knownHead)), m_keepEntries(m_head && m_head->network) {}

    void Attach(PlanFileReader& reader) {
        m_reader = &reader;
        reader.HandRecordersTo(*this);
    }

    void RecordersBegin(const Plan& head, const std::set<std::string>& seen) override {
        if (m_head) {
            return; // known from a first reading, which found no fault
        }
        m_headFaults = ValidatePlanWide(head, 1);
        std::vector<std::string> unread;
        for (const std::string_view key : {keys::kVersion, keys::kCapacityRule, keys::kModel,
                                           keys::kNetwork, keys::kPrices, keys::kProject}) {
            if (seen.count(std::string(key)) == 0 && !(m_ruleGiven && key == keys::kCapacityRule)) {
                unread.push_back('"' + std::string(key) + '"');
            }
        }
        // The network's check needs every recorder's entry when it has one, or may have.
        m_keepEntries = head.network.has_value();
        if (!unread.empty()) {
            const bool networkUnread = seen.count(std::string(keys::kNetwork)) == 0;
            unread.emplace_back("\\u"); // a key may spell any letter so
            const std::vector<bool> held = FileHolds(m_source.Descriptor(), unread);
            const auto networkHeld =
                std::find(unread.begin(), unread.end(), '"' + std::string(keys::kNetwork) + '"');
            m_keepEntries =
                m_keepEntries || held.back() ||
                (networkUnread && held[static_cast<std::size_t>(networkHeld - unread.begin())]);
            if (std::find(held.begin(), held.end(), true) != held.end()) {
                return; // it may still come: a second reading hands the recorders over
            }
        }
        // Without a version the head's is 0, which m_headFaults refuses.
        m_head = HeadOf(head);
    }

    void RecorderRead(const Recorder& recorder, std::size_t position, const RecorderShape& keys,
                      std::span<const PlanError> faults) override {
        ++m_recorders;
        if (m_keepEntries) {
            m_entries.push_back(RecorderEntryOf(recorder, position));
        }
        PlanErrors unnamed;
        AddUnnamed(unnamed, ValidateRecorder(recorder, position), PlacesOf(faults));
        if (!unnamed.empty()) {
            SayFaultsWhereGiven(unnamed, [&keys](std::size_t) { return &keys; });
        }
        m_faults.insert(m_faults.end(), std::make_move_iterator(unnamed.begin()),
                        std::make_move_iterator(unnamed.end()));
        if (!m_head || !m_headFaults.empty() || !m_faults.empty() || !m_reader->Errors().empty()) {
            return;
        }
        if (!m_begun) {
            m_consumer.Begin(*m_head);
            m_begun = true;
        }
        m_consumer.Take(recorder, position);
        ++m_handed;
    }

    // Every fault, in plan order, once the reading has ended.
    PlanErrors Faults(const Plan& head) {
        PlanErrors all = std::move(m_reader->Errors());
        const std::set<FaultPlace> named = PlacesOf(all);
        AddUnnamed(all, PlanWideFaults(head, m_recorders, m_entries), named);
        all.insert(all.end(), std::make_move_iterator(m_faults.begin()),
                   std::make_move_iterator(m_faults.end()));
        SortByPlace(all);
        return all;
    }

    std::size_t Handed() const { return m_handed; }

private:
    const PlanSource& m_source;
    bool m_ruleGiven;
    PlanConsumer& m_consumer;
    std::optional<PlanHead> m_head;
    bool m_keepEntries;
    PlanFileReader* m_reader = nullptr;
    PlanErrors m_headFaults;
    PlanErrors m_faults; // of the recorders, beyond those the reader found
    std::size_t m_recorders = 0;
    std::vector<RecorderEntry> m_entries; // when the plan may have a network
    std::size_t m_handed = 0;
    bool m_begun = false;
};

// The line and column of a character of the file, counted by reading up to it.
TextPlace PlaceInFile(int descriptor, std::size_t offset) {
    TextPlace place;
    std::array<char, kChunk> buffer{};
    std::size_t done = 0;
    while (done < offset) {
        const ssize_t got =
            ::pread(descriptor, buffer.data(), std::min(buffer.size(), offset - done),
                    static_cast<off_t>(done));
        if (got <= 0) {
            break;
        }
        for (ssize_t index = 0; index < got; ++index) {
            if (buffer[static_cast<std::size_t>(index)] == '\n') {
                ++place.line;
                place.column = 1;
            } else {
                ++place.column;
            }
        }
        done += static_cast<std::size_t>(got);
    }
    return place;
}

struct ReadingResult {
    PlanErrors faults;
    std::optional<PlanHead> head; // of a document that was an object and parsed whole
    std::size_t handed = 0;
};

ReadingResult ReadOnce(const PlanSource& source, bool ruleGiven, PlanConsumer& consumer,
                       std::optional<PlanHead> knownHead) {
    ReadingResult result;
    const int descriptor = source.Descriptor();
    if (::lseek(descriptor, 0, SEEK_SET) != 0) {
        result.faults.push_back(PlanError{std::nullopt,
                                          {},
                                          std::nullopt,
                                          {},
                                          {},
                                          std::string("cannot read: ") + std::strerror(errno)});
        return result;
    }
    PlanFileReader reader(
        [descriptor](std::size_t offset) { return PlaceInFile(descriptor, offset); });
    Reading reading(source, ruleGiven, consumer, std::move(knownHead));
    reading.Attach(reader);
    FileBytes bytes(descriptor);
    const bool parsed = nlohmann::json::sax_parse(bytes.begin(), FileBytes::end(), &reader);
    if (bytes.Error() != 0) {
        result.faults.push_back(
            PlanError{std::nullopt,
                      {},
                      std::nullopt,
                      {},
                      {},
                      std::string("cannot read: ") + std::strerror(bytes.Error())});
        return result;
    }
    result.handed = reading.Handed();
    if (!parsed || !reader.WasObject()) {
        result.faults = std::move(reader.Errors()); // the syntax error alone, or no plan at all
        return result;
    }
    const Plan& head = reader.Result();
    result.faults = reading.Faults(head);
    result.head = HeadOf(head);
    return result;
}

} // namespace

PlanHead HeadOf(const Plan& plan) {
    return PlanHead{plan.version, plan.capacityRule, plan.model,
                    plan.network, plan.prices,       plan.project};
}

PlanSource PlanSource::Open(const std::string& path) {
    OpenedFile opened = OpenRegularFile(path);
    PlanSource source;
    source.m_file = std::move(opened.file);
    if (opened.notRegular) {
        source.m_notRegular = NotRegularText(*opened.notRegular);
    }
    source.m_error = opened.error;
    return source;
}

PlanSource PlanSource::Copy(std::istream& in) {
    PlanSource source;
    // tmpfile's file has no name left, so it goes with the descriptor however the program ends.
    std::FILE* temporary = std::tmpfile();
    if (temporary == nullptr) {
        source.m_error = errno;
        return source;
    }
    FileDescriptor file(::dup(::fileno(temporary)));
    std::fclose(temporary);
    if (file.Get() < 0) {
        source.m_error = errno;
        return source;
    }
    std::array<char, kChunk> buffer{};
    while (in.rdbuf() != nullptr) {
        const std::streamsize got =
            in.rdbuf()->sgetn(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        if (got <= 0) {
            break;
        }
        for (std::streamsize written = 0; written < got;) {
            const ssize_t put = ::write(file.Get(), buffer.data() + written,
                                        static_cast<std::size_t>(got - written));
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put < 0) {
                source.m_error = errno;
                return source;
            }
            written += put;
        }
    }
    source.m_file = std::move(file);
    return source;
}

PlanErrors StreamPlan(const PlanSource& source, bool ruleGiven, PlanConsumer& consumer) {
    ReadingResult first = ReadOnce(source, ruleGiven, consumer, std::nullopt);
    if (!first.faults.empty() || first.handed > 0 || !first.head) {
        return std::move(first.faults);
    }
    // The head was not known when the recorders came: the plan is whole and right, so read it
    // again with the head it has.
    return ReadOnce(source, ruleGiven, consumer, first.head).faults;
}

} // namespace nvr::plan
