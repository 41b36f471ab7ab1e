/*
 * Builds SystemError texts from the caller's words, the system's text (or a fixed fallback when it
 * is empty) and the code in parentheses.
 */
#include "platform/system_error.h"

#include <cstdio>

namespace holter::platform {

std::string SystemErrorMessage(const std::string& what, std::uint32_t code, const std::string& system_text) {
    return what + ": " + SystemReason(code, system_text);
}

std::string SystemReason(std::uint32_t code, const std::string& system_text) {
    char number[16];
    // Codes from 0x80000000 upward print as eight hex digits, smaller ones in decimal. Sixteen
    // characters hold either form.
    if (code >= 0x80000000u)
        std::snprintf(number, sizeof number, "0x%08X", static_cast<unsigned>(code));
    else
        std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(code));
    const std::string reason = system_text.empty() ? "ошибка системы" : system_text;
    return reason + " (код " + number + ")";
}

}  // namespace holter::platform
