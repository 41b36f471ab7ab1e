/*
 * Records a release level for a folder on Windows by handing the Win32 file system and MSXML
 * adapters to the shared installation routine, all inside one COM apartment.
 */
#include "release_info_update.h"

#include "main/installation/release_info/release_info.h"
#include "platform/win32/handles.h"
#include "platform/win32/msxml_document.h"
#include "platform/win32/win32_file_system.h"

namespace holter::win32 {

void UpdateReleaseLevel(const std::string& Folder, const std::string& Level) {
    // Declared first so it is destroyed last, after the MSXML document it serves.
    const ComApartment apartment;
    Win32FileSystem files;
    MsxmlDocument document;
    installation::UpdateReleaseLevel(Folder, Level, files, document);
}

}  // namespace holter::win32
