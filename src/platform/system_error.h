#pragma once
// The one exception type for a failed system call. It carries the system's error code beside a message
// that the user and the installation log read: what failed, in Russian, then the system's own text for the
// code and "(код N)", so that support can look the code up whatever language the system speaks.
//   throw SystemError("Не удалось создать файл " + path, code, system_text);
//   what(): "Не удалось создать файл C:\Holter\x: Отказано в доступе. (код 5)"
#include <cstdint>
#include <stdexcept>
#include <string>

namespace holter::platform {

// "<what>: <system text> (код N)"; an error code that is an HRESULT (0x80000000 and above) is written in
// hexadecimal, as the system's documentation lists it.
std::string SystemErrorMessage(const std::string& what, std::uint32_t code, const std::string& system_text);
// The reason part alone: "<system text> (код N)".
std::string SystemReason(std::uint32_t code, const std::string& system_text);

class SystemError : public std::runtime_error {
public:
    SystemError(const std::string& what, std::uint32_t code, const std::string& system_text)
        : std::runtime_error(SystemErrorMessage(what, code, system_text)), code_(code) {}

    // The system's error code (a Win32 error code or an HRESULT).
    std::uint32_t code() const { return code_; }

private:
    std::uint32_t code_;
};

}  // namespace holter::platform
