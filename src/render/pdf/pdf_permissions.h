#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace lorp {

// What the user password's reader may do with an encrypted file, as the
// bits of its /P flags.
enum class PdfPermission : std::uint32_t {
    Print = 1u << 2,
    Modify = 1u << 3,
    Copy = 1u << 4,
    Annotate = 1u << 5,
    FillForms = 1u << 8,
    Extract = 1u << 9,  // for accessibility
    Assemble = 1u << 10,
    PrintHigh = 1u << 11,
};

struct PdfPermissionName {
    std::string_view name;
    PdfPermission permission;
};

// The names users give the permissions.
inline constexpr std::array<PdfPermissionName, 8> kPdfPermissionNames{{
    {"print", PdfPermission::Print},
    {"modify", PdfPermission::Modify},
    {"copy", PdfPermission::Copy},
    {"annotate", PdfPermission::Annotate},
    {"fill-forms", PdfPermission::FillForms},
    {"extract", PdfPermission::Extract},
    {"assemble", PdfPermission::Assemble},
    {"print-high", PdfPermission::PrintHigh},
}};

// Every permission's bit.
inline constexpr std::uint32_t kAllPdfPermissions = [] {
    std::uint32_t all = 0;
    for (const PdfPermissionName& entry : kPdfPermissionNames) {
        all |= static_cast<std::uint32_t>(entry.permission);
    }
    return all;
}();

// The /P value granting the permissions of `granted` (PdfPermission bits)
// and no others: the reserved bits set, the low two clear. Printing at high
// resolution is printing too: readers ignore its bit without print's.
constexpr std::int32_t pdf_permission_flags(std::uint32_t granted) {
    constexpr std::uint32_t kReserved = 0xFFFFF0C0u;
    if (granted & static_cast<std::uint32_t>(PdfPermission::PrintHigh)) {
        granted |= static_cast<std::uint32_t>(PdfPermission::Print);
    }
    return static_cast<std::int32_t>(kReserved | (granted & kAllPdfPermissions));
}

}  // namespace lorp
