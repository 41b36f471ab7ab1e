#pragma once
// The updater's release information: the XML file "ReleaseInfo" in the installation folder, whose
// Level element the installer sets to the release it has just installed.
#include <string>

#include "platform/file_system.h"
#include "platform/xml_document.h"

namespace holter::main {

// Records Level in Folder + "ReleaseInfo" (Folder ends in a separator; it is joined as given).
// Throws std::runtime_error:
//   "Release info file does not exist" when there is no such file;
//   "Cannot get release information, error: " + the cause for everything that goes wrong after that
//   (a file that is not well-formed, no ROOT, a Version other than 1, no Level, a failed save).
// The file is written only by the last step, so on every failure it stays as it was.
void UpdateReleaseLevel(const std::string& Folder, const std::string& Level, const platform::FileSystem& files,
                        platform::XmlDocument& document);

// A whole number written as text, blanks around it allowed; throws std::runtime_error
// "'<text>' is not a valid integer value" otherwise (also when it does not fit into 32 bits).
int ReleaseFileNumber(const std::string& text);

}  // namespace holter::main
