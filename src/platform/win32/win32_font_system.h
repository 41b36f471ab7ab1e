#pragma once
// The font port on Win32: GDI's font table and the WM_FONTCHANGE notice.
#include "platform/font_system.h"

namespace holter::win32 {

class Win32FontSystem final : public platform::FontSystem {
public:
    int AddFont(const std::string& font_file) override;
    bool RemoveFont(const std::string& font_file) override;
    std::string FontTitle(const std::string& font_file) override;
    void BroadcastFontChange() override;
};

}  // namespace holter::win32
