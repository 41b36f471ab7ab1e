// Fuzz target of the install record's parser: whatever the bytes, it either refuses them as a damaged record
// (and nothing else) or gives a record that names only paths inside the installation folder and that reads
// back the same after being written again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "main/uninstall/install_record.h"

namespace {

bool inside(const std::string& path) {
    if (path.empty() || path.front() == '\\' || path.find(':') != std::string::npos) return false;
    size_t start = 0;
    for (;;) {
        const size_t cut = path.find('\\', start);
        const std::string level = path.substr(start, cut == std::string::npos ? std::string::npos : cut - start);
        if (level.empty() || level == "." || level == "..") return false;
        if (cut == std::string::npos) return true;
        start = cut + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace holter::uninstall;
    const std::string text(reinterpret_cast<const char*>(data), size);
    InstallRecord record;
    try {
        record = ParseRecord(text);
    } catch (const DamagedRecord&) {
        return 0;
    }
    for (const auto& folder : record.folders) FUZZ_CHECK(inside(folder));
    for (const auto& file : record.files) FUZZ_CHECK(inside(file.path));
    for (const auto& entry : record.entries) FUZZ_CHECK(entry.key.size() > std::string(kUninstallKeyRoot).size());
    FUZZ_CHECK(ParseRecord(FormatRecord(record)) == record);
    return 0;
}
