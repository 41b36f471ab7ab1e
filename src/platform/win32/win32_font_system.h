#pragma once
// The font port on Win32: GDI's font table and the WM_FONTCHANGE notice.
#include "platform/font_system.h"

namespace holter::win32 {

class Win32FontSystem final : public platform::FontSystem {
public:
    int add_font_resource(const std::string& font_file) override;
    bool remove_font_resource(const std::string& font_file) override;
    std::string resource_title(const std::string& font_file) override;
    void broadcast_font_change() override;
};

}  // namespace holter::win32
