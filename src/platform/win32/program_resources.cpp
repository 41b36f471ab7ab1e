#include "platform/win32/program_resources.h"

#include "platform/win32/utf16.h"

namespace holter::win32 {

std::wstring LoadResText(HMODULE module, int id) {
    // 255 characters with the terminating zero: the string table texts the suite reads are short,
    // and the limit keeps a damaged resource from growing into a huge text.
    wchar_t buffer[255] = {};
    if (id < 0) return {};
    const int length = LoadStringW(module ? module : GetModuleHandleW(nullptr), static_cast<UINT>(id), buffer,
                                   static_cast<int>(std::size(buffer)));
    return std::wstring(buffer, length > 0 ? static_cast<size_t>(length) : 0);
}

std::string Win32ProgramResources::Text(int id) const { return narrow(LoadResText(module_, id)); }

std::optional<std::string> Win32ProgramResources::RawData(const std::string& name) const {
    const HMODULE module = module_ ? module_ : GetModuleHandleW(nullptr);
    const std::wstring wide_name = widen(name);
    HRSRC info = FindResourceW(module, wide_name.c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!info) return std::nullopt;
    HGLOBAL loaded = LoadResource(module, info);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return std::nullopt;
    return std::string(static_cast<const char*>(data), SizeofResource(module, info));
}

}  // namespace holter::win32
