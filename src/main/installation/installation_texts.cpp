#include "main/installation/installation_texts.h"

namespace holter::installation::texts {
namespace {

constexpr std::uint64_t kMebibyte = std::uint64_t{1} << 20;

}  // namespace

std::string NoRoomMessage(std::uint64_t needed, std::uint64_t free) {
    // Rounded so that the figures never make the shortage look smaller than it is.
    const std::uint64_t needed_mib = (needed + kMebibyte - 1) / kMebibyte, free_mib = free / kMebibyte;
    return "Недостаточно места на диске: нужно " + std::to_string(needed_mib) + " МБ, свободно " +
           std::to_string(free_mib) + " МБ.";
}

std::string UndoneLine(int restored, int removed) {
    return "Отмена изменений: восстановлено " + std::to_string(restored) + " файлов, удалено " +
           std::to_string(removed);
}

}  // namespace holter::installation::texts
