#pragma once
// The updater's release information: the XML file "ReleaseInfo" in the installation folder, whose
// Level element the installer sets to the release it has just installed.
#include <string>

#include "platform/file_system.h"
#include "platform/xml_document.h"

namespace holter::installation {

// Records Level in Folder + "ReleaseInfo" (Folder ends in a separator; it is joined as given).
// Throws std::runtime_error:
//   "Нет файла сведений о выпуске " + the path when there is no such file;
//   "Не удалось получить сведения о выпуске, ошибка: " + the cause for everything that goes wrong after
//   that (a file that is not well-formed, no ROOT, a Version other than 1, no Level, an encoding that
//   cannot be written, a failed save).
// The document's text is encoded as the file declares it and put in place through ReplaceWholeFile as the
// last step, so on every failure the file stays as it was, also when the disk fills up.
void UpdateReleaseLevel(const std::string& Folder, const std::string& Level, platform::FileSystem& files,
                        platform::XmlDocument& document);

// A whole number written as text, blanks around it allowed; throws std::runtime_error
// "'<text>' не является целым числом" otherwise (also when it does not fit into 32 bits).
int ReleaseFileNumber(const std::string& text);

}  // namespace holter::installation
