/*
 * Converts byte counts into the mebibyte figures of the no-room message and builds the undo
 * summary line.
 */
#include "main/installation/installation_texts.h"

namespace holter::installation::texts {
namespace {

constexpr std::uint64_t kMebibyte = std::uint64_t{1} << 20;

}  // namespace

// Rounds up: 1 byte gives 1, exactly 1048576 gives 1, 1048577 gives 2, and zero gives 0.
std::uint64_t NeededMebibytes(std::uint64_t bytes) { return (bytes + kMebibyte - 1) / kMebibyte; }
std::uint64_t FreeMebibytes(std::uint64_t bytes) { return bytes / kMebibyte; }

std::string NoRoomMessage(std::uint64_t needed, std::uint64_t free) {
    return "Недостаточно места на диске: нужно " + std::to_string(NeededMebibytes(needed)) + " МБ, свободно " +
           std::to_string(FreeMebibytes(free)) + " МБ.";
}

std::string UndoneLine(int restored, int removed) {
    return "Отмена изменений: восстановлено " + std::to_string(restored) + " файлов, удалено " +
           std::to_string(removed);
}

}  // namespace holter::installation::texts
