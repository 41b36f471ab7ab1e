#pragma once
// Port: the system's font table and the font-change notice. The Windows adapter lives in win32/.
#include <string>

namespace holter::platform {

class FontSystem {
public:
    virtual ~FontSystem() = default;

    // Adds the font file to the system's font table; the number of fonts added (0: failure).
    virtual int AddFont(const std::string& font_file) = 0;
    // Removes the font file from the system's font table; false when the system refuses.
    virtual bool RemoveFont(const std::string& font_file) = 0;

    // The descriptive title that the system itself reports for a font file, or empty when the system
    // cannot say (no such service, the file cannot be added, an empty answer). Leaves the font table
    // as it found it.
    virtual std::string FontTitle(const std::string& font_file) = 0;

    // Tells the running programs that the font table changed; a program that does not answer does not
    // hold up the caller.
    virtual void BroadcastFontChange() = 0;
};

}  // namespace holter::platform
