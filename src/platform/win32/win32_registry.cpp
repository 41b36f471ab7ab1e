#include "platform/win32/win32_registry.h"

#include <windows.h>

#include <vector>

#include "platform/win32/handles.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_error.h"

namespace holter::win32 {

namespace {

// A text value (REG_SZ or REG_EXPAND_SZ, as stored) of `root`\`key`, opened with `view`; nothing when
// the key or the value is missing or not text.
std::optional<std::string> read_text(HKEY root, const std::string& key, const std::string& name, REGSAM view) {
    RegistryKey opened;
    if (RegOpenKeyExW(root, widen(key).c_str(), 0, KEY_QUERY_VALUE | view, opened.put()) != ERROR_SUCCESS)
        return std::nullopt;
    const std::wstring value_name = widen(name);
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(opened.get(), value_name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::nullopt;
    // The stored text need not end in a zero; room for one more character keeps the read safe.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    DWORD bytes = static_cast<DWORD>((buffer.size() - 1) * sizeof(wchar_t));
    if (RegQueryValueExW(opened.get(), value_name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                         &bytes) != ERROR_SUCCESS)
        return std::nullopt;
    return narrow(std::wstring(buffer.data()));
}

}  // namespace

std::string Win32Registry::ReadUserText(const std::string& key, const std::string& name) const {
    return read_text(HKEY_CURRENT_USER, key, name, 0).value_or(std::string());
}

namespace {

HKEY root_of(platform::RegistryHive hive) {
    return hive == platform::RegistryHive::machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

std::string hive_name(platform::RegistryHive hive) {
    return hive == platform::RegistryHive::machine ? "HKEY_LOCAL_MACHINE\\" : "HKEY_CURRENT_USER\\";
}

// The machine's own view: a 32-bit build writes where the 64-bit one does, so either build finds and
// removes what the other wrote. 32-bit Windows ignores the flag.
constexpr REGSAM kOwnView = KEY_WOW64_64KEY;

void set_value(platform::RegistryHive hive, const std::string& key, const std::string& name, DWORD type,
               const BYTE* data, DWORD size) {
    RegistryKey opened;
    const LSTATUS opening = RegOpenKeyExW(root_of(hive), widen(key).c_str(), 0, KEY_SET_VALUE | kOwnView, opened.put());
    if (opening != ERROR_SUCCESS) ThrowSystemError("Не удалось открыть раздел реестра " + hive_name(hive) + key, opening);
    const LSTATUS writing = RegSetValueExW(opened.get(), widen(name).c_str(), 0, type, data, size);
    if (writing != ERROR_SUCCESS) ThrowSystemError("Не удалось записать параметр реестра " + name, writing);
    RegFlushKey(opened.get());
}

}  // namespace

// The font loader reads the machine's own view only, which is where WriteText writes.
void Win32Registry::WriteMachineText(const std::string& key, const std::string& name, const std::string& data) {
    WriteText(platform::RegistryHive::machine, key, name, data);
}

bool Win32Registry::CreateKey(platform::RegistryHive hive, const std::string& key) {
    RegistryKey created;
    return RegCreateKeyExW(root_of(hive), widen(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_SET_VALUE | kOwnView, nullptr, created.put(), nullptr) == ERROR_SUCCESS;
}

void Win32Registry::WriteText(platform::RegistryHive hive, const std::string& key, const std::string& name,
                               const std::string& data) {
    const std::wstring text = widen(data);
    set_value(hive, key, name, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
              static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void Win32Registry::WriteNumber(platform::RegistryHive hive, const std::string& key, const std::string& name,
                                 std::uint32_t data) {
    const DWORD value = data;
    set_value(hive, key, name, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

std::optional<std::string> Win32Registry::ReadText(platform::RegistryHive hive, const std::string& key,
                                                   const std::string& name) const {
    return read_text(root_of(hive), key, name, kOwnView);
}

bool Win32Registry::DeleteKey(platform::RegistryHive hive, const std::string& key) {
    return RegDeleteKeyExW(root_of(hive), widen(key).c_str(), kOwnView, 0) == ERROR_SUCCESS;
}

}  // namespace holter::win32
