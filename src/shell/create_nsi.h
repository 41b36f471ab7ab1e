#pragma once
// The suite's two reference stores in its settings folder. The installer creates each one empty when
// it is missing and never touches one that exists: a clinic's filled stores survive a reinstallation.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace holter::shell {

inline constexpr std::size_t kStoreRecordCount = 60;
inline constexpr std::size_t kStoreRecordSize = 14;
inline constexpr std::array<std::string_view, 2> kStoreNames{"uca.nsi", "wra.nsi"};

// An empty store: 60 records of 14 zero bytes, no header or trailer.
std::string empty_store_image();

// Folder ends in "\". Creates Folder (this level only) when it is missing, then each store that does
// not exist yet. Reports nothing: a folder or store that cannot be made is left missing; a store whose
// write fails part-way is removed again, so that none is ever left short.
void CreateNSIFiles(platform::FileSystem& files, const std::string& Folder);

}  // namespace holter::shell
