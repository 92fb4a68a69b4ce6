#pragma once

#include <cstdint>

// Linux executables carry no version resource, so the build stores the file
// version in an ELF section of its own, which readFileVersion looks up.
#define VERIDANE_VERSION_SECTION ".veridane.version"

namespace VersionRecord {

constexpr char sectionName[] = VERIDANE_VERSION_SECTION;
constexpr char magic[8] = {'V', 'R', 'D', 'N', 'F', 'V', 'E', 'R'};

// The two words are stored in the byte order of the executable.
struct Record
{
    char magic[8];
    std::uint32_t fileVersionMS; // major << 16 | minor
    std::uint32_t fileVersionLS; // build << 16 | revision
};

constexpr std::uint32_t word(std::uint32_t high, std::uint32_t low)
{
    return (high & 0xFFFFu) << 16 | (low & 0xFFFFu);
}

constexpr Record makeRecord(std::uint32_t major, std::uint32_t minor,
                            std::uint32_t build, std::uint32_t revision)
{
    Record record{};
    for (int i = 0; i < 8; ++i)
        record.magic[i] = magic[i];
    record.fileVersionMS = word(major, minor);
    record.fileVersionLS = word(build, revision);
    return record;
}

} // namespace VersionRecord
